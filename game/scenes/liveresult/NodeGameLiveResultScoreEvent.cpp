/*
 * Shows what an event live earned in two counts, first the items and then the event points, with a
 * pause at the rewards reached. EventPointsGainPanel holds the whole course, and the two classes
 * at the end supply through kind() the reward list, frame and item icon of their event. update
 * runs the steps in order; countPoints opens a popup when the next threshold is met, and
 * onRewardClosed either shows another one or restarts the point count. totalPoints, rewardIndex,
 * currentReward and nextRewardPoint tie these methods together and must change in step.
 */
#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {
// Used for the reward's icon and for its count label, which belong together.
constexpr engine::Vec2 kRewardIconAt{366, 64};
constexpr engine::Color4B kTitleInk{0x36, 0x36, 0x36, 255};
constexpr engine::Color4B kRewardTitleInk{54, 54, 54, 255};

int resultInt(const char* key) { return fieldOf(DataUser::getInstance()->liveResult, key).asInt(); }

}  // namespace

bool EventPointsGainPanel::init() {
  if (!BaseNode::init()) return false;
  // Fills the start values and rewards that setUpUi already shows and searches.
  initValues();
  setUpUi();
  scheduleUpdate();
  return true;
}

void EventPointsGainPanel::onEnter() {
  BaseNode::onEnter();
  setListener();
}

void EventPointsGainPanel::initValues() {
  Manager::initMeterSE();
  startItemCount = resultInt("startUserItemCount");
  startTotalPoint = resultInt("startTotalEventPoint");
  // The gains are the differences between the totals after and before the live. A total going from
  // 950 to 1050 gives a pointGain of 100.
  itemGain = resultInt("goalUserItemCount") - startItemCount;
  pointGain = resultInt("goalTotalEventPoint") - startTotalPoint;
  totalPoints = static_cast<float>(startTotalPoint);
  rewards = kind().rewards;
}

void EventPointsGainPanel::setUpUi() {
  engine::Node* base = resultparts::addBase(this);
  addMarks(base);
  engine::Node* frame = resultparts::addFrame(this, base, kind().frame);
  addFrameParts(frame);
  pointsGained_ = resultparts::countLabel(frame, "font_score", {150, 216});
  pointTotal_ = resultparts::totalLabel(frame, {210, 146});
  pointsToNext_ = resultparts::totalLabel(frame, {210, 92});
  rewardTitle_ = Manager::getCommonLbl(18);
  rewardTitle_->setDimensions(0, 49);
  rewardTitle_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  rewardTitle_->setTextColor(kTitleInk);
  rewardTitle_->setAdditionalKerning(-1);
  rewardTitle_->setAnchorPoint({0, 0});
  rewardTitle_->setPosition({66, 0});
  frame->addChild(rewardTitle_, 2);
  // One sprite serves for all rewards: setNextRewardInfo changes its texture and scale, or hides
  // it when no reward is left.
  rewardIcon_ = engine::Sprite::create();
  rewardIcon_->setPosition(kRewardIconAt);
  frame->addChild(rewardIcon_, 2);
  rewardCount_ = resultparts::addRewardCount(frame, kRewardIconAt);
  addSideParts(base);
  // Must come before setNextRewardInfo. It writes 0 as the distance to the next reward, and the
  // call after it replaces that with the real one.
  showCounts(0);
  setNextRewardInfo();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void EventPointsGainPanel::addMarks(engine::Node* base) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const FieldMap& result = DataUser::getInstance()->liveResult;
  // Each mark depends on its own flag, so a live can show both, one or neither.
  if (fieldOf(result, "isScoreEventItemGainUp").asBool()) {
    resultparts::addUpMark(this, base, "image/live/icon_up_fine.png", {w / 2 - 63, h - 149});
  }
  if (fieldOf(result, "isScoreEventPointGainUp").asBool()) {
    resultparts::addUpMark(this, base, "image/live/icon_up_cute.png", {w / 2 - 63, h - 307});
  }
}

void EventPointsGainPanel::addFrameParts(engine::Node* frame) {
  engine::Node* icon = resultparts::spriteOrEmpty(kind().itemIcon);
  icon->setPosition({208, 404});
  frame->addChild(icon);
  itemsGained_ = resultparts::countLabel(frame, "font_combo_result", {150, 374});
  itemTotal_ = resultparts::totalLabel(frame, {208, 302});
  itemTotal_->setString(Manager::getCommaFormat(startItemCount));
}

void EventPointsGainPanel::setListener() {
  resultparts::listenForTaps(this, [this] { onTouch(); }, true);
}

// Looks for the first reward whose POINT is above totalPoints; an equal one counts as reached. The
// rows need ascending POINT order for this to be the nearest one. With a total of 950 and rewards
// at 500, 1000 and 1020, it picks 1000 and shows 50 points to go.
void EventPointsGainPanel::setNextRewardInfo() {
  rewardIndex = -1;
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (fieldOf(rewards[i], "POINT").asFloat() > totalPoints) {
      rewardIndex = static_cast<int>(i);
      // Kept as the row the popup announces when its threshold is met.
      currentReward = rewards[i];
      break;
    }
  }
  if (rewardIndex < 0) {
    // 0 tells countPoints that there is no threshold to watch for.
    nextRewardPoint = 0;
    pointsToNext_->setString("0");
    rewardTitle_->setString("----");
    rewardIcon_->setVisible(false);
    resultparts::showRewardCount(rewardCount_, {});
    return;
  }
  nextRewardPoint = fieldOf(currentReward, "POINT").asInt();
  pointsToNext_->setString(Manager::getCommaFormat(static_cast<int>(static_cast<float>(nextRewardPoint) - totalPoints)));
  rewardTitle_->setString(fieldOf(currentReward, "TITLE").asString());
  const FieldMap image = DataMaster::getInstance()->getIconImagePath(
      fieldOf(currentReward, "ITEM_TYPE").asInt(), fieldOf(currentReward, "ITEM_ID").asInt(), resultparts::kRewardIconSize,
      fieldOf(currentReward, "IMG").asString());
  rewardIcon_->setTexture(fieldOf(image, "itemFileName").asString());
  rewardIcon_->setScale(fieldOf(image, "scale").asFloat());
  rewardIcon_->setVisible(true);
  resultparts::showRewardCount(rewardCount_, currentReward);
}

void EventPointsGainPanel::showCounts(int remaining) {
  pointsGained_->setString(Manager::getCommaFormat(static_cast<int>(shownPoints)));
  pointTotal_->setString(Manager::getCommaFormat(static_cast<int>(totalPoints)));
  // A negative value leaves the distance label as it is.
  if (remaining >= 0) pointsToNext_->setString(Manager::getCommaFormat(remaining));
}

// Runs one step per frame. Steps without a case, such as kRewardPopup and kDone, do nothing here
// and wait for a tap or for the popup's button.
void EventPointsGainPanel::update(float) {
  switch (step) {
    case kFirstPause:
      if (++frameCounter < kPauseFrames) return;
      frameCounter = 0;
      step = kStart;
      break;
    case kStart:
      // Without items both the item count and the pause after it are left out.
      if (itemGain < 1) {
        engine::log("アイテム獲得なしだから、スキップ---------");
        step = kPointsStart;
        return;
      }
      // Whole items per frame, so that the gain takes about kCountFrames frames. A gain below
      // kCountFrames rounds down to 0 and is raised to 1, or the count would never move.
      itemStep = std::max(std::floor(static_cast<float>(itemGain) / kCountFrames), 1.0f);
      Manager::playMeterSE("se_meter_up");
      step = kItemsCounting;
      break;
    case kItemsCounting: countItems(); break;
    case kItemsPause:
      if (++frameCounter < kPauseFrames) return;
      step = kPointsStart;
      break;
    case kPointsStart:
      // Worked out anew after each popup from the whole pointGain, so the speed is the same before
      // and after a pause.
      pointStep = std::max(std::floor(static_cast<float>(pointGain) / kCountFrames), 1.0f);
      Manager::playMeterSE("se_meter_up");
      step = kPointsCounting;
      break;
    case kPointsCounting: countPoints(); break;
    default: break;
  }
}

void EventPointsGainPanel::countItems() {
  if (shownItems < static_cast<float>(itemGain)) shownItems += itemStep;
  if (shownItems >= static_cast<float>(itemGain)) {
    // The last step can go past the gain, so the value is cut back before it is shown.
    shownItems = static_cast<float>(itemGain);
    frameCounter = 0;
    step = kItemsPause;
    Manager::stopMeterSE();
  }
  // The item labels are made in addFrameParts. The step change above still happens without them,
  // so the panel goes on to the points.
  if (!itemsGained_) return;
  itemsGained_->setString(Manager::getCommaFormat(static_cast<int>(shownItems)));
  itemTotal_->setString(Manager::getCommaFormat(startItemCount + static_cast<int>(shownItems)));
}

// Adds one step of points and checks the next reward before the end of the count. With a start of
// 950, a gain of 100 and a reward at 1000, the popup comes once shownPoints reaches 50, and the
// other 50 follow after it is closed.
void EventPointsGainPanel::countPoints() {
  if (shownPoints < static_cast<float>(pointGain)) shownPoints = std::min(shownPoints + pointStep, static_cast<float>(pointGain));
  int remaining = static_cast<int>(static_cast<float>(nextRewardPoint) - (static_cast<float>(startTotalPoint) + shownPoints));
  // The first test matters when no reward is left: the distance then counts from 0 and is not
  // above it, which would look like a reached threshold.
  if (nextRewardPoint >= 1 && remaining <= 0) {
    remaining = 0;
    frameCounter = 0;
    // Stops the count, since update has no case for this step.
    step = kRewardPopup;
    totalPoints = static_cast<float>(startTotalPoint) + shownPoints;
    showGainItemPop();
    Manager::stopMeterSE();
  } else {
    remaining = std::max(remaining, 0);
    // A gain of 0 ends here on the first call. A reward met by the last points takes the branch
    // above first, and the end is found after its popup.
    if (shownPoints >= static_cast<float>(pointGain)) {
      frameCounter = 0;
      step = kDone;
      Manager::stopMeterSE();
    }
  }
  totalPoints = static_cast<float>(startTotalPoint) + shownPoints;
  showCounts(remaining);
}

void EventPointsGainPanel::showGainItemPop() {
  Manager::playSE("se_rank_up", false);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // Opened under kPopupTag, by which onRewardClosed removes it.
  const popup::Frame frame = popup::open(this, kPopupTag);
  engine::Node* picture = resultparts::spriteOrEmpty("image/event/popup_get.png");
  picture->setPosition({w / 2, h / 2});
  frame.content->addChild(picture);
  resultparts::addReachedLine(picture, fieldOf(currentReward, "POINT").asInt());
  // The popup also works without an icon, so a null result only leaves the picture out.
  if (engine::Sprite* icon = DataMaster::getInstance()->getIconSprite(
          fieldOf(currentReward, "ITEM_TYPE").asInt(), fieldOf(currentReward, "ITEM_ID").asInt(), resultparts::kRewardIconSize,
          fieldOf(currentReward, "IMG").asString())) {
    icon->setPosition({picture->getContentSize().width / 2, 104});
    picture->addChild(icon, 1);
  }
  engine::Label* title = Manager::getCommonLbl(19);
  title->setDimensions(picture->getContentSize().width, 30);
  title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  title->setAnchorPoint({0, 0});
  title->setTextColor(kRewardTitleInk);
  title->setString(fieldOf(currentReward, "TITLE").asString());
  title->setPosition({0, 24});
  picture->addChild(title, 1);
  popup::addButton(frame.content, "image/system/btn_ok.png", {w / 2, h / 2 - 180}, [this] { onRewardClosed(); });
  popup::scaleIn(frame.content);
}

void EventPointsGainPanel::onRewardClosed() {
  Manager::playSE(Manager::kSeNegative, false);
  // The closed popup goes first, because checkGainRewards may open the next one under the same
  // tag.
  removeChildByTag(kPopupTag);
  if (checkGainRewards()) return;
  // Reached only when no passed reward is left to announce, so the panel now shows the next one
  // ahead.
  setNextRewardInfo();
  frameCounter = 0;
  // shownPoints is kept, so the count goes on from where it stopped, with the meter sound started
  // again.
  step = kPointsStart;
}

// Opens the popup for the next later row the total has already reached, and returns false if there
// is none. Only one opens per call. If a tap takes the total from 950 to 1050 past rewards at 1000
// and 1020, the first popup is for 1000 and this call adds the one for 1020.
bool EventPointsGainPanel::checkGainRewards() {
  for (size_t i = static_cast<size_t>(rewardIndex + 1); i < rewards.size(); ++i) {
    if (fieldOf(rewards[i], "POINT").asFloat() <= totalPoints) {
      rewardIndex = static_cast<int>(i);
      currentReward = rewards[i];
      showGainItemPop();
      return true;
    }
  }
  return false;
}

void EventPointsGainPanel::onTouch() {
  if (step == kItemsCounting && shownItems < static_cast<float>(itemGain)) {
    Manager::playSE(Manager::kSePositive, false);
    // Only the counter jumps. The next countItems sees the full amount, updates the labels and
    // moves to the pause; the points below work alike, so their rewards are still checked.
    shownItems = static_cast<float>(itemGain);
  } else if (step == kPointsCounting && shownPoints < static_cast<float>(pointGain)) {
    Manager::playSE(Manager::kSePositive, false);
    shownPoints = static_cast<float>(pointGain);
  } else if (step == kDone) {
    onDoneTap();
  }
}

void EventPointsGainPanel::onDoneTap() {
  // Set before leaving, so that another tap no longer finds kDone.
  step = kLeaving;
  resultparts::leaveForLove(this);
}

void EventPointsGainPanel::eventFromView(std::string name, engine::Ref*) {
  // Passes on only the exit; other names end here.
  if (name == "gotoResultLove") parentScene->eventFromView(name, this);
}

NodeGameLiveResultScoreEvent* NodeGameLiveResultScoreEvent::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultScoreEvent>(scene);
}

// Uses the running event's id for both the personal rewards and the folder of the item icon.
EventPointsGainPanel::Kind NodeGameLiveResultScoreEvent::kind() const {
  const int eventId = DataUser::getInstance()->eventId;
  return {DataMaster::getInstance()->getScoreEventRewardPersonal(eventId), "image/live/frame_score_event.png",
          engine::formatText("image/event/score/%d/icon_score_event_item_small.png", eventId)};
}

NodeGameLiveResultTeamScoreEvent* NodeGameLiveResultTeamScoreEvent::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultTeamScoreEvent>(scene);
}

// Differs from the score event in its reward list and icon folder; the frame picture is the same,
// so a change to that picture shows in both panels.
EventPointsGainPanel::Kind NodeGameLiveResultTeamScoreEvent::kind() const {
  const int eventId = DataUser::getInstance()->eventId;
  return {DataMaster::getInstance()->getTeamScoreEventRewardPersonal(eventId), "image/live/frame_score_event.png",
          engine::formatText("image/event/team_score/%d/icon_score_event_item_small.png", eventId)};
}
