/*
 * Counts the event points of a PvP live up into the event total and pauses at the personal rewards
 * reached on the way. init reads the live result and the reward rows, builds the panel and
 * schedules update, which drives the state frame by frame: a wait, kStarting to work out the step,
 * then kCounting. countStep switches to kPopup when the total meets nextThreshold, and onPopupOk
 * leads back to kStarting once no reached reward is left to announce. The methods share total,
 * gained, rewardIndex and nextThreshold, and they rely on reward rows in ascending POINT order.
 */
#include "scenes/liveresult/NodeGameLiveResultPvpGain.h"

#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {

// Anchors the label at its lower left corner, so the positions used in setUpUi name the corner of
// the box and not the middle of the text.
engine::Label* boxed(engine::Label* label, float width, float height, engine::TextHAlignment align) {
  label->setDimensions(width, height);
  label->setAlignment(align, engine::TextVAlignment::CENTER);
  label->setAnchorPoint({0, 0});
  return label;
}

// Shared by the reward's icon and its count label, which have to stay together.
constexpr engine::Vec2 kRewardIconAt{366, 162};

engine::Label* headingLabel(const std::string& text) {
  engine::Label* label = boxed(Manager::getCommonLbl2(24), 420, 60, engine::TextHAlignment::CENTER);
  label->enableOutline(Manager::hexToColor("404040", 255), 2);
  label->setAdditionalKerning(-1);
  label->setString(text);
  return label;
}

}  // namespace

NodeGameLiveResultPvpGain* NodeGameLiveResultPvpGain::createWithParent(Base* scene) {
  return createForScene<NodeGameLiveResultPvpGain>(scene);
}

bool NodeGameLiveResultPvpGain::init() {
  if (!BaseNode::init()) return false;
  getSize();
  Manager::initMeterSE();
  const FieldMap& result = DataUser::getInstance()->liveResult;
  bonus = fieldOf(result, "pvpOrderKeisu").asInt();
  coins = static_cast<int>(fieldOf(result, "pvpGainCoin").asFloat());
  start = fieldOf(result, "startTotalEventPoint").asInt();
  goal = fieldOf(result, "goalTotalEventPoint").asInt();
  gain = goal - start;
  // total and rewards must be filled before setUpUi, because setNextRewardInfo runs inside it and
  // compares the two.
  total = static_cast<float>(start);
  rewards = DataMaster::getInstance()->getPvpEventRewardPersonal(DataUser::getInstance()->eventId);
  setUpUi();
  scheduleUpdate();
  return true;
}

// A tap while counting shows the whole gain at once; once counted, it moves on.
void NodeGameLiveResultPvpGain::onTouch() {
  if (isAnimating) return;
  // During the opening wait and while a popup is open neither branch matches, so a tap does
  // nothing.
  if (state == kCounting && gained < static_cast<float>(gain)) {
    Manager::playSE(Manager::kSePositive, false);
    // Only gained jumps here. The next countStep still compares the total with the threshold, so a
    // reward passed by the jump is announced all the same.
    gained = static_cast<float>(gain);
  } else if (state == kDone) {
    Manager::playSE(Manager::kSePositive, false);
    // Leaving kDone first keeps a second tap from starting the exit again.
    state = kLeaving;
    hideNodes("gotoResultScore");
  }
}

void NodeGameLiveResultPvpGain::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::tappedPanelLayer(*this, [this] { onTouch(); });
  pvpui::placed(layer, pvpui::picture("image/live/txt_touch.png"), {w - 120, h / 2 - 286});
  frame = pvpui::placed(layer, pvpui::picture("image/live/frame_battle.png"), {w / 2 - 247, h / 2 - 35}, 2);
  slideLeftNodes.push_back(frame);
  engine::Label* place = boxed(Manager::getBMLbl("font_lvupevent_bonus"), 300, 70, engine::TextHAlignment::RIGHT);
  place->setAdditionalKerning(-1);
  place->setString("+" + std::to_string(bonus));
  pvpui::placed(frame, place, {60, 403}, 2);
  gainedLabel = boxed(Manager::getBMLbl("font_score"), 300, 60, engine::TextHAlignment::RIGHT);
  gainedLabel->setString("0");
  pvpui::placed(frame, gainedLabel, {150, 314}, 2);
  totalLabel = headingLabel(Manager::getCommaFormat(start));
  pvpui::placed(frame, totalLabel, {210, 244}, 2);
  restLabel = headingLabel("0");
  pvpui::placed(frame, restLabel, {210, 190}, 2);
  rewardLabel = pvpui::label("----", 18, "363636", engine::TextHAlignment::CENTER, {300, 49});
  rewardLabel->setAnchorPoint({0, 0});
  pvpui::placed(frame, rewardLabel, {66, 98}, 2);
  rewardCount = resultparts::addRewardCount(frame, kRewardIconAt);
  pvpui::placed(frame, headingLabel(Manager::getCommaFormat(coins)), {206, 7}, 2);
  // Needs the frame, both labels and the reward count made above. The slide calls after it need
  // the frame already entered in slideLeftNodes.
  setNextRewardInfo();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Finds the first reward still out of reach and shows its name, icon and distance. A threshold
// equal to the total counts as reached. With a total of 600 and rewards at 200, 400 and 1000,
// rewardIndex becomes 2, nextThreshold 1000 and the distance 400.
void NodeGameLiveResultPvpGain::setNextRewardInfo() {
  rewardIndex = -1;
  nextThreshold = 0;
  if (rewardIcon) rewardIcon->removeFromParent();
  // Cleared at once, since the loop may find no further reward and the pointer would then outlive
  // the removed icon.
  rewardIcon = nullptr;
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (fieldOf(rewards[i], "POINT").asInt() <= static_cast<int>(total)) continue;
    rewardIndex = static_cast<int>(i);
    nextThreshold = fieldOf(rewards[i], "POINT").asInt();
    rewardLabel->setString(fieldOf(rewards[i], "TITLE").asString());
    restLabel->setString(Manager::getCommaFormat(nextThreshold - static_cast<int>(total)));
    rewardIcon = DataMaster::getInstance()->getIconSprite(fieldOf(rewards[i], "ITEM_TYPE").asInt(),
                                                          fieldOf(rewards[i], "ITEM_ID").asInt(), resultparts::kRewardIconSize,
                                                          fieldOf(rewards[i], "IMG").asString());
    if (rewardIcon) pvpui::placed(frame, rewardIcon, kRewardIconAt, 2);
    resultparts::showRewardCount(rewardCount, rewards[i]);
    return;
  }
  // With no reward left nextThreshold stays 0, which countStep takes as nothing more to announce.
  rewardLabel->setString("----");
  resultparts::showRewardCount(rewardCount, {});
  restLabel->setString("0");
}

// Announces one more reward that the same jump of the total has passed, and returns whether it
// opened a popup. rewardIndex holds the last announced row, so each call goes on from the one
// after it. The search ends at the first row above the total.
bool NodeGameLiveResultPvpGain::checkGainRewards() {
  for (size_t i = static_cast<size_t>(rewardIndex + 1); i < rewards.size(); ++i) {
    if (fieldOf(rewards[i], "POINT").asInt() > static_cast<int>(total)) return false;
    rewardIndex = static_cast<int>(i);
    showGainItemPop();
    return true;
  }
  return false;
}

void NodeGameLiveResultPvpGain::showGainItemPop() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const FieldMap& row = rewards[static_cast<size_t>(rewardIndex)];
  Manager::playSE("se_rank_up", false);
  engine::Node* dim = engine::LayerColor::create({30, 30, 30, 170}, w, h);
  // onPopupOk finds the popup again by this tag.
  dim->setTag(kPopupTag);
  addChild(dim, 999999999);
  popup::addTouchBarrier(dim);
  engine::Node* content = pvpui::placed(dim, engine::Node::create(), {0, 0});
  engine::Node* picture = pvpui::placed(content, pvpui::picture("image/event/popup_get.png"), {w / 2, h / 2});
  const engine::Size size = picture->getContentSize();
  resultparts::addReachedLine(picture, fieldOf(row, "POINT").asInt());
  if (engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(), 80,
                                                                   fieldOf(row, "IMG").asString())) {
    pvpui::placed(picture, icon, {size.width / 2, 104});
  }
  engine::Label* title = pvpui::label(fieldOf(row, "TITLE").asString(), 19, "363636", engine::TextHAlignment::CENTER, {size.width, 30});
  title->setAnchorPoint({0, 0.5f});
  pvpui::placed(picture, title, {0, 24});
  pvpui::placed(content, ui::imageButton(Manager::getPathServerImage("image/system/btn_ok.png"), [this](engine::Ref*) { onPopupOk(); }, 200),
                {w / 2, h / 2 - 180}, 2);
  popup::scaleIn(content);
}

void NodeGameLiveResultPvpGain::onPopupOk() {
  Manager::playSE(Manager::kSeNegative, false);
  if (engine::Node* dim = getChildByTag(kPopupTag)) dim->removeFromParent();
  // The old popup is removed before this call, because a following one carries the same tag. If a
  // tap took the total from 100 to 600 past rewards at 200 and 400, the popup for 400 opens here
  // after the one for 200.
  if (checkGainRewards()) return;
  setNextRewardInfo();
  counter = 0;
  // Goes back through kStarting to restart the meter sound. gained is kept, so the count resumes
  // where it paused, or ends on its next step if the gain is already reached.
  state = kStarting;
}

void NodeGameLiveResultPvpGain::showCounts(int rest) {
  gainedLabel->setString(Manager::getCommaFormat(static_cast<int>(gained)));
  totalLabel->setString(Manager::getCommaFormat(static_cast<int>(total)));
  // Without a next reward the distance is negative, and it is shown as 0.
  restLabel->setString(Manager::getCommaFormat(std::max(0, rest)));
}

// Advances the count by one frame. With start 100, a step of 8 and a threshold of 200, gained 96
// leaves 4 points to go, and the next frame's 104 gives -4 and opens the popup at a total of 204.
void NodeGameLiveResultPvpGain::countStep() {
  if (gained < static_cast<float>(gain)) {
    gained = std::min(static_cast<float>(gain), gained + step);
  }
  const int rest = nextThreshold - (start + static_cast<int>(gained));
  total = static_cast<float>(start) + gained;
  // Tested before the end of the count, so a reward met by the very last points is announced
  // before the state can become kDone.
  if (nextThreshold > 0 && rest <= 0) {
    counter = 0;
    state = kPopup;
    showCounts(0);
    showGainItemPop();
    Manager::stopMeterSE();
    return;
  }
  // A gain of 0 ends here on the first step, as gained starts at 0.
  if (gained >= static_cast<float>(gain)) {
    counter = 0;
    state = kDone;
    Manager::stopMeterSE();
  }
  showCounts(rest);
}

void NodeGameLiveResultPvpGain::update(float) {
  if (state == kWaiting) {
    if (++counter < kWaitFrames) return;
    counter = 0;
    state = kStarting;
  } else if (state == kStarting) {
    // Whole points per frame, at least 1 so that a small gain still moves. A gain of 500 gives 8
    // and takes 63 frames, while a gain of 30 rounds down to 0 and is raised to 1.
    step = std::max(1.0f, std::floor(static_cast<float>(gain) / kCountFrames));
    Manager::playMeterSE("se_meter_up");
    counter = 0;
    state = kCounting;
  } else if (state == kCounting) {
    countStep();
  }
}

void NodeGameLiveResultPvpGain::eventFromView(std::string name, engine::Ref*) {
  // Other names, such as the onEndShowNodes given to showNodes, stop here.
  if (name == "gotoResultScore") parentScene->eventFromView(name, this);
}
