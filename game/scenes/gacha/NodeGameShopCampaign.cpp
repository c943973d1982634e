/*
 * Builds the pack list of one campaign the first time the panel enters the scene, then turns a tap
 * on a pack into an event for the parent scene. The banner row yields a single time left that is
 * written on every pack, while the campaign's detail rows supply the pictures, products and
 * prices. Each buy button carries its index into rows as its tag, so onBuy can find the pack
 * again, store its ids in the chosen fields and pass the panel itself along. Going back slides the
 * panel out, and the slide's event passes through eventFromView to the scene.
 */
#include "scenes/gacha/NodeGameShopCampaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonPurchase.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr float kListWidth = 1056;
constexpr float kLineHeight = 296;
constexpr float kFirstColumnX = 265;
constexpr float kColumnStep = 505;
constexpr float kListDrop = 280;
constexpr float kBackdropDrop = 40;
constexpr engine::Vec2 kTimeOnPack{144, 13};
// The time left warns in red, deep enough to read on the pack's paper (pure red does not).
constexpr const char* kTimeRed = "d00000";
// The price's pink, deep enough to read on the button (the brighter one does not).
constexpr const char* kPricePink = "d6006b";
constexpr engine::Vec2 kBuyOnPack{360, 46};
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr const char* kHeader = "image/shop/header_campaign.png";
constexpr const char* kBuyImage = "image/shop/btn_campaign_buy.png";
}  // namespace

NodeGameShopCampaign* NodeGameShopCampaign::createWithParent(Base* scene, int campaignId) {
  NodeGameShopCampaign* panel = createForScene<NodeGameShopCampaign>(scene);
  // onEnter reads the id for the backdrop's path and for the rows, so it has to be set before the
  // panel enters the scene.
  if (panel) panel->campaignId = campaignId;
  return panel;
}

std::string NodeGameShopCampaign::timeLeftText(int64_t seconds) {
  char text[32];
  // Units are cut, not rounded: 172799 seconds, one short of two days, read 1日, and 59 seconds
  // read 0分.
  if (seconds >= kDay + 1) {
    std::snprintf(text, sizeof text, "%d日", static_cast<int>(seconds / kDay));
  } else if (seconds < kHour + 1) {
    std::snprintf(text, sizeof text, "%d分", static_cast<int>(seconds / 60));
  } else {
    std::snprintf(text, sizeof text, "%d時間", static_cast<int>(seconds / kHour));
  }
  return text;
}

void NodeGameShopCampaign::onEnter() {
  BaseNode::onEnter();
  // A node can enter a scene more than once; without this flag a second entry would stack another
  // list on the first.
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  setUpUi();
}

void NodeGameShopCampaign::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader, 328);
  storylist::addBackButton(*this, [this] { onBack(nullptr); });
  engine::Node* backdrop =
      ui::sprite(Manager::getPathServerImage("image/shop/popup_campaign" + std::to_string(campaignId) + ".png"));
  backdrop->setPosition(visibleSize.width / 2, visibleSize.height / 2 - kBackdropDrop);
  panelLayer->addChild(backdrop, 0);
  slideRightNodes.push_back(backdrop);
  setUpList();
  setOutPosition();
  showNodes("onEndShowNodes");
  if (!parentScene) return;
  parentScene->closeCampaignPurchasePopup();
  parentScene->addChild(NodeCommonPurchase::createWithParent(parentScene, FieldMap{}), -999999,
                        overlay::kCampaignHiddenTag);
}

void NodeGameShopCampaign::setUpList() {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap banner = master->getCampaignBanner(campaignId);
  const int64_t now = usertime::now();
  const int limitHour = fieldOf(banner, "LIMIT_HOUR").asInt();
  int64_t left = 0;
  // A non-zero LIMIT_HOUR counts from the player's SYSTEM_ACCESS_TIME instead of using the
  // banner's END: with 24 hours and an access 3600 seconds ago, 82800 seconds are left. Both
  // branches stop at zero, so a campaign that has just run out reads 0分 and no negative time.
  if (limitHour != 0) {
    const auto access = static_cast<int64_t>(fieldOf(DataUser::getInstance()->userInfo_get(), "SYSTEM_ACCESS_TIME").asDouble());
    engine::log("経過[%d] 限定[%d] -----------------", static_cast<int>(now - access), limitHour * static_cast<int>(kHour));
    left = std::max<int64_t>(0, access + limitHour * kHour - now);
  } else {
    left = std::max<int64_t>(0, masterrows::instantOf(banner, "END") - now);
  }
  rows = master->getCampaignDetailCanPurchaseonly(campaignId);
  // An odd pack still needs a line of its own: 3 packs give (3 + 1) / 2 = 2 lines and a height of
  // 592. With no packs the height stays at one line.
  const int lines = static_cast<int>((rows.size() + 1) / 2);
  const float height = std::max(kLineHeight, static_cast<float>(lines) * kLineHeight);
  engine::Node* inner = engine::Node::create();
  inner->setContentSize({kListWidth, height});
  for (size_t k = 0; k < rows.size(); ++k) {
    const FieldMap& row = rows[k];
    engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/shop/" + fieldOf(row, "IMAGE").asString() + ".png"));
    // Even indexes go left and odd ones right, and y counts down from the top. With 4 packs
    // (height 592), k = 3 lands at x 265 + 505 = 770 and y 592 - 296 - 148 = 148.
    picture->setPosition(kFirstColumnX + kColumnStep * static_cast<float>(k % 2),
                         height - kLineHeight * static_cast<float>(k / 2) - kLineHeight / 2);
    inner->addChild(picture, 1);
    picture->addChild(itemframe::rowLabel(18, {300, 30}, engine::TextHAlignment::LEFT, kTimeRed, kTimeOnPack,
                                          timeLeftText(left)),
                      3);
    engine::Node* buy = ui::imageButton(Manager::getPathServerImage(kBuyImage),
                                        [this](engine::Ref* sender) { onBuy(sender); }, static_cast<int>(k));
    buy->setPosition(kBuyOnPack);
    picture->addChild(buy, 3);
    const int price = fieldOf(master->getPurchaseDetail(fieldOf(row, "PRODUCT_ID").asString()), "PRICE").asInt();
    engine::Label* priceLabel =
        itemframe::rowLabel(18, {96, 30}, engine::TextHAlignment::CENTER, kPricePink, {kBuyOnPack.x - 48, kBuyOnPack.y - 15 + 8},
                            std::to_string(price));
    picture->addChild(priceLabel, 4);
  }
  const engine::Vec2 at{(visibleSize.width - kListWidth) / 2, visibleSize.height / 2 - kListDrop};
  storylist::addList(*this, inner, {kListWidth, kLineHeight}, at);
  storylist::addTapShields(*this, at, kLineHeight);
}

void NodeGameShopCampaign::onBuy(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  const int tag = button->getTag();
  engine::log("tag %d", tag);
  // The tag was given as the row's index in setUpList; anything outside rows is dropped before it
  // is used as an index.
  if (tag < 0 || static_cast<size_t>(tag) >= rows.size()) return;
  chosenSubId = fieldOf(rows[static_cast<size_t>(tag)], "SUB_ID").asInt();
  chosenProductId = fieldOf(rows[static_cast<size_t>(tag)], "PRODUCT_ID").asString();
  parentScene->eventFromView("onBuyFromCampaign", this);
}

void NodeGameShopCampaign::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTopFromCampaign"); }

void NodeGameShopCampaign::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTopFromCampaign" || !parentScene) return;
  // The scene may drop its last reference to this panel while handling the event. The extra
  // reference lasts until the autorelease pool drains, so the panel outlives this call.
  retain();
  autorelease();
  parentScene->eventFromView(name, this);
}
