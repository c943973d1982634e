// Base: the stamina recovery popups: the choice of a way, jewels, one item, and several
// items of one kind with a meter of the stamina they lead to.
#include <algorithm>

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "framework/UsePopupParts.h"

namespace {

// Leads the player from too little stamina to a recovery paid with jewels or items. The way popup
// opens the jewel popup or the item list, and the list opens the multi-use popup; the single-item
// popup has its own entry. Each payment ends in DataUser's recoverStamina, followed by a notice on
// success or the storage-full popup on refusal. The multi-use popup keeps its count, its total and
// pointers to its labels, bars and buttons in members of the screen, and a step of the count
// redraws them together.
constexpr int kJewelOnlyWhenHeldMode = 1;
// Three buttons stand at -166, 0 and +166 from the middle; without the jewel button the other two
// move in to -100 and +100.
constexpr float kWayButtonSpread = 166;
constexpr float kTwoButtonSpread = 100;
constexpr float kWayBodyHeight = 150;
constexpr float kJewelBodyHeight = 160;
constexpr float kItemBodyHeight = 180;
constexpr engine::Vec2 kItemBodyAt{94, 0};
constexpr float kMeterWidth = 180;
constexpr float kMeterHeight = 21;
// A maximum of three digits or more gets a smaller font, tighter kerning and a lower line in the
// multi-use popup.
constexpr int kBigMaximum = 99;
constexpr const char* kRecovered = "スタミナを回復しました。";
constexpr const char* kRecoverTitle = "スタミナ回復";
constexpr const char* kAfterOver = "fff600";
constexpr const char* kAfterWithin = "ffffff";

// The lookup is made under the stamina system, so the id must be that of a stamina item.
int valueOf(int itemId) {
  return fieldOf(DataMaster::getInstance()->getSubItemDetail(usepopup::kStaminaSystem, itemId), "VALUE").asInt();
}

// The items and the stamina they give are one change; false when the store refused it.
bool recoverWithItems(int itemId, int count, int value) {
  // value is the gain of one item, and the product is the whole gain: 3 items of 10 take ITEM_NUM
  // 3 and give 30.
  return DataUser::getInstance()->recoverStamina({{"ITEM_TYPE", usepopup::kItemType}, {"ITEM_ID", itemId}, {"ITEM_NUM", count}},
                                                 value * count);
}

// The selector tells the screen how the recovery was paid: onStaminaRecovered for jewels,
// onStaminaRecoveredByItem for one or several items.
void followUp(Base& scene, const char* selector) {
  scene.showPopup({{"type", 0},
                   {"title", kRecoverTitle},
                   {"message", kRecovered},
                   {"positiveSelector", selector},
                   {"positiveBtnTitle", "はい"}});
}

// Takes a finished label, so the caller picks the font and size, and returns the same one. With
// the lower left corner as anchor, later positions refer to the corner of the box.
engine::Label* label(engine::Label* made, const engine::Size& box, engine::TextHAlignment align, const char* color) {
  made->setDimensions(box.width, box.height);
  made->setAlignment(align, engine::TextVAlignment::CENTER);
  made->setTextColor(Manager::hexToColor(color, 255));
  made->setAnchorPoint({0, 0});
  return made;
}

// The stamina item's heading, picture and message on the popup's picture.
void addItemTexts(engine::Node* picture, int itemId, const std::string& message, int lastLit) {
  usepopup::addItemHeading(picture, itemId);
  // The highlight begins at the line break, character 9, and just its end varies with the digits
  // of the amount.
  ui::addHighlightedPopupBody(picture, message, kItemBodyHeight, 9, lastLit, kItemBodyAt);
}

}  // namespace

// mode decides whether the jewel way is offered to a player who can't pay, and is handed on to the
// jewel popup, which tests it again.
void Base::showStaminaRecoverWayPopup(int mode) {
  const usepopup::Opened opened = usepopup::open(*this, overlay::kStaminaRecoverWayTag, "image/system/popup_4.png");
  if (!opened.picture) return;
  ui::addPopupHeading(opened.picture, "スタミナ不足");
  ui::addPopupBody(opened.picture, "スタミナが不足しています。\n回復しますか？", kWayBodyHeight);
  // In mode 1 the jewel button needs the full price in hand. In other modes it is there
  // regardless, and a player short of jewels ends at the to-buy popup.
  const bool jewels = mode != kJewelOnlyWhenHeldMode || usepopup::jewelsHeld() >= usepopup::kJewelPrice;
  const float y = visibleSize.height / 2 - usepopup::kButtonDrop;
  const float x = visibleSize.width / 2;
  const float spread = jewels ? kWayButtonSpread : kTwoButtonSpread;
  popup::addButton(opened.frame.content, "image/system/btn_no.png", {x - spread, y}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    closeStaminaRecoverWayPopup();
  });
  if (jewels) {
    popup::addButton(opened.frame.content, "image/system/btn_use_juel.png", {x, y}, [this, mode] {
      Manager::playSE(Manager::kSePositive, false);
      closeStaminaRecoverWayPopup();
      showStaminaRecoverPopup(mode);
    });
  }
  popup::addButton(opened.frame.content, "image/system/btn_use_energy.png", {x + spread, y}, [this] {
    Manager::playSE(Manager::kSePositive, false);
    // The way popup is closed before the list opens, so the two do not stand on the screen
    // together; the jewel button keeps the same order.
    closeStaminaRecoverWayPopup();
    showUseItemListPopup(usepopup::kStaminaSystem);
  });
}

void Base::showStaminaRecoverPopup(int mode) {
  // In mode 1 a player without the price gets no popup at all, also when this method is called
  // without the way popup before it.
  if (mode == kJewelOnlyWhenHeldMode && usepopup::jewelsHeld() < usepopup::kJewelPrice) return;
  const usepopup::Opened opened = usepopup::open(*this, overlay::kStaminaRecoverTag, "image/system/popup_1.png");
  if (!opened.picture) return;
  ui::addPopupHeading(opened.picture, kRecoverTitle);
  // Characters 7 and 8, counted from 0, are the price and its counter word. The range fits a price
  // of one digit.
  ui::addHighlightedPopupBody(opened.picture,
                              engine::formatText("コアジュエルを%d個使用して\nスタミナを回復しますか？", usepopup::kJewelPrice),
                              kJewelBodyHeight, 7, 8, {54, 0});
  ui::addPopupCounter(opened.picture, engine::formatText("%d個", usepopup::jewelsHeld()));
  usepopup::addNoYes(
      *this, opened.frame, usepopup::kButtonDrop,
      [this] {
        Manager::playSE(Manager::kSeNegative, false);
        closeStaminaRecoverPopup();
      },
      [this] {
        closeStaminaRecoverPopup();
        // In modes other than 1 the popup opens without enough jewels, so the price is tested at
        // the tap, before anything is spent.
        if (usepopup::jewelsHeld() < usepopup::kJewelPrice) {
          Manager::playSE(Manager::kSePositive, false);
          showToBuyPopup();
          return;
        }
        DataUser* user = DataUser::getInstance();
        // The amount is a whole maximum and not the missing part: with 20 of 50 the call gets 50,
        // not 30.
        if (!user->recoverStamina(usepopup::jewelPrice(), user->userStaminaMax)) return showStorageFullPopup(nullptr);
        Manager::playSE("se_shop_buy", false);
        NativeLauncher::nativeLaunch("onGA", "Vivlune", "use_jewel", "stamina_recover", 1, 0, 0);
        followUp(*this, "onStaminaRecovered");
      });
}

void Base::showUseStaminaRecoverItemPopup(int itemId) {
  // Tested before anything is looked up or built, so a call made while another popup is open
  // changes nothing.
  if (isPopupOpen) return;
  const int held = usepopup::heldCount(itemId);
  if (held <= 0) return;
  const usepopup::Opened opened = usepopup::open(*this, overlay::kStaminaItemTag, "image/system/popup_life.png");
  const int value = valueOf(itemId);
  const int stamina = DataUser::getInstance()->userStamina;
  // With the line break as character 9 the amount starts at 15, so the highlight ends at 15 for
  // one digit and at 16 for two.
  addItemTexts(opened.picture, itemId, engine::formatText("アイテムを使用して\nスタミナを%d回復しますか？", value),
               value >= 10 ? 16 : 15);
  usepopup::addNumber(opened.picture, held, {200, 74}, usepopup::kInk);
  usepopup::addNumber(opened.picture, held - 1, {290, 74}, usepopup::kInk);
  usepopup::addNumber(opened.picture, stamina, {200, 36}, usepopup::kInk);
  // The sum is not cut off at the maximum: 45 stamina and an item of 10 show 55, even if the
  // maximum is 50.
  usepopup::addNumber(opened.picture, stamina + value, {290, 36}, ui::kHighlightColor);
  usepopup::addNoYes(
      *this, opened.frame, usepopup::kItemButtonDrop,
      [this] {
        Manager::playSE(Manager::kSeNegative, false);
        closeUseStaminaRecoverItemPopup();
        eventFromView("onCancelUseStaminaRecoverItem", nullptr);
      },
      [this, itemId, value] {
        closeUseStaminaRecoverItemPopup();
        if (!recoverWithItems(itemId, 1, value)) return showStorageFullPopup(nullptr);
        Manager::playSE("se_shop_buy", false);
        followUp(*this, "onStaminaRecoveredByItem");
      });
}

namespace {

// The items that cover the waiting live, no more than reach the maximum, and no more than
// are held.
int startingMultiUseCount(int stamina, int maximum, int value, int cost, int held) {
  // With stamina 10, maximum 50, value 10 and cost 25, 15 are missing: one item gives 10, two give
  // 20, so the result is 2. A cost of 100 can't be covered and the loop ends at the maximum with
  // 4. Stamina already at the maximum gives 0.
  int count = 0;
  while (stamina + count * value < maximum) {
    ++count;
    // Tested after the increment, so below the maximum at least one item is proposed, even when
    // the cost is already covered.
    if (count * value >= cost - stamina) break;
  }
  // The held count is applied last: if 4 are wanted and 3 are held, the popup starts at 3 although
  // the cost may not be covered.
  return std::min(count, held);
}

}  // namespace

void Base::showMultiUseStaminaRecoverItemPopup(int itemId) {
  if (isPopupOpen) return;
  const int held = usepopup::heldCount(itemId);
  if (held <= 0) return;
  DataUser* user = DataUser::getInstance();
  const int value = valueOf(itemId);
  const int maximum = user->userStaminaMax;
  // The value test protects the loop in startingMultiUseCount: with a value of 0 the sum would not
  // grow, and a cost above the present stamina would keep it running. A count of 0 is a valid
  // start, and the yes button then treats the tap as a cancel.
  multiUseCount = value > 0 ? startingMultiUseCount(user->userStamina, maximum, value, user->pendingStaminaCost, held) : 0;
  multiUseRecoverTotal = multiUseCount * value;
  const usepopup::Opened opened = usepopup::open(*this, overlay::kMultiStaminaItemTag, "image/live/popup_use.png");
  engine::Node* picture = opened.picture;
  engine::Sprite* icon = DataMaster::getInstance()->getIconSprite(1, itemId, 94, "");
  // The icon may be null; the popup then opens without it.
  if (icon) {
    icon->setPosition(140, 284);
    picture->addChild(icon, 4);
  }
  const bool big = maximum > kBigMaximum;
  staminaMeterY = big ? 279 : 282;
  // The members are plain node pointers, so they are filled through their addresses here and cast
  // back to labels in setMusrStaminMeter. The box and position set here are provisional, since
  // that method replaces both before this one ends.
  for (engine::Node** meterText : {&staminaAfterLabel, &staminaMaxLabel}) {
    engine::Label* text = label(Manager::getCommonLbl(big ? 20 : 24), {staminaMeterLabelWidth, staminaMeterLabelHeight},
                                engine::TextHAlignment::RIGHT, kAfterWithin);
    text->enableOutline({0, 0, 0, 255}, 1);
    text->enableShadow({0, 0, 0, 255}, {1, -1}, 2);
    text->setAdditionalKerning(big ? -2.0f : -1.0f);
    text->setPosition(285, 282);
    picture->addChild(text, 5);
    *meterText = text;
  }
  // Both bars are anchored at the middle of their left edge on the same point, so a narrower
  // texture rectangle shortens them from the right. The over bar is added second to lie on top of
  // the normal one.
  for (engine::Node** bar : {&staminaMeterBar, &staminaMeterOverBar}) {
    *bar = ui::sprite(Manager::getPathServerImage(bar == &staminaMeterBar ? "image/live/bar_stamina_check_1.png"
                                                                           : "image/live/bar_stamina_check_2.png"));
    (*bar)->setAnchorPoint({0, 0.5f});
    (*bar)->setPosition(211.8f, 266.6f);
    picture->addChild(*bar, 5);
  }
  // Hidden until setMusrStaminMeter finds the result above the maximum.
  staminaMeterOverBar->setVisible(false);
  multiUseCountLabel = label(Manager::getCommonLbl2(44), {510, 60}, engine::TextHAlignment::CENTER, "ff0072");
  multiUseCountLabel->setPosition(0, 93);
  picture->addChild(multiUseCountLabel, 6);
  engine::Label* heldLabel = label(Manager::getCommonLbl(18), {230, 30}, engine::TextHAlignment::CENTER, usepopup::kInk);
  heldLabel->setPosition(132, 36);
  heldLabel->setString(Manager::getCommaFormat(held));
  picture->addChild(heldLabel, 6);
  multiUseRestLabel = label(Manager::getCommonLbl(18), {230, 30}, engine::TextHAlignment::CENTER, ui::kHighlightColor);
  multiUseRestLabel->setPosition(226, 36);
  picture->addChild(multiUseRestLabel, 6);
  // These pictures lie at the same places as the minus and plus buttons and are added before them.
  // When a button is hidden, the picture under it shows in its place.
  for (const auto& [image, x] : {std::pair{"image/live/btn_stamina_minus_no.png", 125.0f},
                                 std::pair{"image/event/btn_exchange_plus_no.png", 385.0f}}) {
    engine::Node* rest = ui::sprite(Manager::getPathServerImage(image));
    rest->setPosition(x, 128);
    picture->addChild(rest, 5);
  }
  multiUseMinusButton = ui::imageButton(Manager::getPathServerImage("image/event/btn_exchange_minus.png"),
                                        [this](engine::Ref*) { stepMultiUse(-1); },
                                        overlay::kPopupButtonTag);
  multiUseMinusButton->setPosition(125, 128);
  picture->addChild(multiUseMinusButton, 5);
  multiUsePlusButton = ui::imageButton(Manager::getPathServerImage("image/event/btn_exchange_plus.png"),
                                       [this](engine::Ref*) { stepMultiUse(1); }, overlay::kPopupButtonTag);
  multiUsePlusButton->setPosition(385, 128);
  picture->addChild(multiUsePlusButton, 5);
  // Both have to be set before showMultiUseCount, which works out the items left and the total
  // from them; stepMultiUse reads them again at each tap.
  multiUseHeld_ = held;
  multiUseValue_ = value;
  // Comes after the labels, bars and minus button exist, because it writes to them without a test
  // for null.
  showMultiUseCount();
  showMultiUsePlus(true);
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2 - usepopup::kItemButtonDrop);
  popup::addButton(opened.frame.content, "image/live/btn_exchange_no.png", {centre.x - 100, centre.y}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    closeMultiUseStaminaRecoverItemPopup();
    eventFromView("onCancelUseStaminaRecoverItem", nullptr);
  });
  popup::addButton(opened.frame.content, "image/live/btn_exchange_yes.png", {centre.x + 100, centre.y}, [this, itemId, value] {
    // The count is taken before the popup closes, so the payment below uses the number the player
    // saw at the tap.
    const int count = multiUseCount;
    closeMultiUseStaminaRecoverItemPopup();
    // Nothing chosen recovers nothing: it is not told as a recovery.
    if (count <= 0) {
      Manager::playSE(Manager::kSeNegative, false);
      eventFromView("onCancelUseStaminaRecoverItem", nullptr);
      return;
    }
    if (!recoverWithItems(itemId, count, value)) return showStorageFullPopup(nullptr);
    Manager::playSE("se_shop_buy", false);
    followUp(*this, "onStaminaRecoveredByItem");
  });
}

// Brings what depends on the count up to date, apart from the plus button. With 5 held, a count of
// 2 and a value of 10, it shows 2 chosen and 3 left and sets the total to 20.
void Base::showMultiUseCount() {
  ui::setText(multiUseCountLabel, Manager::getCommaFormat(multiUseCount));
  ui::setText(multiUseRestLabel, Manager::getCommaFormat(multiUseHeld_ - multiUseCount));
  // Must come before the meter is drawn, since setMusrStaminMeter reads the total and not the
  // count.
  multiUseRecoverTotal = multiUseCount * multiUseValue_;
  // The lowest count a tap can reach is 1, so the minus button goes at 1. It is hidden as well
  // when the popup opens with 0.
  const bool canLower = multiUseCount >= 2;
  multiUseMinusButton->setVisible(canLower);
  ui::setButtonEnabled(multiUseMinusButton, canLower);
  setMusrStaminMeter();
}

// The plus button shows until a raise reaches the items held; it opens shown, also when
// one item is all there is (a tap on it then does nothing).
void Base::showMultiUsePlus(bool shown) {
  // Visibility and enabling change together, so a hidden button does not stay enabled.
  multiUsePlusButton->setVisible(shown);
  ui::setButtonEnabled(multiUsePlusButton, shown);
}

// The test of a raise uses the count before the step: the last step may pass the maximum.
void Base::stepMultiUse(int step) {
  const DataUser* user = DataUser::getInstance();
  if (step < 0) {
    if (multiUseCount < 2) return;
    Manager::playSE(Manager::kSeNegative, false);
    multiUseCount = std::max(1, multiUseCount - 1);
    // After a lowering at least one held item is unused, so a raise is possible again as far as
    // the items go.
    showMultiUsePlus(true);
  } else {
    // With no item left the tap passes without a sound, unlike the refusal at the maximum below.
    if (multiUseCount >= multiUseHeld_) return;
    // With 45 of 50 and items of 10, a raise from 0 to 1 passes because 45 is below 50, and the
    // result is 55. The next raise starts from 55 and is refused with the negative sound.
    if (user->userStamina + multiUseValue_ * multiUseCount >= user->userStaminaMax) {
      Manager::playSE(Manager::kSeNegative, false);
      return;
    }
    Manager::playSE(Manager::kSePositive, false);
    multiUseCount = std::min(multiUseHeld_, multiUseCount + 1);
    // Just the held count hides the button. At the stamina maximum it stays visible and answers
    // with the refusal above.
    showMultiUsePlus(multiUseCount < multiUseHeld_);
  }
  showMultiUseCount();
}

// Sets the text as "after/maximum" from right to left, so it ends at staminaMeterRight however
// many digits it has, and then cuts the bars to length. It reads multiUseRecoverTotal, which must
// be current.
void Base::setMusrStaminMeter() {
  const DataUser* user = DataUser::getInstance();
  const int maximum = user->userStaminaMax;
  const int after = user->userStamina + multiUseRecoverTotal;
  auto* maxText = dynamic_cast<engine::Label*>(staminaMaxLabel);
  auto* afterText = dynamic_cast<engine::Label*>(staminaAfterLabel);
  if (!maxText || !afterText) return;
  // With the fixed width lifted, getContentSize gives the width of the text itself, which the
  // positions below are worked out from.
  for (engine::Label* text : {maxText, afterText}) text->setDimensions(0, staminaMeterLabelHeight);
  maxText->setString("/" + Manager::getCommaFormat(maximum));
  maxText->setPosition(staminaMeterRight - maxText->getContentSize().width, staminaMeterY);
  afterText->setString(Manager::getCommaFormat(after));
  // Depends on the position just given to the maximum. With the right edge at 300 and widths of 40
  // and 35, the maximum starts at 260 and this text at 260 - 35 + 1 = 226, overlapping it by one.
  afterText->setPosition(maxText->getPositionX() - afterText->getContentSize().width + 1, staminaMeterY);
  const bool over = after > maximum;
  afterText->setTextColor(Manager::hexToColor(over ? kAfterOver : kAfterWithin, 255));
  // A maximum of 0 would mean a division by zero, so the bar then counts as full.
  const float share = maximum > 0 ? static_cast<float>(after) / static_cast<float>(maximum) : 1.0f;
  // 60 of 80 is a share of 0.75 and a width of 135. Above the maximum the bar stays at 180 and the
  // over bar shows the rest.
  ui::setTextureRect(staminaMeterBar, {0, 0, kMeterWidth * std::min(1.0f, share), kMeterHeight});
  staminaMeterOverBar->setVisible(over);
  if (over) {
    // The excess is measured against the maximum too: 120 of 80 is 40 above, half of it, so 90
    // wide. From twice the maximum on the bar is full.
    const float above = maximum > 0 ? std::min(1.0f, static_cast<float>(after - maximum) / static_cast<float>(maximum)) : 1.0f;
    ui::setTextureRect(staminaMeterOverBar, {0, 0, kMeterWidth * above, kMeterHeight});
  }
}

void Base::closeStaminaRecoverWayPopup() { usepopup::close(*this, overlay::kStaminaRecoverWayTag); }
void Base::closeStaminaRecoverPopup() { usepopup::close(*this, overlay::kStaminaRecoverTag); }
void Base::closeUseStaminaRecoverItemPopup() { usepopup::close(*this, overlay::kStaminaItemTag); }
// The meter, label and button members point to children of this popup and are not reset here, so
// they may be used just while it is open.
void Base::closeMultiUseStaminaRecoverItemPopup() { usepopup::close(*this, overlay::kMultiStaminaItemTag); }
