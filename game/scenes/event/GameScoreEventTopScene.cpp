#include "scenes/event/GameScoreEventTopScene.h"

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/event/EventMusic.h"
#include "scenes/event/EventParts.h"
#include "scenes/event/EventRules.h"
#include "scenes/event/NodeGameScoreEventRankingList.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameScoreEventRewardList.h"
#include "scenes/event/NodeGameScoreEventTop.h"

namespace {
constexpr int kPanelZ = 1;
constexpr int kResultZ = 2147483647;
}  // namespace

engine::Scene* GameScoreEventTopScene::createScene() { return createSceneWith<GameScoreEventTopScene>(); }

GameScoreEventTopScene::~GameScoreEventTopScene() { onStopBgm(); }

void GameScoreEventTopScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  initValues();
  if (!isWaitingMusic) checkServerData();
}

void GameScoreEventTopScene::initValues() {
  pointRankingOffset = 0;
  highScoreRankingOffset = 0;
  scoreEvent = DataMaster::getInstance()->getScoreEvent(DataUser::getInstance()->eventId);
  isWaitingMusic = false;
  const std::string song = fieldOf(scoreEvent, "BGM").asString();
  if (!eventmusic::isOnDevice(song)) {
    DataServer::getInstance()->requestMusic(song);
    isWaitingMusic = true;
  }
}

void GameScoreEventTopScene::checkServerData() {
  DataServer::getInstance()->getScoreEventSummary({{"EVENT_ID", DataUser::getInstance()->eventId}});
}

void GameScoreEventTopScene::onPlayBgm() { eventmusic::play(fieldOf(scoreEvent, "BGM").asString()); }
void GameScoreEventTopScene::onStopBgm() { eventmusic::stop(); }

void GameScoreEventTopScene::setUpUi() {
  onPlayBgm();
  const int eventId = DataUser::getInstance()->eventId;
  eventparts::addPicture(this, engine::formatText("image/event/score/%d/bg_event_top.png", eventId),
                         {visibleSize.width / 2, visibleSize.height / 2}, 0);
  topPanel = NodeGameScoreEventTop::createWithParent(this);
  if (topPanel) {
    topPanel->setPosition(0, 0);
    addChild(topPanel, kPanelZ);
  }
  showCommonHeader();
  showHomeBtn();
}

void GameScoreEventTopScene::onSummary() {
  DataUser* user = DataUser::getInstance();
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  FieldMap history = user->userScoreEventHistory_get(user->eventId);
  history["TEMP_TOTAL_EVENT_POINT"] = fieldOf(summary, "totaleventpoint").asInt();
  history["TEMP_HIGH_SCORE"] = fieldOf(summary, "highscore").asInt();
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
  user->userScoreEventHistory_update(history);
  if (!topPanel) setUpUi();
}

void GameScoreEventTopScene::requestPointRanking() {
  DataServer::getInstance()->getScoreEventPointRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", pointRankingOffset}, {"COUNT", eventrules::kPageSize}});
}

void GameScoreEventTopScene::requestHighScoreRanking() {
  DataServer::getInstance()->getScoreEventHighScoreRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", highScoreRankingOffset}, {"COUNT", eventrules::kPageSize}});
}

// The paging names of both rankings: the new offset, then the page's request.
bool GameScoreEventTopScene::page(const std::string& name) {
  const bool points = name.rfind("onPointRanking", 0) == 0;
  const bool highScores = name.rfind("onHighScoreRanking", 0) == 0;
  if (!points && !highScores) return false;
  DataServer* server = DataServer::getInstance();
  const FieldMap header = points ? server->getScoreEventPointRankingMetaData() : server->getScoreEventHighScoreRankingMetaData();
  const std::string action = name.substr(points ? 14 : 18);
  int& offset = points ? pointRankingOffset : highScoreRankingOffset;
  const int total = fieldOf(header, "totalcount").asInt();
  if (action == "Left") {
    offset = eventrules::pageLeft(offset);
  } else if (action == "Right") {
    offset = eventrules::pageRight(offset, total);
  } else if (action == "Left2") {
    offset = eventrules::pageLeft2(offset);
  } else if (action == "Right2") {
    offset = eventrules::pageRight2(offset, total);
  } else if (action == "MyPage") {
    offset = eventrules::ownPageOffset(fieldOf(header, points ? "pointranking" : "highscoreranking").asInt(),
                                       fieldOf(header, "count").asInt());
  } else if (action == "Top") {
    offset = 0;
  } else {
    return false;
  }
  points ? requestPointRanking() : requestHighScoreRanking();
  return true;
}

void GameScoreEventTopScene::openList(BaseNode* list) {
  if (topPanel) topPanel->setVisible(false);
  if (!list) return;
  list->setPosition(0, 0);
  addChild(list, kPanelZ);
  setCommonHeaderVisible(false);
}

void GameScoreEventTopScene::closeList(BaseNode* list) {
  if (list) list->removeFromParent();
  if (topPanel) {
    topPanel->setVisible(true);
    topPanel->showNodes("onEndShowNodes");
  }
  setCommonHeaderVisible(true);
}

void GameScoreEventTopScene::showResult() {
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  auto* animation = NodeGameScoreEventResultAnimation::createWithParent(
      this, {{"EVENT_ID", DataUser::getInstance()->eventId},
             {"POINT_RANKING", fieldOf(summary, "pointranking").asInt()},
             {"POINT", fieldOf(summary, "totaleventpoint").asInt()}});
  if (animation) addChild(animation, kResultZ);
  setHomeBtnVisible(false);
  setCommonHeaderVisible(false);
}

void GameScoreEventTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (page(name)) return;
  if (name == "onRequestResourceComplete") {
    checkServerData();
  } else if (name == eventmusic::kForeground) {
    onPlayBgm();
  } else if (name == eventmusic::kBackground) {
    onStopBgm();
  } else if (name == "onRewardList") {
    if (!rewardList) {
      rewardList = NodeGameScoreEventRewardList::createWithParent(this);
      openList(rewardList);
    }
  } else if (name == "backToTopFromRewardList") {
    closeList(rewardList);
    rewardList = nullptr;
  } else if (name == "onGetScoreEventSummaryComplete") {
    onSummary();
  } else if (name == "onRankingList") {
    requestPointRanking();
  } else if (name == "onGetScoreEventPointRankingDataComplete") {
    if (rankingList) return rankingList->eventFromView("onPointRankingUpdate", nullptr);
    rankingList = NodeGameScoreEventRankingList::createWithParent(this);
    openList(rankingList);
  } else if (name == "onHighScoreRankingList") {
    requestHighScoreRanking();
  } else if (name == "onGetScoreEventHighScoreRankingDataComplete") {
    if (rankingList) rankingList->eventFromView("onHighScoreRankingUpdate", nullptr);
  } else if (name == "backToTopFromRankingList") {
    closeList(rankingList);
    rankingList = nullptr;
  } else if (name == "toShowResult") {
    showResult();
  } else if (name == "onEndResultAnimation") {
    setHomeBtnVisible(true);
    setCommonHeaderVisible(true);
  } else if (name == "onPostFriendRequestComplete") {
    showPopup({{"type", 0},
               {"title", "友達申請"},
               {"message", "友達申請が完了しました"},
               {"positiveSelector", ""},
               {"positiveBtnTitle", "OK"}});
  } else {
    Base::eventFromView(name, sender);
  }
}
