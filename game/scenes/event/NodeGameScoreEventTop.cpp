/*
 * Shows a score event's top screen: the total of all players, the player's own boards, the story
 * button and the ways to the rankings, rewards, rules and play. initValues() gathers everything
 * first, from the master data, the server's summary and the user's data, and the building methods
 * then read the members it filled. The phase decides much of it: a running event checks the login
 * bonus, a tallying one hides numbers and disables buttons, and one in its results phase settles
 * the rewards. After that, step() swaps the two personal boards, and button names come back
 * through eventFromView().
 */
#include "scenes/event/NodeGameScoreEventTop.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace {

constexpr int kHomeScene = 0;
constexpr int kLiveSelectScene = 10;
constexpr int kEventStoryScene = 44;
constexpr int kPresentScene = 200;
constexpr int kEventMusicLive = 2;
constexpr int kStoryItemType = 7;
constexpr int kBigTotal = 99999999;
constexpr float kSwitchSeconds = 0.1f;
constexpr float kBlinkSeconds = 1;
constexpr int kButtonZ = 2;

// Reads a field as a number, for the many master and server rows used below.
int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeGameScoreEventTop* NodeGameScoreEventTop::createWithParent(Base* scene) {
  return createForScene<NodeGameScoreEventTop>(scene);
}

void NodeGameScoreEventTop::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  // initValues() may have sent the player home without setting phase, and then the screen must not
  // be built from values that were never read.
  if (phase == 999) return;
  setUpUi();
  // Told after the screen is built, so the results open over a finished top screen.
  if (isResult) parentScene->eventFromView("toShowResult", nullptr);
  schedule([this](float) { step(); }, 0, "boards");
}

// The order matters: readEvent() supplies the reward rows and readSummary() the points, and the
// next rewards are worked out from both. phase is assigned after the two exits to the home scene,
// so it keeps its earlier value when either is taken.
void NodeGameScoreEventTop::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  if (user->eventId == 0) return Manager::gotoScene(kHomeScene);
  boardCountdown = 0;
  boardIndex = 0;
  boards.clear();
  eventRow = master->getEvent(user->eventListId);
  readEvent();
  const int now = eventrules::phaseOf(eventRow, usertime::now());
  if (now == eventrules::kOutside) return Manager::gotoScene(kHomeScene);
  phase = now;
  readSummary();
  nextReward = eventrules::nextReward(personalRewards, points);
  // The distance still to go: with 3,200 points and the next reward at 5,000 it is 1,800. Zero
  // means no reward is left, and the boards and onNextReward() rely on that.
  pointsToNextReward = nextReward.empty() ? 0 : intOf(nextReward, "POINT") - points;
  // The same search limited to story items, so the next story may lie further away than the next
  // reward.
  const FieldMap nextStory = eventrules::nextReward(personalRewards, points, kStoryItemType);
  pointsToNextStory = nextStory.empty() ? 0 : intOf(nextStory, "POINT") - points;
  eventItemCount = intOf(user->userScoreEventItem_get(intOf(scoreEvent, "SCORE_EVENT_ITEM_ID")), "ITEM_NUM");
  isLoginBonus = false;
  isResult = false;
  // The login check belongs to a running event and settling to the results phase, so at most one
  // of the two flags is set in a visit.
  if (phase == eventrules::kRunning) {
    loginCheck = checkLogin();
    isLoginBonus = fieldOf(loginCheck, "is_new").asBool();
  }
  if (phase == eventrules::kResults) settle();
}

void NodeGameScoreEventTop::readEvent() {
  DataMaster* master = DataMaster::getInstance();
  // The score event's rows are found by eventId, while the general event row in initValues() is
  // found by eventListId. The two ids aren't interchangeable.
  const int eventId = DataUser::getInstance()->eventId;
  scoreEvent = master->getScoreEvent(eventId);
  personalRewards = master->getScoreEventRewardPersonal(eventId);
}

void NodeGameScoreEventTop::readSummary() {
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  points = intOf(summary, "totaleventpoint");
  highScore = intOf(summary, "highscore");
  allPoints = intOf(summary, "totalusereventpoint");
  pointRank = intOf(summary, "pointranking");
  highScoreRank = intOf(summary, "highscoreranking");
}

FieldMap NodeGameScoreEventTop::checkLogin() {
  return DataUser::getInstance()->scoreEventLoginCheck(DataUser::getInstance()->eventId);
}

std::string NodeGameScoreEventTop::personalFrame(int board) const {
  return engine::formatText("image/event/frame_top_personal_%d.png", board);
}

std::string NodeGameScoreEventTop::eventPicture(const char* name) const {
  return engine::formatText("image/event/%s/%d/%s", folder(), DataUser::getInstance()->eventId, name);
}

// Once per event: the final rewards, the final values, then the animation.
void NodeGameScoreEventTop::settle() {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userScoreEventHistory_get(user->eventId);
  const int64_t now = usertime::now();
  // A player without points gets no rewards and no animation: the history is marked and stored,
  // and isResult stays false.
  if (points <= 0) {
    eventrules::markSettled(history, now);
    return user->userScoreEventHistory_update(history);
  }
  // An event already settled stops here, so its rewards aren't given twice and the animation isn't
  // shown again.
  if (intOf(history, "PRESENT_STATUS") != 0) return;
  eventrules::markSettled(history, now);
  // The final values go into the history before it is handed over, so that they are stored along
  // with the settlement.
  eventrules::keepFinalValues(history, {points, highScore, pointRank, highScoreRank, allPoints});
  // Not stored: the next visit settles again.
  isResult = user->settleScoreEventRewards(history, allPoints, pointRank, highScoreRank);
}

void NodeGameScoreEventTop::setUpUi() {
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer, 0);
  panelLayer = layer;
  addTotalBoard(layer);
  addPersonalBoards(layer);
  addStory(layer);
  addButtons(layer);
  if (isLoginBonus) {
    // Cleared before the popup opens, so the bonus is announced once.
    isLoginBonus = false;
    onShowLoginBonus();
  }
  // The methods above register the nodes that slide, so this pair has to come after them.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameScoreEventTop::addTotalBoard(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  // A total of 100,000,000 or more has nine digits and takes the second frame, where the number
  // also starts further left, at 236 instead of 260.
  const bool big = allPoints > kBigTotal;
  engine::Node* board = ep::addPicture(layer, big ? "image/event/frame_top_all_2.png" : "image/event/frame_top_all_1.png",
                                       {cx - 484, cy + 20}, 0);
  board->setAnchorPoint({0, 1});
  const bool tallying = phase == eventrules::kTallying;
  ep::addValueRow(board, tallying ? ep::kTallying : Manager::getCommaFormat(allPoints), tallying ? "" : "Pt",
                  {big ? 236.0f : 260.0f, 16});
  slideLeftNodes.push_back(board);
}

// Both boards lie at the same place on one frame and take turns. Their order in boards matters:
// boardIndex starts at 0, the ranks, and the first step() moves it to 1, so the player's points
// are shown first.
void NodeGameScoreEventTop::addPersonalBoards(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* frame = ep::addPicture(layer, personalFrame(0), {cx - 484, cy - 77}, 0);
  frame->setAnchorPoint({0, 1});
  slideLeftNodes.push_back(frame);
  const engine::Size size = frame->getContentSize();
  engine::Node* ranks = ep::addPicture(frame, personalFrame(2), {size.width / 2, size.height / 2}, 1);
  // The switch fades the board node; cascading is what makes its labels fade with it.
  ranks->setCascadeOpacityEnabled(true);
  addRanks(ranks);
  engine::Node* standing = ep::addPicture(frame, personalFrame(1), {size.width / 2, size.height / 2}, 1);
  standing->setCascadeOpacityEnabled(true);
  ep::addValueRow(standing, Manager::getCommaFormat(points), "Pt", {260, 64});
  // The confirm button exists just while a reward is still ahead. Otherwise "Max" stands where the
  // distance would be.
  if (pointsToNextReward > 0) {
    ep::addButton(standing, "image/event/btn_confirm.png", {308, size.height - 105}, kButtonZ,
                  [this](engine::Ref* sender) { onNextReward(sender); });
    ep::addValueRow(standing, Manager::getCommaFormat(pointsToNextReward), "Pt", {204, 20});
  } else {
    ep::addLabel(standing, "Max", 18, ep::kInk, {100, 30}, engine::TextHAlignment::CENTER, {34, 5});
  }
  boards = {ranks, standing};
}

void NodeGameScoreEventTop::addRanks(engine::Node* board) {
  const bool tallying = phase == eventrules::kTallying;
  for (const auto& [rank, y] : {std::pair{pointRank, 63.0f}, std::pair{highScoreRank, 19.0f}}) {
    // The label is 30 high, so starting 15 lower centres it on y: the point rank's 63 puts its
    // foot at 48.
    ep::addLabel(board, ep::rankText(rank, tallying), 18, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {0, y - 15});
  }
}

void NodeGameScoreEventTop::addStory(engine::Node* layer) {
  const int story = intOf(scoreEvent, "STORY");
  // An event without a story has no frame and no button.
  if (story <= 0) return;
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* frame = ep::addPicture(layer, "image/event/frame_eventstory.png", {cx - 484, cy + 214}, 0);
  frame->setAnchorPoint({0, 1});
  slideLeftNodes.push_back(frame);
  const engine::Size size = frame->getContentSize();
  engine::Node* button = ep::addButton(
      layer, eventPicture("sell_eventstory.png"),
      {cx - 484 + size.width / 2, cy + 214 - 44}, kButtonZ, [this, story](engine::Ref* sender) {
        Manager::playSE(Manager::kSePositive, false);
        btnEffect(dynamic_cast<engine::Node*>(sender));
        // The target is set before the scene changes, so it is in place when the story scene
        // opens.
        DataUser::getInstance()->jumpTargetId = story;
        DataUser::getInstance()->jumpTargetSubId = 1;
        Manager::gotoScene(kEventStoryScene);
      });
  slideLeftNodes.push_back(button);
  if (pointsToNextStory > 0) {
    ep::addValueRow(frame, Manager::getCommaFormat(pointsToNextStory), "Pt", {278, 8});
  } else {
    // No story is left to reach. The label is 300 wide, so 278 - 150 centres it on 278.
    ep::addLabel(frame, ep::kUnranked, 18, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {278 - 150, 8});
  }
  for (const FieldMap& status : DataUser::getInstance()->userEventStoryStatus_get()) {
    // Looks for this story's row with STATUS 1. The first match adds the blinking mark and ends
    // the loop, so the button never carries two.
    if (intOf(status, "EVENT_ID") != story || intOf(status, "STATUS") != 1) continue;
    engine::Node* mark = ep::addPicture(button, "image/event/icon_new.png", {-76, 34}, 2);
    mark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds))));
    break;
  }
}

void NodeGameScoreEventTop::addButtons(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const bool tallying = phase == eventrules::kTallying;
  // During tallying the ranking button is a plain picture in the same place, so it can't be
  // pressed.
  slideLeftNodes.push_back(tallying ? ep::addPicture(layer, "image/event/btn_ranking_no.png", {cx - 448, cy - 261}, kButtonZ)
                                    : ep::addButton(layer, "image/event/btn_ranking.png", {cx - 448, cy - 261}, kButtonZ,
                                                    [this](engine::Ref* s) { tap(s, "onRankingList"); }));
  slideLeftNodes.push_back(ep::addButton(layer, "image/event/btn_reward.png", {cx - 370, cy - 261}, kButtonZ,
                                         [this](engine::Ref* s) { tap(s, "onRewardList"); }));
  slideLeftNodes.push_back(ep::addButton(layer, "image/event/btn_rule.png", {cx - 292, cy - 261}, kButtonZ,
                                         [this](engine::Ref* s) { tap(s, "onRule"); }));
  engine::Node* itemFrame = ep::addPicture(layer, "image/event/frame_top_subitem2.png", {cx + 186, cy - 151}, 0);
  itemFrame->setAnchorPoint({0, 1});
  ep::addPicture(itemFrame, eventPicture("icon_score_event_item_small.png"), {83, 48}, 1);
  ep::addValueRow(itemFrame, Manager::getCommaFormat(eventItemCount), "個", {190, 26});
  slideRightNodes.push_back(itemFrame);
  // The pictures count from 1 and the phases from 0, so phase 1 shows btn_go_event2.png.
  const std::string go = eventPicture(engine::formatText("btn_go_event%d.png", phase + 1).c_str());
  const engine::Vec2 goAt{cx + 335, cy - 261.5f};
  engine::Node* goButton = nullptr;
  if (phase == eventrules::kTallying) {
    goButton = ep::addPicture(layer, go, goAt, kButtonZ);
  } else {
    goButton = ep::addButton(layer, go, goAt, kButtonZ, [this](engine::Ref* sender) {
      Manager::playSE(Manager::kSePositive, false);
      btnEffect(dynamic_cast<engine::Node*>(sender));
      // A running event leads to the live selection, with the live type set first. In the results
      // phase the same button leads to the presents.
      if (phase == eventrules::kRunning) {
        DataUser::getInstance()->liveType = kEventMusicLive;
        return Manager::gotoScene(kLiveSelectScene);
      }
      Manager::gotoScene(kPresentScene);
    });
  }
  slideRightNodes.push_back(goButton);
}

// Shared by the three menu buttons. Presses during a slide are ignored, so two screens can't be
// requested at once. The name given to hideNodes() is the one eventFromView() acts on when the
// nodes are out.
void NodeGameScoreEventTop::tap(engine::Ref* sender, const char* name) {
  if (isAnimating) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(name);
}

void NodeGameScoreEventTop::onShowLoginBonus() {
  Manager::playSE(Manager::kSePositive, false);
  engine::Node* icon = DataMaster::getInstance()->getIconSprite(intOf(loginCheck, "JOIN_ITEM_TYPE"),
                                                               intOf(loginCheck, "JOIN_ITEM_ID"), 80);
  ep::showRewardPopup(*this, "image/event/popup_event_login.png", "本日のログインボーナスです!", -1, -1, icon,
                      fieldOf(loginCheck, "JOIN_ITEM_TITLE").asString());
}

void NodeGameScoreEventTop::onNextReward(engine::Ref* sender) {
  // With no reward ahead nextReward is empty, and the popup would have nothing to show.
  if (pointsToNextReward == 0) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  ep::showNextRewardPopup(*this, nextReward, pointsToNextReward);
}

// The countdown starts at 0, so the first frame switches at once. After that a switch comes every
// kBoardFrames calls: the count is set to that number and the call that brings it down to 0
// switches again.
void NodeGameScoreEventTop::step() {
  if (boardCountdown > 0) --boardCountdown;
  if (boardCountdown >= 1) return;
  changePersonalBoard();
  boardCountdown = kBoardFrames;
}

void NodeGameScoreEventTop::changePersonalBoard() {
  if (boards.size() < 2) return;
  // Wraps round the list: with two boards, index 1 becomes (1 + 1) % 2 = 0.
  boardIndex = (boardIndex + 1) % static_cast<int>(boards.size());
  for (size_t i = 0; i < boards.size(); ++i) {
    engine::Node* board = boards[i];
    // Ends a fade still running from the last switch, which would otherwise change the opacity
    // against the new one.
    board->stopAllActions();
    if (static_cast<int>(i) == boardIndex) {
      board->setVisible(true);
      board->setOpacity(0);
      // The delay equals the other board's fade, so the old board is gone after 0.1 seconds and
      // the new one is full after 0.2.
      board->runAction(engine::Sequence::create(engine::DelayTime::create(kSwitchSeconds), engine::FadeIn::create(kSwitchSeconds)));
    } else {
      // Hidden once faded out, which is why the board whose turn comes must be made visible again
      // above.
      board->runAction(engine::Sequence::create(engine::FadeOut::create(kSwitchSeconds), engine::Hide::create()));
    }
  }
}

// The two lists are screens of the scene's own, so their names are passed on. The rules open over
// this node instead, and closing them slides its nodes back in.
void NodeGameScoreEventTop::eventFromView(std::string name, engine::Ref*) {
  if (name == "onRankingList" || name == "onRewardList") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onRule") {
    ep::openRules(*this, intOf(scoreEvent, "RULE_ID"));
  } else if (name == "onRuleEnd") {
    ep::closeRules(*this);
    showNodes("onEndShowNodes");
  }
}
