/*
 * Puts together the shop hub's list from three sources and routes each tap to a sliding exit, a
 * popup or another scene. initValues fills rows with the sale, the banners and the menu entries in
 * that order, and setUpList turns each row into a button whose tag says what was tapped. Exits
 * that slide set isAnimating and hand hideNodes an event name; eventFromView receives that name,
 * clears the flag and then calls the scene. Jewel costs and limits are checked here before the
 * scene is asked for a popup.
 */
#include "scenes/gacha/NodeGameShopTop.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonPurchase.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {

// These numbers serve as FUNC_NO in the rows, as button tags and, plus one, in the picture names:
// kJewelMenu loads btn_menu1.png. Renumbering one changes its picture and its place in the list.
constexpr int kJewelMenu = 0;
constexpr int kPassMenu = 1;
constexpr int kPremiumMenu = 2;
// Holds the number 3 so the later entries keep theirs; initValues leaves it out of the list.
constexpr int kUnlistedMenu = 3;
constexpr int kMemorialMenu = 4;
constexpr int kStaminaMenu = 5;
constexpr int kMemberMenu = 6;
constexpr int kMemorialSceneId = 260;
constexpr float kNoScrollPosition = -999;
constexpr float kListWidth = 470;
constexpr float kListHeight = 520;
constexpr float kRowHeight = 130;
constexpr float kRowX = 210;
constexpr float kLeftHalfX = 101;
constexpr float kRightHalfX = 311;
constexpr float kListShiftX = 50;
constexpr float kListDrop = 320;
constexpr float kSaleTagDrop = 73;
constexpr float kBannerTagDrop = 65;
constexpr int kSaleSeconds = 86400;
constexpr int kSaleLogSlot = 2;
constexpr int kJewelsPerUse = 5;
constexpr int kMemberCap = 990;
constexpr const char* kSaleImage = "image/shop/btn_sale24h.png";
constexpr const char* kTagImage = "image/shop/frame_hour.png";
constexpr const char* kBreakDownImage = "image/shop/btn_jewel_amount.png";

std::string menuImage(int funcNo) { return "image/shop/btn_menu" + std::to_string(funcNo + 1) + ".png"; }

// The moment a banner ends, in seconds. A LIMIT_HOUR of 48 gives the player's access time plus
// 172800; zero falls back to the END date shared by all players.
int64_t campaignEnd(const FieldMap& banner) {
  const int limitHour = fieldOf(banner, "LIMIT_HOUR").asInt();
  if (limitHour != 0) {
    const int64_t access = static_cast<int64_t>(fieldOf(DataUser::getInstance()->userInfo_get(), "SYSTEM_ACCESS_TIME").asDouble());
    // Widened before multiplying, so the product is worked out in 64 bits.
    return access + static_cast<int64_t>(limitHour) * 3600;
  }
  return masterrows::instantOf(banner, "END");
}

// The positive answer carries the name onJewel, the same one the jewel menu's slide uses, so
// agreeing to buy leads towards the jewel packs.
void buyPrompt(Base* scene, const char* title) {
  scene->showPopup({{"type", 2},
                    {"title", title},
                    {"message", "コアジュエルが足りません。\n購入しますか？"},
                    {"negativeSelector", ""},
                    {"positiveSelector", "onJewel"}});
}

void refusal(Base* scene, const char* title, const char* message) {
  scene->showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", ""}});
}

}  // namespace

NodeGameShopTop* NodeGameShopTop::createWithParent(Base* scene) { return createForScene<NodeGameShopTop>(scene); }

void NodeGameShopTop::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initValues();
  setUpUi();
}

void NodeGameShopTop::initValues() {
  // Starting from empty lets this run again without doubling the rows.
  rows.clear();
  DataMaster* master = DataMaster::getInstance();
  if (master->canPurchaseSpCampaign()) rows.push_back({{"LIST_ITEM_TYPE", kSaleRow}});
  // Each banner is taken by value, since the row type is written into it before it moves into
  // rows.
  for (FieldMap banner : master->getCampaignBannersForShop()) {
    banner["LIST_ITEM_TYPE"] = kBannerRow;
    rows.push_back(std::move(banner));
  }
  for (int funcNo = kJewelMenu; funcNo <= kMemberMenu; ++funcNo) {
    // The pass entry is left out for a player whose inputCode is 0. The stamina and member entries
    // are the last two numbers, so they end up next to each other, which setUpList relies on.
    if (funcNo == kUnlistedMenu || (funcNo == kPassMenu && DataUser::getInstance()->inputCode == 0)) continue;
    rows.push_back({{"LIST_ITEM_TYPE", kMenuRow}, {"FUNC_NO", funcNo}});
  }
}

// Hangs the remaining time on a button's picture. The position is in the picture's own
// coordinates: a tag 40 high on a picture 130 high with a drop of 73 sits at y 20 - 73 + 65 = 12.
engine::Node* NodeGameShopTop::timeTag(const std::string& text, engine::Node* button, float drop) {
  engine::Node* tag = ui::sprite(Manager::getPathServerImage(kTagImage));
  const engine::Size tagSize = tag->getContentSize();
  tag->setPosition(kRowX - tagSize.width / 2, tagSize.height / 2 - drop + button->getContentSize().height / 2);
  engine::Label* label = itemframe::rowLabel(18, {tagSize.width, 20}, engine::TextHAlignment::CENTER, "ffffff",
                                             {0, tagSize.height / 2 - 10 + 6}, "あと" + text);
  tag->addChild(label);
  button->addChild(tag, 3);
  return tag;
}

void NodeGameShopTop::setUpList() {
  const size_t n = rows.size();
  // One row fewer than rows holds, because stamina and member share a line. Seven rows need 6 *
  // 130 = 780; up to five fit the window's 520.
  const float height = std::max(kListHeight, (static_cast<float>(n) - 1) * kRowHeight);
  engine::Node* inner = engine::Node::create();
  inner->setContentSize({kListWidth, height});
  const int64_t now = usertime::now();
  struct Tag {
    NodeCommonScrollButton* button;
    int64_t end;
    float drop;
  };
  std::vector<Tag> tags;
  for (size_t i = 0; i < n; ++i) {
    const FieldMap& row = rows[i];
    const int kind = fieldOf(row, "LIST_ITEM_TYPE").asInt();
    float x = kRowX;
    // Counted down from the top by index, as if each row had a line to itself; the member entry is
    // corrected below.
    float y = height - kRowHeight * static_cast<float>(i) - kRowHeight / 2;
    std::string image;
    NodeCommonScrollButton::Callback tap;
    int tag = 0;
    if (kind == kSaleRow) {
      image = kSaleImage;
      tap = [this](engine::Ref* sender) { onSpCampaign(sender); };
    } else if (kind == kBannerRow) {
      image = "image/shop/" + fieldOf(row, "IMAGE").asString() + ".png";
      tag = fieldOf(row, "ID").asInt();
      tap = [this](engine::Ref* sender) { onCampaign(sender); };
    } else {
      tag = fieldOf(row, "FUNC_NO").asInt();
      image = menuImage(tag);
      if (tag == kStaminaMenu) x = kLeftHalfX;
      // The member entry follows stamina in rows, so lifting it by one line puts the two side by
      // side. With 7 rows and a height of 780, stamina (index 5) is at y 65 and member (index 6)
      // goes from -65 to 65.
      if (tag == kMemberMenu) {
        x = kRightHalfX;
        y += kRowHeight;
      }
      tap = [this](engine::Ref* sender) { onMenu(sender); };
    }
    NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(Manager::getPathServerImage(image), tap);
    button->setEffectEnable(false);
    button->setTag(tag);
    button->setPosition(x, y);
    inner->addChild(button, 1);
    if (kind == kSaleRow) {
      // The sale's end is worked out from the player's own log: the start in VALUE_2 plus 86400
      // seconds.
      const FieldMap sale = DataUser::getInstance()->userLogData_get(kSaleLogSlot);
      tags.push_back({button, static_cast<int64_t>(fieldOf(sale, "VALUE_2").asDouble()) + kSaleSeconds, kSaleTagDrop});
    } else if (kind == kBannerRow) {
      tags.push_back({button, campaignEnd(row), kBannerTagDrop});
    }
  }
  const engine::Vec2 at{visibleSize.width / 2 + kListShiftX, visibleSize.height / 2 - kListDrop};
  // The first call creates the scroll window and its shields. Later calls keep both and swap the
  // content, resizing the inner container and jumping to the top because the new list may have
  // another length.
  if (!list_) {
    list_ = storylist::addList(*this, inner, {kListWidth, kListHeight}, at);
    storylist::addTapShields(*this, at, kListHeight);
  } else {
    list_->removeAllChildren();
    list_->setInnerContainerSize(inner->getContentSize());
    list_->addChild(inner);
    list_->jumpToTop();
  }
  // The buttons have their pictures once they are on the panel.
  for (const Tag& tag : tags) {
    // A button without a picture yet gets no time tag.
    if (engine::Node* picture = tag.button->getImage()) {
      timeTag(Manager::getShortTimeFormat2(static_cast<double>(tag.end - now)), picture, tag.drop);
    }
  }
}

void NodeGameShopTop::setUpUi() {
  storylist::addLayer(*this);
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  // Off wide screens the height follows the middle of the view: a view 640 high gives 320 - 265 =
  // 55, the same as the wide layout, and a taller one lifts the button.
  const engine::Vec2 breakDownAt = wide ? engine::Vec2{160, 55} : engine::Vec2{120, visibleSize.height / 2 - 265};
  setUpList();
  engine::Node* breakDown = ui::imageButton(Manager::getPathServerImage(kBreakDownImage),
                                            [this](engine::Ref* sender) { onJewelBreakDown(sender); });
  breakDown->setPosition(breakDownAt);
  panelLayer->addChild(breakDown, 2);
  slideLeftNodes.push_back(breakDown);
  setOutPosition();
  showNodes("onEndShowNodes");
  if (!parentScene) return;
  parentScene->closeSpCampaignPurchasePopup();
  parentScene->addChild(NodeCommonPurchase::createWithParent(parentScene, FieldMap{}), -999999,
                        overlay::kSpCampaignHiddenTag);
}

// Sets the flag before the slide starts, so the handlers that test isAnimating turn down further
// taps until eventFromView clears it.
void NodeGameShopTop::slideOut(const char* name) {
  isAnimating = true;
  hideNodes(name);
}

void NodeGameShopTop::onMenu(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  // The sound and the button effect have already played by now. The slide and popup entries each
  // test isAnimating, while the memorial entry leaves the scene without testing it.
  switch (button->getTag()) {
    case kJewelMenu:
      if (isAnimating) return;
      slideOut("onJewel");
      parentScene->eventFromView("adjustLeaderCharaImg", this);
      return;
    case kPassMenu:
      if (!isAnimating) slideOut("onLoginPurchaseShop");
      return;
    case kPremiumMenu:
      if (!isAnimating) slideOut("onPremiumShop");
      return;
    case kMemorialMenu:
      // ScoutScene keeps its list position in this same field and takes -999 as nothing kept.
      DataUser::getInstance()->cardListScrollPercent = kNoScrollPosition;
      Manager::gotoScene(kMemorialSceneId);
      return;
    case kStaminaMenu:
      if (!isAnimating) recoverStamina();
      return;
    case kMemberMenu:
      if (!isAnimating) expandMemberSlots();
      return;
    default:
      return;
  }
}

// The checks run from refusal to payment: a full gauge, then one above its maximum with its own
// message, then the jewels. Free and paid jewels count together, so 2 and 3 are enough for the
// cost of 5.
void NodeGameShopTop::recoverStamina() {
  DataUser* user = DataUser::getInstance();
  if (user->userStamina == user->userStaminaMax) {
    return refusal(parentScene, "スタミナ回復", "スタミナがMAXの為\n回復できません。");
  }
  if (user->userStaminaMax < user->userStamina) {
    return refusal(parentScene, "スタミナ回復", "スタミナがMAXを超えている\nため、回復できません。");
  }
  if (user->userFreeCandy + user->userCandy >= kJewelsPerUse) return parentScene->showStaminaRecoverPopup(0);
  buyPrompt(parentScene, "スタミナ回復");
}

void NodeGameShopTop::expandMemberSlots() {
  DataUser* user = DataUser::getInstance();
  // The cap is tested before the jewels, so a player already at 990 is not asked to buy jewels for
  // nothing.
  if (fieldOf(user->userInfo_get(), "USER_CARD_MAX").asInt() >= kMemberCap) {
    return refusal(parentScene, "上限開放", "既にメンバー数の\n上限は最大です。");
  }
  if (user->userFreeCandy + user->userCandy >= kJewelsPerUse) return parentScene->showMemberUpPopup();
  buyPrompt(parentScene, "上限開放");
}

void NodeGameShopTop::onCampaign(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (isAnimating || !button || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  // The panel takes over the banner's ID as its own tag. eventFromView sends the panel as sender
  // once the slide ends, so the scene can read the chosen campaign from it.
  setTag(button->getTag());
  slideOut("onCampaign");
  parentScene->eventFromView("hideLeaderCharaImg", this);
}

void NodeGameShopTop::onJewelBreakDown(engine::Ref* sender) {
  if (isAnimating || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  slideOut("onShowJewelBreakDownPopup");
  parentScene->eventFromView("hideLeaderCharaImg", this);
}

void NodeGameShopTop::onSpCampaign(engine::Ref*) {
  const FieldMapList sale = DataMaster::getInstance()->getCampaignDetail(-1);
  // front() needs at least one row, so an empty sale ends here, before the sound. This popup opens
  // without sliding the panel away.
  if (sale.empty() || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  const FieldMap& product = sale.front();
  parentScene->showSpCampaignPurchasePopup(fieldOf(product, "PRODUCT_ID").asString(), fieldOf(product, "ID").asInt(),
                                           fieldOf(product, "SUB_ID").asInt());
}

// Gets the names given to slideOut and the end of the entry slide. isAnimating is cleared before
// the scene is called, so the panel takes taps again when a popup closes and it is shown once
// more. Names not listed do nothing.
void NodeGameShopTop::eventFromView(std::string name, engine::Ref*) {
  if (!parentScene) return;
  Base* scene = parentScene;
  if (name == "onCampaign" || name == "onJewel") {
    isAnimating = false;
    // The scene removes this panel; the slide's call still runs on it.
    retain();
    autorelease();
    scene->eventFromView(name, this);
  } else if (name == "onShowJewelBreakDownPopup") {
    isAnimating = false;
    scene->showJewelBreakDownPopup({{"positiveSelector", "onCloseJewelBreakDown"}});
  } else if (name == "onLoginPurchaseShop") {
    isAnimating = false;
    scene->showLoginPurchaseShopPopup();
  } else if (name == "onPremiumShop") {
    isAnimating = false;
    scene->showPremiumShopPopup();
  } else if (name == "onEndShowNodes") {
    isAnimating = false;
  }
}
