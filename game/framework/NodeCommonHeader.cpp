/*
 * Builds the header's parts once and then refreshes them from DataUser in update, which runs every
 * frame. countUpState picks the path: normal redraws everything, running lets RankExpCountUp drive
 * the rank and experience display, and stopped leaves the header as it is. While counting up or
 * stopped, coins, jewels and stamina keep their last drawn values. A redraw is not read-only: it
 * first updates the stamina and corrects negative balances, which can save the user state.
 */
#include "framework/NodeCommonHeader.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace {
constexpr int kPartZ = 2;
constexpr float kRankY = 11;
constexpr const char* kBackground = "image/system/header.png";
constexpr const char* kStaminaBar = "image/system/bar_stumina.png";
constexpr const char* kStaminaOverBar = "image/system/bar_stumina2.png";
constexpr const char* kBuyButton = "image/system/btn_buy.png";
// Above this maximum the stamina labels use a smaller font and a lower line.
constexpr int kWideStaminaMax = 99;
constexpr engine::Size kStaminaBox{110, 30};
constexpr float kStaminaFirstX = 285;
constexpr engine::Vec2 kStaminaBarPosition{258.8f, 26.1f};
constexpr engine::Vec2 kTimerPosition{262, 15.7f};
constexpr engine::Size kTimerBox{110, 20};
constexpr engine::Size kMoneyBox{300, 30};
// Above this amount the coin label moves right and its letters are set closer together.
constexpr int kLongCoins = 9999999;
constexpr engine::Vec2 kCoinPosition{300, 22};
constexpr engine::Vec2 kLongCoinPosition{307, 22};
constexpr engine::Vec2 kJewelPosition{466, 22};
constexpr engine::Vec2 kBuyPosition{800, 36};
// Length of one countdown round in the stamina timer, in seconds.
constexpr int kStaminaPointSeconds = 360;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr const char* kOverMaxColor = "fff600";
constexpr const char* kNormalColor = "ffffff";

engine::Label* outlinedLabel(int size, const engine::Size& box) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(box.width, box.height);
  label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  label->enableOutline(kBlack, 1);
  label->setAdditionalKerning(-1);
  return label;
}

engine::Label* moneyLabel() {
  engine::Label* label = Manager::getCommonLbl(20);
  label->setDimensions(kMoneyBox.width, kMoneyBox.height);
  label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  label->setTextColor(kBlack);
  return label;
}

// Shrinks the label to its text and puts its right edge at x.
void rightAlignAt(engine::Label* label, const std::string& text, float x, float y) {
  // Width 0 lets the label take the width of its text. The text must be set before the width is
  // read, or the position would follow the old text.
  label->setDimensions(0, kStaminaBox.height);
  label->setString(text);
  label->setPosition(x - label->getContentSize().width, y);
}

}  // namespace

NodeCommonHeader* NodeCommonHeader::createWithParent(Base* scene) { return createForScene<NodeCommonHeader>(scene); }

bool NodeCommonHeader::init() {
  if (!BaseNode::init()) return false;
  getSize();
  setUpUi();
  // Scheduled after setUpUi, because update uses labels and bars that must exist by then.
  scheduleUpdate();
  return true;
}

void NodeCommonHeader::setUpUi() {
  const DataUser* user = DataUser::getInstance();
  engine::Node* background = ui::sprite(kBackground);
  background->setAnchorPoint(engine::Vec2());
  addChild(background, 0);
  rankExp.build(this, kRankY);

  // The layout is chosen here once; a later change of the maximum changes the text but not the
  // font or the line.
  const bool wide = user->userStaminaMax > kWideStaminaMax;
  staminaTextY = wide ? 29 : 32;
  for (engine::Label** label : {&staminaLabel, &maxStaminaLabel}) {
    *label = outlinedLabel(wide ? 16 : 20, kStaminaBox);
    (*label)->enableShadow(kBlack, engine::Size(1, -1), 2);
    (*label)->setPosition(kStaminaFirstX, staminaTextY);
    addChild(*label, kPartZ);
  }
  staminaBar = ui::sprite(kStaminaBar);
  staminaOverBar = ui::sprite(kStaminaOverBar);
  for (engine::Node* bar : {staminaBar, staminaOverBar}) {
    // Both bars are anchored at their left middle and share one position, so the over bar lies
    // exactly on the normal one.
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setPosition(kStaminaBarPosition);
    addChild(bar, kPartZ);
  }
  staminaOverBar->setVisible(false);
  staminaTimerLabel = outlinedLabel(14, kTimerBox);
  staminaTimerLabel->setPosition(kTimerPosition);
  addChild(staminaTimerLabel, kPartZ);

  coinLabel = moneyLabel();
  // Checked only while building, like the stamina layout.
  if (user->userCoin > kLongCoins) {
    coinLabel->setPosition(kLongCoinPosition);
    coinLabel->setAdditionalKerning(-1.2f);
  } else {
    coinLabel->setPosition(kCoinPosition);
  }
  addChild(coinLabel, kPartZ);
  jewelLabel = moneyLabel();
  jewelLabel->setPosition(kJewelPosition);
  addChild(jewelLabel, kPartZ);

  buyButton = ui::imageButton(kBuyButton, [this](engine::Ref* sender) { onAddDiamond(sender); });
  buyButton->setPosition(kBuyPosition);
  addChild(buyButton, kPartZ);
  // Fills the labels at once, so they are not empty before the first update.
  redraw();
}

void NodeCommonHeader::update(float) {
  if (countUpState == kCountUpStopped) return;
  if (countUpState != kCountUpRunning) {
    redraw();
    return;
  }
  // When countUpFrame returns false the count is over, and the next frame redraws from the user
  // state again.
  if (!rankExp.countUpFrame(countUp_)) countUpState = kCountUpNormal;
}

void NodeCommonHeader::redraw() {
  // Stamina and balances are brought up to date before they are read, so this frame already shows
  // the corrected values.
  Manager::updateUserStamina();
  minusCheck();
  const DataUser* user = DataUser::getInstance();
  coinLabel->setString(Manager::getCommaFormat(user->userCoin));
  // Widened before the addition, so two large int balances cannot overflow.
  jewelLabel->setString(Manager::getCommaFormat(static_cast<int64_t>(user->userFreeCandy) + user->userCandy));
  rankExp.draw(user->userRank, user->userRankExp, user->userRankExpMax);
  drawStamina();
}

void NodeCommonHeader::drawStamina() {
  const DataUser* user = DataUser::getInstance();
  const int stamina = user->userStamina;
  // At least 1, because it divides the bar parts below.
  const int maximum = std::max(user->userStaminaMax, 1);
  // The maximum goes first, since the current value is placed against its left edge. If \"/100\"
  // is 40 wide, it starts at 395 - 40 = 355 and the current value ends at 356.
  rightAlignAt(maxStaminaLabel, "/" + Manager::getCommaFormat(user->userStaminaMax), staminaRight, staminaTextY);
  rightAlignAt(staminaLabel, Manager::getCommaFormat(stamina), maxStaminaLabel->getPositionX() + 1, staminaTextY);
  const bool over = stamina > user->userStaminaMax;
  staminaLabel->setTextColor(Manager::hexToColor(over ? kOverMaxColor : kNormalColor, 255));
  staminaOverBar->setVisible(over);
  // Above the maximum the normal bar is full and the second bar shows the excess: 150 of 100 gives
  // 1 and 50 / 100 = 0.5.
  if (over) {
    showBarPart(staminaBar, 1);
    showBarPart(staminaOverBar, static_cast<float>(stamina - maximum) / static_cast<float>(maximum));
  } else {
    showBarPart(staminaBar, static_cast<float>(stamina) / static_cast<float>(maximum));
  }
  std::string timer;
  // At or above the maximum no point is pending, so the timer text stays empty.
  if (stamina < user->userStaminaMax) {
    const auto since = static_cast<int64_t>(static_cast<double>(engine::Clock::now()) - user->systemStaminaUpTime);
    // The double remainder keeps the result between 1 and 360 even when the stored time lies ahead
    // of the clock. 370 seconds since give 360 - 10 = 350 left; -10 gives 360 - 350 = 10.
    const int64_t left =
        kStaminaPointSeconds - ((since % kStaminaPointSeconds + kStaminaPointSeconds) % kStaminaPointSeconds);
    timer = "あと" + Manager::getShortTimeFormat(static_cast<double>(left), 0);
  }
  staminaTimerLabel->setString(timer);
}

void NodeCommonHeader::setIncUpdate(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax, int oldExpMax,
                                    int newExpMax) {
  // Only stores the range and switches the state; the display starts to move with the next update.
  countUp_.start(fromRank, toRank, fromExp, toExp, shownExpMax, oldExpMax, newExpMax);
  countUpState = kCountUpRunning;
}

// Freezes the header until setIncUpdate starts a new count.
void NodeCommonHeader::stopUpdate() { countUpState = kCountUpStopped; }

void NodeCommonHeader::minusCheck() {
  DataUser* user = DataUser::getInstance();
  bool changed = false;
  for (int* value : {&user->userCandy, &user->userFreeCandy, &user->userFriendPoint, &user->userStoryPoint}) {
    if (*value < 0) {
      *value = 0;
      changed = true;
    }
  }
  // Redraw calls this every frame, so the user state is saved only when a value was really
  // changed.
  if (changed) user->updateUserStatus();
}

void NodeCommonHeader::setCommonHeaderPurchaseHide() {
  buyButton->setVisible(false);
  ui::setButtonEnabled(buyButton, false);
}

void NodeCommonHeader::eventFromView(std::string, engine::Ref*) {}

void NodeCommonHeader::onAddDiamond(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Without a screen the tap gives only its sound and effect.
  if (parentScene) parentScene->showPurchasePopup();
}
