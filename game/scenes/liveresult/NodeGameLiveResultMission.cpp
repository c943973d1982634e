/*
 * Runs the panel as a small state machine held in step. setUpUi builds the title and the mission
 * list, then update polls the list's clearAnimCount each frame until it is no longer positive. At
 * that point, or on an earlier tap, the reward popup opens and step becomes kDone, after which the
 * next tap starts the exit. The popup is built from the user's liveMissionRewards when it opens,
 * so that list has to be filled by then.
 */
#include "scenes/liveresult/NodeGameLiveResultMission.h"

#include <algorithm>
#include <map>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonMissionList.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {
constexpr float kListWidth = 430;
constexpr float kViewHeight = 210;
constexpr float kLineHeight = 46;
constexpr engine::Color4B kInk{54, 54, 54, 255};
// The currencies the popup totals, by the reward's user-status item.
constexpr int kCoins = 1;
constexpr int kJewels = 2;
// Has no total of its own: rewardLines adds it to kJewels.
constexpr int kPaidJewels = 3;
constexpr int kFriendPoints = 6;
constexpr int kStoryPoints = 7;

// The anchor is the lower left corner, so positions given to these labels mean that corner.
// rewardLines passes a box width of 0 for the row texts and reads the count's width back from the
// label after the string is set.
engine::Label* inkLabel(const std::string& text, engine::TextHAlignment alignment, engine::Size box) {
  engine::Label* label = Manager::getCommonLbl(20);
  label->setDimensions(box.width, box.height);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setAnchorPoint({0, 0});
  label->setTextColor(kInk);
  label->setString(text);
  return label;
}

// The title's entrance and exit: a 0.1 s fade while it rises 30.
engine::FiniteTimeAction* titleMove(bool in) {
  // FadeIn and FadeOut pointers have no common type for the conditional operator, so one arm is
  // cast to the base and the other converts to it.
  engine::FiniteTimeAction* fade = in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(0.1f))
                                      : engine::FadeOut::create(0.1f);
  // MoveBy is relative, so the two runs add up: the title placed at h/2 + 234 settles at h/2 + 264
  // and leaves towards h/2 + 294.
  return engine::Spawn::create(fade, engine::MoveBy::create(0.1f, {0, 30}));
}
}  // namespace

NodeGameLiveResultMission* NodeGameLiveResultMission::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultMission>(scene);
}

bool NodeGameLiveResultMission::init() {
  if (!BaseNode::init()) return false;
  // Must come before updates start, since update reads list_ without a null check.
  setUpUi();
  scheduleUpdate();
  return true;
}

void NodeGameLiveResultMission::onEnter() {
  BaseNode::onEnter();
  setListener();
}

void NodeGameLiveResultMission::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  engine::Node* base = resultparts::addBase(this);
  title_ = resultparts::spriteOrEmpty("image/live/txt_mission.png");
  title_->setPosition({w / 2, h / 2 + 234});
  title_->setOpacity(0);
  base->addChild(title_, 2);
  title_->runAction(titleMove(true));
  list_ = NodeCommonMissionList::createWithParams(
      parentScene, {{"musicId", user->selectedMusicId},
                    {"difficulty", user->selectedDifficulty},
                    {"mode", 1},
                    {"msgUpdateHighScore", !fieldOf(user->liveResult, "toUpdateHighScore").asBool()},
                    {"updateHighScoreType", user->pvpRoomType}});
  list_->setPosition({w / 2, h / 2 - 20});
  base->addChild(list_, 2);
  // The title is not registered here because it moves by its own action; onTouch therefore has to
  // run its exit beside hideNodes.
  slideLeftNodes.push_back(list_);
  setOutPosition();
  // eventFromView has no branch for this name, so the end of the entrance changes nothing; the
  // popup is timed by clearAnimCount alone.
  showNodes("onEndShowNodes");
}

void NodeGameLiveResultMission::setListener() {
  resultparts::listenForTaps(this, [this] { onTouch(); }, false);
}

// If the list has nothing to stamp, the popup opens on the first frame. Setting kDone makes later
// frames return at once.
void NodeGameLiveResultMission::update(float) {
  if (step != kStamping || list_->clearAnimCount > 0) return;
  if (!rewardsPopupShown) showRewardsPopup();
  step = kDone;
}

void NodeGameLiveResultMission::onTouch() {
  if (step == kStamping) {
    // A tap during the stamping skips the wait but does not leave; that takes a second tap. The
    // flag also covers a popup already opened through the public showRewardsPopup.
    if (!rewardsPopupShown) showRewardsPopup();
    step = kDone;
  } else if (step == kDone) {
    Manager::playSE(Manager::kSePositive, false);
    // Set before the exit starts, so further taps match neither branch and hideNodes is not called
    // twice.
    step = kLeaving;
    hideNodes("gotoTop");
    title_->runAction(titleMove(false));
  }
}

// Returns the scrolling rows for the caller to attach, and as a side effect adds the four totals
// to the node passed in. With no rewards the rows are empty and the totals are formatted from 0.
engine::Node* NodeGameLiveResultMission::rewardLines(engine::Node* totals) {
  const FieldMapList& rewards = DataUser::getInstance()->liveMissionRewards;
  // At least the view's height, so a short list still begins at the top: 3 rewards need 138 but
  // get 210, which puts the first row at y 164; 5 rewards get 230 and the last row lands at 0.
  const float height = std::max(kViewHeight, kLineHeight * static_cast<float>(rewards.size()));
  engine::Node* lines = engine::Node::create();
  lines->setContentSize({kListWidth, height});
  std::map<int, int> sums;
  for (size_t i = 0; i < rewards.size(); ++i) {
    const FieldMap& reward = rewards[i];
    const float y = height - kLineHeight * static_cast<float>(i) - kLineHeight;
    lines->addChild(inkLabel(fieldOf(reward, "title").asString(), engine::TextHAlignment::LEFT, {0, 30}));
    lines->getChildren().back()->setPosition({0, y});
    const int itemId = fieldOf(reward, "itemId").asInt();
    const int count = fieldOf(reward, "itemCount").asInt();
    engine::Label* number = inkLabel(Manager::getCommaFormat(count), engine::TextHAlignment::RIGHT, {0, 30});
    // The count's right edge stays 50 from the list's right edge however many digits it has. A
    // count 40 wide starts at x 340, and its icon sits 30 to the left of that, at 310.
    const float width = number->getContentSize().width;
    number->setPosition({kListWidth - width - 50, y});
    lines->addChild(number);
    if (engine::Node* icon = ui::sprite(DataMaster::getInstance()->getRewadIconFile(itemId))) {
      icon->setPosition({kListWidth - width - 80, y + 20});
      lines->addChild(icon);
    }
    // 50 jewels and 10 paid jewels make 60 in the jewel place. Items outside the four places are
    // summed too, but appear just in their own row.
    sums[itemId == kPaidJewels ? kJewels : itemId] += count;
  }
  const struct {
    int item;
    engine::Vec2 at;
  } places[] = {{kJewels, {50, 80}}, {kCoins, {270, 80}}, {kFriendPoints, {50, 35}}, {kStoryPoints, {270, 35}}};
  for (const auto& place : places) {
    engine::Label* total = inkLabel(Manager::getCommaFormat(sums[place.item]), engine::TextHAlignment::RIGHT, {200, 30});
    total->setPosition(place.at);
    totals->addChild(total);
  }
  return lines;
}

void NodeGameLiveResultMission::showRewardsPopup() {
  rewardsPopupShown = true;
  Manager::playSE(Manager::kSePositive, false);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const popup::Frame frame = popup::open(this, kPopupTag);
  engine::Node* picture = resultparts::spriteOrEmpty("image/live/popup_mission_clear_.png");
  picture->setPosition({w / 2, h / 2});
  frame.content->addChild(picture);
  // The picture receives the totals, so they stay fixed while the rows scroll.
  engine::Node* lines = rewardLines(picture);
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setClippingEnabled(true);
  view->setAnchorPoint({0, 0});
  view->setContentSize({kListWidth, kViewHeight});
  view->setInnerContainerSize(lines->getContentSize());
  view->getInnerContainer()->addChild(lines);
  // Needs the view and inner sizes set above, as they decide where the top is.
  view->jumpToTop();
  // The view spans w/2 - 195 to w/2 + 235, but the counts end 50 before its right edge, at w/2 +
  // 185.
  view->setPosition({w / 2 - 195, h / 2 - 70});
  frame.content->addChild(view, 1, 400);
  popup::addButton(frame.content, "image/system/btn_ok.png", {w / 2, h / 2 - 280}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kPopupTag);
  });
  popup::scaleIn(frame.content);
}

void NodeGameLiveResultMission::eventFromView(std::string name, engine::Ref*) {
  if (name == "gotoTop") parentScene->eventFromView("gotoTop", this);
}
