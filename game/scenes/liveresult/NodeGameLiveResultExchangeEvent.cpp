/*
 * Counts the event points of a live up from zero while the event total rises with them. init reads
 * the start and goal totals, and update then walks through step: a pause of 30 frames, one frame
 * of setup, the count, and a finished state that waits for a tap. Taps and update share step and
 * shownPoints, so a tap during the count only moves the number and leaves the closing work to
 * update.
 */
#include "scenes/liveresult/NodeGameLiveResultExchangeEvent.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "widgets/liveresult/ResultPanelParts.h"

NodeGameLiveResultExchangeEvent* NodeGameLiveResultExchangeEvent::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultExchangeEvent>(scene);
}

bool NodeGameLiveResultExchangeEvent::init() {
  if (!BaseNode::init()) return false;
  Manager::initMeterSE();
  const FieldMap& result = DataUser::getInstance()->liveResult;
  startTotalPoint = fieldOf(result, "startTotalEventPoint").asInt();
  // The gain is derived from the two totals: a start of 1200 and a goal of 1500 give 300.
  pointGain = fieldOf(result, "goalTotalEventPoint").asInt() - startTotalPoint;
  totalPoints = static_cast<float>(startTotalPoint);
  setUpUi();
  scheduleUpdate();
  return true;
}

void NodeGameLiveResultExchangeEvent::onEnter() {
  BaseNode::onEnter();
  resultparts::listenForTaps(this, [this] { onTouch(); }, true);
}

void NodeGameLiveResultExchangeEvent::setUpUi() {
  engine::Node* base = resultparts::addBase(this);
  if (fieldOf(DataUser::getInstance()->liveResult, "isExchangePointItemGainUp").asBool()) {
    resultparts::addUpMark(this, base, "image/live/icon_up_cute.png", {visibleSize.width / 2 - 63, visibleSize.height - 149});
  }
  engine::Node* frame = resultparts::addFrame(this, base, "image/event/frame_exchange_event.png");
  pointsGained_ = resultparts::countLabel(frame, "font_score", {182, 410});
  pointTotal_ = resultparts::totalLabel(frame, {248, 338});
  showCounts();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLiveResultExchangeEvent::showCounts() {
  pointsGained_->setString(Manager::getCommaFormat(static_cast<int>(shownPoints)));
  pointTotal_->setString(Manager::getCommaFormat(static_cast<int>(totalPoints)));
}

void NodeGameLiveResultExchangeEvent::update(float) {
  if (step == kFirstPause) {
    if (++frameCounter < kPauseFrames) return;
    frameCounter = 0;
    step = kStart;
  } else if (step == kStart) {
    // Whole points per frame, at least 1. A gain of 300 gives 5 and takes 60 frames; a gain of 40
    // would round down to 0 and never finish, so it counts by 1 for 40 frames.
    pointStep = std::max(std::floor(static_cast<float>(pointGain) / kCountFrames), 1.0f);
    Manager::playMeterSE("se_meter_up");
    frameCounter = 0;
    step = kCounting;
  } else if (step == kCounting) {
    if (shownPoints < static_cast<float>(pointGain)) shownPoints = std::min(shownPoints + pointStep, static_cast<float>(pointGain));
    // Checked apart from the increase above, so a gain of 0 or a count completed by a tap also
    // ends here and stops the meter sound.
    if (shownPoints >= static_cast<float>(pointGain)) {
      frameCounter = 0;
      step = kDone;
      Manager::stopMeterSE();
    }
    totalPoints = static_cast<float>(startTotalPoint) + shownPoints;
    showCounts();
  }
}

void NodeGameLiveResultExchangeEvent::onTouch() {
  if (step == kCounting && shownPoints < static_cast<float>(pointGain)) {
    Manager::playSE(Manager::kSePositive, false);
    shownPoints = static_cast<float>(pointGain);
  } else if (step == kDone) {
    // Set before leaving, so a second tap matches neither branch and cannot start the exit twice.
    step = kLeaving;
    resultparts::leaveForLove(this);
  }
}

void NodeGameLiveResultExchangeEvent::eventFromView(std::string name, engine::Ref*) {
  if (name == "gotoResultLove") parentScene->eventFromView(name, this);
}
