/*
 * Carries the common flow of an event's top screen. The first onEnter lets the subclass set its
 * values and then asks for the server data, unless a song download is pending; in that case the
 * request waits for onRequestResourceComplete. Names go through onTopName, which tries paging,
 * then the shared names, then the lists, and returns true once one of them has taken the name. The
 * two list pointers double as the record of which list is open.
 */
#include "scenes/event/EventTopScene.h"

#include "data/user/UserTime.h"
#include "framework/BaseNode.h"
#include "net/DataServer.h"
#include "widgets/event/EventMusic.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace {
constexpr int kPanelZ = 1;
}  // namespace

// Stops the song with the scene. onStopBgm is not virtual, so it needs nothing from the subclass,
// whose part is already destroyed here.
EventTopScene::~EventTopScene() { onStopBgm(); }

void EventTopScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  initValues();
  if (!isWaitingMusic) checkServerData();
}

void EventTopScene::onPlayBgm() { eventmusic::play(song_); }
void EventTopScene::onStopBgm() { eventmusic::stop(); }

// To hold back the first request, this has to run within initValues, because onEnter reads
// isWaitingMusic right after it.
void EventTopScene::startWith(const std::string& song) {
  pointRankingOffset = 0;
  highScoreRankingOffset = 0;
  song_ = song;
  isWaitingMusic = false;
  if (!eventmusic::isOnDevice(song)) {
    DataServer::getInstance()->requestMusic(song);
    isWaitingMusic = true;
  }
}

void EventTopScene::setUpScreen(const std::string& background, BaseNode* panel) {
  onPlayBgm();
  eventparts::addPicture(this, background, {visibleSize.width / 2, visibleSize.height / 2}, 0);
  if (panel) {
    panel->setPosition(0, 0);
    addChild(panel, kPanelZ);
  }
  showCommonHeader();
  showHomeBtn();
}

bool EventTopScene::page(const std::string& name, const FieldMap& pointMeta, const FieldMap& highScoreMeta) {
  // An empty result means that the name is not a paging name, and onTopName goes on to the next
  // handler.
  const auto paging = eventrules::pagingOf(name, pointRankingOffset, highScoreRankingOffset, pointMeta, highScoreMeta);
  if (!paging) return false;
  (paging->isPoints ? pointRankingOffset : highScoreRankingOffset) = paging->offset;
  // The requests take no arguments, so the new offset has to be stored before they are called.
  paging->isPoints ? requestPointRanking() : requestHighScoreRanking();
  return true;
}

bool EventTopScene::onTopName(const std::string& name, const FieldMap& pointMeta, const FieldMap& highScoreMeta) {
  return page(name, pointMeta, highScoreMeta) || eventparts::onSharedSceneName(*this, name, song_) || onListName(name);
}

bool EventTopScene::onListName(const std::string& name) {
  if (name == "onRequestResourceComplete") {
    checkServerData();
  } else if (name == "onRewardList") {
    // A repeated tap while the list is open counts as handled and does not open a second one.
    if (rewardList) return true;
    rewardList = makeRewardList();
    eventparts::openList(*this, panels(), rewardList);
  } else if (name == "backToTopFromRewardList") {
    eventparts::closeList(*this, panels(), rewardList);
    // Clearing the pointer is what lets the next onRewardList build a new list.
    rewardList = nullptr;
  } else if (name == "backToTopFromRankingList") {
    eventparts::closeList(*this, panels(), rankingList);
    rankingList = nullptr;
  } else if (name == "toShowResult") {
    showResult();
  } else {
    return false;
  }
  return true;
}

void EventTopScene::showRankingList(const char* update, const std::function<BaseNode*()>& make) {
  // make is not called here: the open list is reused and only told to update.
  if (rankingList) return rankingList->eventFromView(update, nullptr);
  rankingList = make();
  eventparts::openList(*this, panels(), rankingList);
}

void EventTopScene::updateRankingList(const char* update) {
  if (rankingList) rankingList->eventFromView(update, nullptr);
}

// Changes just the map it is given; saving that row is left to the caller.
void EventTopScene::keepSummary(FieldMap& history, const FieldMap& summary) {
  history["TEMP_TOTAL_EVENT_POINT"] = fieldOf(summary, "totaleventpoint").asInt();
  history["TEMP_HIGH_SCORE"] = fieldOf(summary, "highscore").asInt();
  history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
}
