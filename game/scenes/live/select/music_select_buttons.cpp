// The music select's ways out: the centred song's missions, detail and store page, the
// premium shop and the running event's top; and the one place that the story gauge and the
// daily-event timer take turns in.
#include <vector>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/OpenURL.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/event/NodeDailyEventTimer.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/live/select/SelectKinds.h"
#include "widgets/NodeCommonMusicDetail.h"
#include "widgets/live/SongRankingButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {
using namespace selectkinds;
constexpr int kUiZ = 2;
constexpr int kEventTopZ = 3;
constexpr float kStoreShiftX = 132;
constexpr float kBannerFade = 0.1f;
constexpr int kBannerFadeTag = 302;
const engine::Vec2 kEventTopOnFrame{710, 153};
const engine::Vec2 kEventItemOnFrame{346, 55};

// The event tops, by event kind.
int eventTopScene(int eventType) {
  switch (eventType) {
    case kScoreEvent: return 1000;
    case kExchangeEvent: return 2000;
    case kTeamScoreEvent: return 3000;
    case kLevelUpEvent: return 4000;
    case kPvpEvent: return 10000;
    default: return 0;
  }
}

std::string eventTopPicture(const DataUser& user) {
  switch (user.eventType) {
    case kScoreEvent: return engine::formatText("image/event/score/%d/btn_event_top.png", user.eventId);
    case kExchangeEvent: return engine::formatText("image/event/exchange/%d/btn_event_top.png", user.eventId);
    case kTeamScoreEvent: return engine::formatText("image/event/team_score/%d/btn_event_top.png", user.eventId);
    case kLevelUpEvent: return engine::formatText("image/event/levelup/btn_event_top%d.png", user.pvpRoomType);
    case kPvpEvent: {
      const int room = fieldOf(DataMaster::getInstance()->getPvpEvent(user.eventId), "ROOM_TYPE").asInt();
      return engine::formatText("image/event/pvp/common/%d/btn_event_top.png", room);
    }
    default: return {};
  }
}

// The song's buttons after the ranking in their row: what each opens.
struct SongButton {
  const char* image;
  int place;
  void (NodeGameLiveMusicSelect::*open)();
};
}  // namespace

// The missions and the details follow the ranking button in the song buttons' row.
void NodeGameLiveMusicSelect::addSongButtons() {
  static const std::vector<SongButton> kRow = {
      {"image/live/btn_mission.png", songranking::kMissionPlace, &NodeGameLiveMusicSelect::onMission},
      {"image/live/btn_info.png", songranking::kInfoPlace, &NodeGameLiveMusicSelect::onInfo}};
  const engine::Vec2 others = positionTable.at("btn_others");
  for (const SongButton& entry : kRow) {
    engine::Node* button = songranking::addButton(panelLayer, entry.image, songranking::rowCentre(others), entry.place, kUiZ,
                                                  [this, open = entry.open](engine::Ref* sender) {
                                                    // Nothing of the song opens during the tutorial.
                                                    if (!DataUser::getInstance()->isTutorialEnd || !musicSelector->canAction()) return;
                                                    Manager::playSE(Manager::kSePositive, false);
                                                    btnEffect(dynamic_cast<engine::Node*>(sender));
                                                    (this->*open)();
                                                  });
    slideLeftNodes.push_back(button);
  }
  storeButton = storylist::addButton(panelLayer, "image/live/btn_store_android.png", others + engine::Vec2(kStoreShiftX, 0),
                                     [this](engine::Ref* sender) {
                                       if (!musicSelector->canAction()) return;
                                       Manager::playSE(Manager::kSePositive, false);
                                       btnEffect(dynamic_cast<engine::Node*>(sender));
                                       onStore();
                                     },
                                     kUiZ);
  slideLeftNodes.push_back(storeButton);
}

void NodeGameLiveMusicSelect::onMission() {
  songranking::openMissions(*parentScene, musicSelector->centredMusicId, currentDifficulty, false);
}

void NodeGameLiveMusicSelect::onInfo() { parentScene->showMusicDetailPopup({{"MUSIC_ID", musicSelector->centredMusicId}}); }

void NodeGameLiveMusicSelect::onStore() {
  engine::openURL(fieldOf(DataMaster::getInstance()->getMusic(musicSelector->centredMusicId), "STORE_ANDROID").asString());
}

void NodeGameLiveMusicSelect::showStoreButton() {
  if (!storeButton || !musicSelector) return;
  const FieldMap song = DataMaster::getInstance()->getMusic(musicSelector->centredMusicId);
  storeButton->setVisible(NodeCommonMusicDetail::hasStoreLink(fieldOf(song, "STORE_ANDROID").asString()));
}

// The event items' icon for event songs of score-like events, and the event-top button
// while an event runs.
void NodeGameLiveMusicSelect::addEventFrameParts(engine::Node* infoFrame) {
  const DataUser* user = DataUser::getInstance();
  if (user->liveType == kEventSongLive && (user->eventType == kScoreEvent || user->eventType == kTeamScoreEvent)) {
    const char* folder = user->eventType == kScoreEvent ? "score" : "team_score";
    storylist::addPicture(infoFrame,
                          engine::formatText("image/event/%s/%d/icon_score_event_item_small.png", folder, user->eventId),
                          kEventItemOnFrame);
  }
  if (user->eventId <= 0 || eventTopScene(user->eventType) == 0) return;
  eventTopButton = storylist::addButton(infoFrame, eventTopPicture(*user), kEventTopOnFrame,
                                        [this](engine::Ref* sender) {
                                          if (!musicSelector->canAction()) return;
                                          Manager::playSE(Manager::kSePositive, false);
                                          btnEffect(dynamic_cast<engine::Node*>(sender));
                                          onEventTop();
                                        },
                                        kEventTopZ);
}

void NodeGameLiveMusicSelect::onEventTop() {
  parentScene->eventFromView("onStopSampleMusic", nullptr);
  Manager::gotoScene(eventTopScene(DataUser::getInstance()->eventType));
}

// After the tutorial: the daily-event timer in the story gauge's place, and the premium shop.
void NodeGameLiveMusicSelect::addBanners() {
  if (!DataUser::getInstance()->isTutorialEnd) return;
  dailyEventTimer = NodeDailyEventTimer::createWithParent(parentScene);
  dailyEventTimer->setCascadeOpacityEnabled(true);
  dailyEventTimer->setPosition(positionTable.at("event_timer_pos"));
  panelLayer->addChild(dailyEventTimer, kUiZ);
  slideLeftNodes.push_back(dailyEventTimer);
  bannerIndex = kGaugeBanner;
  engine::Node* shop = storylist::addButton(panelLayer, "image/shop/btn_premium_shop.png", positionTable.at("premium_shop_pos"),
                                            [this](engine::Ref* sender) {
                                              if (!musicSelector->canAction()) return;
                                              Manager::playSE(Manager::kSePositive, false);
                                              btnEffect(dynamic_cast<engine::Node*>(sender));
                                              parentScene->showPremiumShopPopup();
                                            },
                                            kUiZ);
  slideLeftNodes.push_back(shop);
}

// The first change comes on the first frame, then one every kBannerFrames.
void NodeGameLiveMusicSelect::stepBanner() {
  if (bannerTimer > 0) --bannerTimer;
  if (bannerTimer >= 1) return;
  changeEventLayer();
  bannerTimer = kBannerFrames;
}

void NodeGameLiveMusicSelect::changeEventLayer() {
  if (bannerIndex == kNoBanner || !dailyEventTimer || !storyGaugeLayer) return;
  const bool toTimer = bannerIndex == kGaugeBanner;
  bannerIndex = toTimer ? kTimerBanner : kGaugeBanner;
  engine::Node* leaving = toTimer ? storyGaugeLayer : dailyEventTimer;
  engine::Node* coming = toTimer ? dailyEventTimer : storyGaugeLayer;
  // Only the last fade goes: the slide in or out may still be running on the same node.
  const auto fade = [](engine::Node* node, engine::Action* action) {
    node->stopActionByTag(kBannerFadeTag);
    action->setTag(kBannerFadeTag);
    node->runAction(action);
  };
  fade(leaving, engine::Sequence::create(engine::FadeOut::create(kBannerFade), engine::Hide::create()));
  coming->setVisible(true);
  coming->setOpacity(0);
  fade(coming, engine::Sequence::create(engine::DelayTime::create(kBannerFade), engine::FadeIn::create(kBannerFade)));
}
