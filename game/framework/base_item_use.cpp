// Base: the item-use popups: the member-box item, the member limit for jewels, the item list
// of one kind, the jewel shortage and the jewel breakdown.
#include <algorithm>

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "framework/UsePopupParts.h"

namespace {

// Builds the popups that spend items or jewels and runs what their buttons decide. The two that
// raise the member limit follow one path: the yes button closes the popup, asks DataUser for the
// change, and ends in the storage-full popup or in a notice with the old and new limit. Too few
// jewels lead to the to-buy popup and from there to the purchase popup, while the item list leads
// to the multi-use stamina popup. Outcomes reach the screen as event names, and each popup has its
// own overlay tag, by which its close method finds it.
constexpr int kMemberStep = 5;
constexpr engine::Size kListWindow{543, 387};
// Three rows fill the window exactly, 3 * 129 = 387, so there is something to scroll from the
// fourth row on.
constexpr float kRowPitch = 129;
constexpr float kListDrop = 192;
constexpr float kQuitDrop = 260;
constexpr float kShieldHeight = 800;
constexpr float kBreakDownDrop = 212;
constexpr int kListZ = 4;
constexpr int kRowTagBase = 100;
constexpr const char* kRed = "ea0000";

int cardLimit() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_CARD_MAX").asInt(); }

// limits holds the limit before and after the raise, as raiseCardLimit filled it in: {50, 55}
// reads 50→55. The selector is the event of the notice's button and differs by what was paid, an
// item or jewels.
void memberUpNotice(Base& scene, std::pair<int, int> limits, const char* selector) {
  scene.showPopup({{"type", 0},
                   {"title", "上限開放"},
                   {"message", engine::formatText("メンバー数の上限を\n%d→%dに増加しました。", limits.first, limits.second)},
                   {"positiveSelector", selector},
                   {"positiveBtnTitle", "はい"}});
}

// The anchor is the lower left corner, so at places the box and not the text. Right-aligned
// numbers therefore share one right edge whatever their digits: 130 + 300 = 430 for the counts in
// the list, 26 + 300 = 326 for the jewel breakdown.
engine::Label* rowLabel(int size, const engine::Size& box, engine::TextHAlignment align, const char* color,
                        const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(box.width, box.height);
  label->setAlignment(align, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(color, 255));
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  return label;
}

// An invisible item over everything above or below the list: a tap there does nothing, and
// reaches no row scrolled out of view.
engine::Node* tapShield(const engine::Size& visible) {
  // Twice the screen's width, so a shield centred on the screen covers it from side to side.
  return ui::invisibleButton({2 * visible.width, kShieldHeight}, [](engine::Ref*) {}, engine::Node::INVALID_TAG);
}

}  // namespace

void Base::showUseBoxUpItemPopup(int itemId) {
  const int held = usepopup::heldCount(itemId);
  // With none held there is nothing to use, and the number after the use would read -1.
  if (held <= 0) return;
  const usepopup::Opened opened = usepopup::open(*this, overlay::kBoxUpItemTag, "image/system/popup_member.png");
  // Without a picture there is no popup to fill, so no text or button may be added.
  if (!opened.picture) return;
  engine::Node* picture = opened.picture;
  usepopup::addItemHeading(picture, itemId);
  // 9 and 17 bound the highlighted characters, counted from 0 with the line break as character 9,
  // so 17 is the digit of "+5". A step of two digits would need 18.
  ui::addHighlightedPopupBody(picture, engine::formatText("アイテムを使用して\nメンバー数を+%d開放しますか？", kMemberStep), 180,
                              9, 17, {94, 0});
  const int limit = cardLimit();
  // The left column is the present, the right one the state after the use: 3 items and a limit of
  // 50 read 3 and 2, then 50 and 55. Nothing is spent until the yes button is tapped.
  usepopup::addNumber(picture, held, {200, 74}, usepopup::kInk);
  usepopup::addNumber(picture, held - 1, {290, 74}, usepopup::kInk);
  usepopup::addNumber(picture, limit, {200, 36}, usepopup::kInk);
  usepopup::addNumber(picture, limit + kMemberStep, {290, 36}, ui::kHighlightColor);
  usepopup::addNoYes(
      *this, opened.frame, usepopup::kItemButtonDrop,
      [this] {
        Manager::playSE(Manager::kSeNegative, false);
        closeUseBoxUpItemPopup();
        eventFromView("onCancelUseBoxUpItem", nullptr);
      },
      [this, itemId] {
        closeUseBoxUpItemPopup();
        std::pair<int, int> limits;
        const FieldMap item = {{"ITEM_TYPE", usepopup::kItemType}, {"ITEM_ID", itemId}, {"ITEM_NUM", 1}};
        // The item is the price and limits is filled by the call, so the notice has to come after
        // it. On false the player gets the storage-full popup, with neither the shop sound nor the
        // notice.
        if (!DataUser::getInstance()->raiseCardLimit(item, kMemberStep, limits)) return showStorageFullPopup(nullptr);
        Manager::playSE("se_shop_buy", false);
        memberUpNotice(*this, limits, "onMemberUpedByItem");
      });
}

void Base::showMemberUpPopup() {
  const usepopup::Opened opened = usepopup::open(*this, overlay::kMemberUpTag, "image/system/popup_1.png");
  if (!opened.picture) return;
  const int limit = cardLimit();
  ui::addPopupHeading(opened.picture, "上限開放");
  ui::addHighlightedPopupBody(
      opened.picture,
      engine::formatText("コアジュエルを%d個使用して\nメンバー数を%d→%dに\n開放しますか？", usepopup::kJewelPrice, limit, limit + kMemberStep),
      160, 7, 8, {54, 0});
  ui::addPopupCounter(opened.picture, engine::formatText("%d個", usepopup::jewelsHeld()));
  usepopup::addNoYes(
      *this, opened.frame, usepopup::kButtonDrop,
      [this] {
        Manager::playSE(Manager::kSeNegative, false);
        closeMemberUpPopup();
      },
      [this] {
        closeMemberUpPopup();
        // The popup opens with too few jewels as well and shows how many are held, so the price is
        // tested at the tap. When it can't be met nothing is spent and the to-buy popup follows.
        if (usepopup::jewelsHeld() < usepopup::kJewelPrice) {
          showToBuyPopup();
          Manager::playSE(Manager::kSePositive, false);
          return;
        }
        std::pair<int, int> limits;
        if (!DataUser::getInstance()->raiseCardLimit(usepopup::jewelPrice(), kMemberStep, limits)) {
          return showStorageFullPopup(nullptr);
        }
        Manager::playSE("se_shop_buy", false);
        // Reported after the raise has gone through, so a refused one does not count as a use of
        // jewels.
        NativeLauncher::nativeLaunch("onGA", "Vivlune", "use_jewel", "card_max_up", 1, 0, 0);
        memberUpNotice(*this, limits, "onMemberUped");
      });
}

void Base::showUseItemListPopup(int kind) {
  const usepopup::Opened opened = usepopup::open(*this, overlay::kItemListTag, "image/system/frame_item_energy.png");
  if (!opened.picture) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const FieldMapList rows = DataMaster::getInstance()->getSubItemDataBySystemId(kind);
  // The inner height never falls below the window's, so a short list hangs from the top. Two rows
  // give 387 with centres at 322.5 and 193.5; four give 516 with centres from 451.5 down to 64.5.
  // No rows at all still give 387 and an empty list.
  const float height = std::max(kListWindow.height, kRowPitch * static_cast<float>(rows.size()));
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(kListWindow);
  view->setInnerContainerSize({kListWindow.width, height});
  view->setAnchorPoint({0, 0});
  const engine::Vec2 at((w - kListWindow.width) / 2, h / 2 - kListDrop);
  view->setPosition(at);
  engine::Node* container = view->getInnerContainer();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    const FieldMap& row = rows[i];
    const int id = fieldOf(row, "ID").asInt();
    engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/another/frame_itemsell.png"));
    // y grows upwards, so rows are counted down from the full height; the extra half pitch gives
    // the middle of the row.
    frame->setPosition(265, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2);
    container->addChild(frame, 4, kRowTagBase + index);
    engine::Node* item = ui::sprite(Manager::getPathServerItem(id));
    item->setPosition(64, 60);
    frame->addChild(item, 4);
    engine::Label* name = rowLabel(20, {300, 30}, engine::TextHAlignment::LEFT, kRed, {118, 64});
    name->setString(fieldOf(row, "NAME").asString());
    frame->addChild(name, 6);
    engine::Label* desc = rowLabel(16, {200, 40}, engine::TextHAlignment::LEFT, usepopup::kInk, {118, 16});
    desc->setLineHeight(20);
    desc->setString(fieldOf(row, "DESC").asString());
    frame->addChild(desc, 6);
    engine::Label* count = rowLabel(15, {300, 30}, engine::TextHAlignment::RIGHT, usepopup::kInk, {130, 62});
    count->setString(std::to_string(usepopup::heldCount(id)));
    frame->addChild(count, 6, index);
    // The row is captured as a copy, because rows ends with this method and the button is tapped
    // later.
    engine::Node* use = ui::imageButton(Manager::getPathServerImage("image/another/btn_use.png"), [this, row](engine::Ref*) {
      const int itemId = fieldOf(row, "ID").asInt();
      // An item with none held still has its row and its button; a tap on it does nothing and the
      // list stays open.
      if (usepopup::heldCount(itemId) <= 0) return;
      // The list closes first: the multi-use popup returns at once while isPopupOpen is set.
      closeUseItemListPopup();
      if (fieldOf(row, "SYSTEM").asInt() == usepopup::kStaminaSystem) showMultiUseStaminaRecoverItemPopup(itemId);
    }, index);
    use->setPosition(384, 36);
    frame->addChild(use, 6);
  }
  // Row 0 has the highest y, so the list has to start at its upper end to show the first item.
  view->jumpToTop();
  opened.frame.content->addChild(view, kListZ);
  // Each shield's centre lies half its height beyond an edge of the window, so the shields begin
  // where the list ends and leave the visible rows free for taps.
  for (float y : {at.y + kListWindow.height + kShieldHeight / 2, at.y - kShieldHeight / 2}) {
    engine::Node* shield = tapShield(visibleSize);
    shield->setPosition(w / 2, y);
    opened.frame.content->addChild(shield, kListZ);
  }
  // The button sits 260 below the middle, within the lower shield's area, which begins at 192. It
  // is added after the shields so that it can lie over them and get its taps.
  popup::addButton(opened.frame.content, "image/system/btn_quit.png", {w / 2, h / 2 - kQuitDrop}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    closeUseItemListPopup();
  });
}

void Base::showToBuyPopup() {
  const usepopup::Opened opened = usepopup::open(*this, overlay::kToBuyTag, "image/system/popup_2.png");
  if (!opened.picture) return;
  ui::addPopupHeading(opened.picture, "コアジュエル不足");
  ui::addPopupBody(opened.picture, "コアジュエルが足りません。\n購入しますか？", 160);
  ui::addPopupCounter(opened.picture, engine::formatText("%d個", usepopup::jewelsHeld()));
  usepopup::addNoYes(
      *this, opened.frame, usepopup::kButtonDrop,
      [this] {
        closeToBuyPopup();
        eventFromView("onToBuyNo", nullptr);
      },
      [this] {
        closeToBuyPopup();
        // showPurchasePopup returns at once while isTutorialEnd is false, yet onToBuyYes is sent
        // in both cases. A handler can't take the event as proof that the purchase popup is open.
        showPurchasePopup();
        eventFromView("onToBuyYes", nullptr);
      });
}

void Base::showJewelBreakDownPopup(FieldMap params) {
  // This popup goes through popup::open directly, so the guard and the flag are handled here. The
  // test comes before popupParams is replaced, which keeps the parameters of a popup that is
  // already open.
  if (isPopupOpen) return;
  popupParams = std::move(params);
  isPopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kJewelBreakDownTag, {30, 30, 30, 153});
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/shop/frame_havejuel.png"));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(picture);
  popup::scaleIn(frame.content);
  const DataUser* user = DataUser::getInstance();
  // The last line is the count that the price checks compare with, the first two are the separate
  // holdings.
  const std::pair<int, float> lines[] = {{user->userFreeCandy, 143}, {user->userCandy, 98}, {usepopup::jewelsHeld(), 55}};
  for (const auto& [value, y] : lines) {
    engine::Label* label = rowLabel(16, {300, 30}, engine::TextHAlignment::RIGHT, usepopup::kInk, {26, y});
    label->setString(std::to_string(value));
    picture->addChild(label);
  }
  popup::addButton(frame.content, "image/system/btn_ok1.png", {visibleSize.width / 2, visibleSize.height / 2 - kBreakDownDrop},
                   [this] {
                     Manager::playSE(Manager::kSePositive, false);
                     closeJewelBreakDownPopup();
                     // The event name is read from the member at the tap, not at the opening, so
                     // popupParams must stay unchanged while this popup shows.
                     eventFromView(fieldOf(popupParams, "positiveSelector").asString(), nullptr);
                   });
}

// Each close method must name the tag its show method opened with. The cancel events are sent by
// the button handlers, so code that closes a popup through these methods has to send its own.
void Base::closeUseBoxUpItemPopup() { usepopup::close(*this, overlay::kBoxUpItemTag); }
void Base::closeMemberUpPopup() { usepopup::close(*this, overlay::kMemberUpTag); }
void Base::closeUseItemListPopup() { usepopup::close(*this, overlay::kItemListTag); }
void Base::closeToBuyPopup() { usepopup::close(*this, overlay::kToBuyTag); }
void Base::closeJewelBreakDownPopup() { usepopup::close(*this, overlay::kJewelBreakDownTag); }
