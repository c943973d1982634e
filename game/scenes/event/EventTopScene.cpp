#include "scenes/event/EventTopScene.h"

#include "framework/BaseNode.h"
#include "net/DataServer.h"
#include "widgets/event/EventMusic.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace {
constexpr int kPanelZ = 1;
}  // namespace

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
  const auto paging = eventrules::pagingOf(name, pointRankingOffset, highScoreRankingOffset, pointMeta, highScoreMeta);
  if (!paging) return false;
  (paging->isPoints ? pointRankingOffset : highScoreRankingOffset) = paging->offset;
  paging->isPoints ? requestPointRanking() : requestHighScoreRanking();
  return true;
}

bool EventTopScene::onSharedName(const std::string& name) { return eventparts::onSharedSceneName(*this, name, song_); }
