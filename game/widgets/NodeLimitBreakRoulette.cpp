/*
 * Plays a roulette whose outcome is fixed before it starts: createWithParent() derives resultIcon
 * from the result row, and the animation merely runs until it lands there. update() is a state
 * machine stepped once a frame, from fade-in through speeding up, full speed, slowing down and a
 * pause to the result. Only the step from full speed to slowing down waits for the player, through
 * onStop(). The states share counter_, which is therefore reset when one of them hands over a
 * finished count.
 */
#include "widgets/NodeLimitBreakRoulette.h"

#include <algorithm>

#include "core/Manager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/menu/ItemListFrame.h"

namespace {
constexpr int kDimTag = 99999956;
// Must match the size of icons_ in the header, which is indexed up to this count.
constexpr int kIcons = 8;
constexpr int kFadeFrames = 60;
constexpr int kFirstInterval = 36;
constexpr int kFastInterval = 6;
constexpr int kSlowFrom = 7;
constexpr int kStopInterval = 23;
constexpr int kPauseFrames = 30;
constexpr float kButtonDrop = 220;
constexpr float kIconDrop = 30;
constexpr int kTopZ = 999999999;
constexpr const char* kResultParticle = "particle/game_score.plist";
}  // namespace

NodeLimitBreakRoulette* NodeLimitBreakRoulette::createWithParent(Base* scene, BaseNode* shop, const FieldMap& result) {
  NodeLimitBreakRoulette* node = createForScene<NodeLimitBreakRoulette>(scene);
  if (!node) return nullptr;
  node->shop_ = shop;
  node->result_ = result;
  const int girl = fieldOf(result, "GIRL_ID").asInt();
  // GIRL_ID counts from 1 and the icons from 0, so 3 gives icon 2. Anything outside 1 to 8 falls
  // back to icon 0; an index out of range would never equal shownIcon, and the wheel would not
  // stop.
  node->resultIcon = girl >= 1 && girl <= kIcons ? girl - 1 : 0;
  return node;
}

void NodeLimitBreakRoulette::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  interval = kFastInterval;
  setUpUi();
  scheduleUpdate();
}

void NodeLimitBreakRoulette::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const popup::Frame frame = popup::open(this, kDimTag, {0, 0, 0, 204});
  engine::Node* board = ui::sprite(Manager::getPathServerImage("image/shop/popup_limitgacha.png"));
  board->setPosition(w / 2, h / 2);
  frame.content->addChild(board);
  const engine::Size size = board->getContentSize();
  for (int i = 0; i < kIcons; ++i) {
    engine::Node* icon = ui::sprite(Manager::getPathServerImage("image/lesson/icon_item_" + std::to_string(i + 1) + ".png"));
    icon->setPosition(size.width / 2, size.height / 2 - kIconDrop);
    icon->setVisible(i == 0);
    // The first icon starts transparent because the fade-in state raises its opacity.
    if (i == 0) icon->setOpacity(0);
    board->addChild(icon, 1);
    icons_[static_cast<size_t>(i)] = icon;
  }
  engine::Label* label = itemframe::rowLabel(22, {size.width, 70}, engine::TextHAlignment::CENTER, "363636", {0, 5},
                                             "「" + fieldOf(result_, "NAME").asString() + "」をGETしました！");
  label->setVisible(false);
  board->addChild(label, 2);
  label_ = label;
  stop_ = popup::addButton(frame.content, Manager::getPathServerImage("image/shop/btn_stop.png"), {w / 2, h / 2 - kButtonDrop},
                           [this] { onStop(); });
  // Invisible until full speed is reached; a tap before that is ignored by the state check in
  // onStop().
  stop_->setOpacity(0);
  ok_ = popup::addButton(frame.content, Manager::getPathServerImage("image/shop/btn_ok2.png"), {w / 2, h / 2 - kButtonDrop},
                         [this] { onOk(); });
  ok_->setVisible(false);
  popup::scaleIn(frame.content);
}

bool NodeLimitBreakRoulette::tick() {
  if (++counter_ < interval) return false;
  counter_ = 0;
  return true;
}

void NodeLimitBreakRoulette::changeIcon() {
  shownIcon = (shownIcon + 1) % kIcons;
  for (int i = 0; i < kIcons; ++i) icons_[static_cast<size_t>(i)]->setVisible(i == shownIcon);
  Manager::playSE("se_btn_light", false);
}

void NodeLimitBreakRoulette::update(float) {
  switch (state) {
    case kFadeIn:
      // Rises by 5 a frame and is full after 51 of the 60 frames. The cap matters because 260
      // would wrap round in a uint8_t.
      icons_[0]->setOpacity(static_cast<uint8_t>(std::min(255, icons_[0]->getOpacity() + 5)));
      if (++counter_ == kFadeFrames) {
        state = kSpeedUp;
        interval = kFirstInterval;
        counter_ = 0;
      }
      return;
    case kSpeedUp:
      if (!tick()) return;
      changeIcon();
      // The interval falls from 36 by 3 per icon down to 9; after the tick at 9 the test 6 > 6
      // fails and full speed begins. That is 10 icon changes in 225 frames.
      if (interval - 3 > kFastInterval) {
        interval -= 3;
      } else {
        stop_->setOpacity(255);
        interval = kFastInterval;
        counter_ = 0;
        state = kFullSpeed;
      }
      return;
    case kFullSpeed:
      if (tick()) changeIcon();
      return;
    case kSlowDown:
      if (!tick()) return;
      changeIcon();
      // The log call also does the counting: without its increment slowSteps would stay 0 and the
      // wheel would not slow down.
      engine::log("count %d", ++slowSteps);
      if (slowSteps > kSlowFrom) ++interval;
      // The first 7 steps keep the interval at 6, then each adds one frame, so step 24 is the
      // first to reach 23. From there the wheel goes on until the result icon comes up, at most 7
      // steps later.
      if (interval >= kStopInterval && shownIcon == resultIcon) {
        counter_ = 0;
        state = kPause;
      }
      return;
    case kPause:
      if (++counter_ >= kPauseFrames) state = kResult;
      return;
    case kResult:
      // Set first so that the sound, label and burst happen once; later frames fall into the
      // default case.
      state = kDone;
      Manager::playSE("se_gacha_ur", false);
      ok_->setVisible(true);
      label_->setVisible(true);
      if (engine::Node* burst = ui::particleOnce(kResultParticle)) {
        burst->setPosition(visibleSize.width / 2, visibleSize.height / 2 - kIconDrop);
        addChild(burst, kTopZ);
      }
      return;
    default:
      return;
  }
}

void NodeLimitBreakRoulette::onStop() {
  // Accepts one tap: the state changes at once, so a second tap does nothing.
  if (state != kFullSpeed) return;
  Manager::playSE(Manager::kSeNegative, false);
  state = kSlowDown;
  stop_->setOpacity(127);
  ui::setButtonEnabled(stop_, false);
}

void NodeLimitBreakRoulette::onOk() {
  Manager::playSE(Manager::kSeNegative, false);
  // Takes away the popup's layer by its tag; this node itself is not removed here.
  removeChildByTag(kDimTag);
}
