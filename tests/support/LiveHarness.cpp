#include "support/LiveHarness.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "app/CRIUtil.h"
#include "audio/Library.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "scenes/live/GameLiveScene.h"
#include "support/WavFile.h"

namespace {
constexpr float kLaneX0 = 71;
constexpr float kLaneStep = 142;
constexpr float kFlick = 30;

engine::Vec2 laneAt(int lane, float dx = 0) { return {kLaneX0 + kLaneStep * lane + dx, 100}; }

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

int perfectPlayCombo(const ChartObjects& chart) {
  int combo = 0;
  for (const auto& note : chart.allNotes) {
    switch (note->kind) {
      case Panel::kMultiTap: combo += static_cast<int>(note->taps.size()); break;
      case Panel::kSwipe: combo += note->isScored ? 1 : 0; break;
      case Panel::kLong:
        combo += note->fromSwipe ? 0 : 1;
        combo += note->endState == Panel::kHidden && !note->intoSwipe ? 1 : 0;
        break;
      default: ++combo; break;
    }
  }
  return combo;
}

void RecordingHost::runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) {
  if (!firstStart) reload();
  done();
}

void RecordingHost::sendPost(const std::string& operation, const FieldMap&) {
  posts.push_back(operation);
  if (failPosts) return;
  std::string event = "on" + operation + "Complete";
  event[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(event[2])));
  completions.push_back(event);
}

LiveHarness::LiveHarness(std::string writableDir) : dir_(std::move(writableDir)) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1136, 640);
  director->setAnimationInterval(1.0 / 60);
  engine::Clock::fix(1.7e9);
  audio::Library::setDeviceFactory([this] {
    auto made = std::make_unique<engine::headless::ScriptedOutputDevice>(kLatencyFrames);
    device_ = made.get();
    return made;
  });
  DataMaster::getInstance()->clearCache();
  DataUser* user = DataUser::getInstance();
  user->prepareDatabase(true);
  user->setUserStatus();
  user->userRank = 1;
  user->userRankExp = 0;
  user->selectedMusicId = kMusicId;
  user->selectedDifficulty = kDifficulty;
  user->isTutorialEnd = true;
  user->isCheckPlay = false;
  user->liveType = 0;
  user->livePlayMode = 0;
  user->userLiveTiming = 0;
  user->userLiveNodeSpeedNormal = 0.6f;
  user->memAlertThreshold = 0.2f;
  user->selectedGuest = {{"IS_FRIEND", 0}, {"GUEST_STATUS", 0}};
  user->userVolumeGameBgm = 1;
  user->userVolumeGameSe = 1;
  user->userVolumeGameVoice = 1;
}

LiveHarness::~LiveHarness() {
  engine::Director::getInstance()->reset();
  session_.reset();
  CRIUtil::finalize();
  audio::Library::setDeviceFactory(nullptr);
  DataMaster::getInstance()->clearCache();
  engine::Clock::release();
}

void LiveHarness::writeResources(double seconds) {
  const std::string root = dir_ + "resource/";
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.createDirectory(root + "sound/music");
  files.createDirectory(root + "music");
  writeFile(root + "sound/ZuvoVarivod.acf",
            R"({"categories":[{"name":"BGM","volume":1.0},{"name":"SE","volume":1.0},{"name":"VOICE","volume":1.0}]})");
  writeFile(root + "sound/music/effect.acb", R"({"cues":[]})");
  writeFile(root + "sound/music/live_voice.acb", R"({"cues":[]})");
  writeFile(root + "music/song_900.acb",
            R"({"cues":[{"id":0,"name":"song_900","file":"song_900.wav","category":"BGM"}]})");
  writeFile(root + "music/song_900.wav", makeWav(seconds, 0, 44100, 2, 0.0));
}

void LiveHarness::primeLive(const std::string& chartJson, double seconds, float bpm) {
  writeResources(seconds);
  DataMaster* master = DataMaster::getInstance();
  master->primeTable("master_title.json", R"([{}, {"ID":900,"LEVEL":2,"BPM":)" + std::to_string(bpm) +
                                              R"(,"MUSIC":"song_900","TYPE":1,"EXP":30,"TALK":2,"MISSION":7,"STAMINA":5,
                                              "REWARD":9,"TITLE":"test song"}])");
  std::string buttons = "[{}";
  for (int lane = 0; lane < 8; ++lane) {
    const std::string x = std::to_string(static_cast<int>(kLaneX0 + kLaneStep * lane));
    buttons += R"(,{"START_X":568,"START_Y":600,"PERFECT_X":)" + x + R"(,"PERFECT_Y":520,"BUTTON_CENTER_X":)" + x +
               R"(,"BUTTON_CENTER_Y":520})";
  }
  master->primeTable("master_buttons.json", buttons + "]");
  master->primeTable("master_judge.json", R"([{}, {"SPAN":40,"RATE":1.0}, {"SPAN":80,"RATE":0.8},
      {"SPAN":120,"RATE":0.5}, {"SPAN":160,"RATE":0.2}, {"SPAN":0,"RATE":0}])");
  master->primeTable("master_judge_swipe.json", R"([{}, {"SPAN":60}, {"SPAN":100}, {"SPAN":150}, {"SPAN":200}])");
  master->primeTable("master_judge_pro.json", R"([{}, {"SPAN":20}, {"SPAN":40}, {"SPAN":60}, {"SPAN":80}])");
  master->primeTable("master_judge_swipe_pro.json", R"([{}, {"SPAN":30}, {"SPAN":60}, {"SPAN":90}, {"SPAN":120}])");
  master->primeTable("master_combo.json", R"([{}, {"PERCENT":0,"RATE":1.0}, {"PERCENT":50,"RATE":1.1}])");
  master->primeTable("master_music900_2.json", chartJson);
  master->primeTable("master_coin.json", R"([{}, {"NORMAL":300}, {"NORMAL":150}, {"NORMAL":120}, {"NORMAL":100},
      {"NORMAL":50}])");
  master->primeTable("master_friend_point.json", R"([{}, {"FRIEND":10,"OTHERS":5}])");
  master->primeTable("master_user_rank.json", R"([{}, {"RANK":1,"EXP":100,"STAMINA":30},
      {"RANK":2,"EXP":200,"STAMINA":31}, {"RANK":3,"EXP":300,"STAMINA":32}])");
  master->primeTable("master_mission.json", R"([{}, {"ID":7,"MISSION_SCORE_C":100,"MISSION_SCORE_B":200,
      "MISSION_SCORE_A":300,"MISSION_SCORE_S":400,"MISSION_COMBO_C":5,"MISSION_COMBO_B":10,"MISSION_COMBO_A":20,
      "MISSION_COMBO_S":40,"MISSION_PLAY_C":1,"MISSION_PLAY_B":3,"MISSION_PLAY_A":5,"MISSION_PLAY_S":10}])");
}

void LiveHarness::start(LiveParty party) {
  DataUser::getInstance()->setUserRankData();
  session_ = std::make_unique<LiveSession>(host, party);
  live_ = session_.get();
  scene_ = engine::Scene::create();
  // What the live scene's multi-touch listener does: every touch to the session.
  auto listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) live_->touchesBegan(touch->getId(), touch->getLocation());
  };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) live_->touchMoved(touch->getId(), touch->getLocation(), touch->getDelta().x);
  };
  listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) live_->touchEnded(touch->getId(), touch->getLocation());
  };
  listener->onTouchesCancelled = listener->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene_);
  scene_->schedule([this](float dt) { live_->step(dt); }, 0, "live");
  engine::Director::getInstance()->runWithScene(scene_);
  live_->enter();
  host.view.onHit = [this](int tag) {
    const auto perfect = perfectOfTag_.find(tag);
    if (perfect != perfectOfTag_.end()) errors_.push_back(live_->liveClock() - perfect->second);
  };
}

void LiveHarness::startScene() {
  DataUser::getInstance()->setUserRankData();
  sceneMode_ = true;
  engine::Director::getInstance()->runWithScene(GameLiveScene::createScene());
  engine::Director::getInstance()->step(kFrame);
  auto* screen = dynamic_cast<GameLiveScene*>(Base::getRunningBase());
  live_ = screen ? screen->session() : nullptr;
}

engine::Scene* LiveHarness::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

void LiveHarness::schedule() {
  int id = 1;
  const auto press = [this](float time, int touch, int lane) {
    touches_.push_back({time, [this, touch, lane] { backend_.touchBegan(touch, laneAt(lane)); }});
  };
  const auto release = [this](float time, int touch, int lane, float dx) {
    touches_.push_back({time, [this, touch, lane, dx] { backend_.touchEnded(touch, laneAt(lane, dx)); }});
  };
  const auto slide = [this](float time, int touch, int lane, float dx) {
    touches_.push_back({time, [this, touch, lane, dx] { backend_.touchMoved(touch, laneAt(lane, dx)); }});
  };
  const float at = playOffset_;
  for (const auto& note : live_->chart().allNotes) {
    const int touch = id++;
    perfectOfTag_[note->id] = note->perfectTime;
    switch (note->kind) {
      case Panel::kTap:
        if (note->flickKind == 0) {
          press(note->perfectTime + at, touch, note->lane);
        } else {
          const float dx = note->flickKind == 1 ? -kFlick : kFlick;
          press(note->perfectTime + at - 0.3f, touch, note->lane);
          slide(note->perfectTime + at, touch, note->lane, dx);
        }
        release(note->perfectTime + at + 0.05f, touch, note->lane, note->flickKind == 0 ? 0 : (note->flickKind == 1 ? -kFlick : kFlick));
        break;
      case Panel::kMultiTap:
        for (const Panel::PanelInfo& tap : note->taps) {
          const int lanePress = id++;
          perfectOfTag_[tap.id] = note->perfectTime;
          press(note->perfectTime + at, lanePress, tap.lane);
          release(note->perfectTime + at + 0.05f, lanePress, tap.lane, 0);
        }
        break;
      case Panel::kSwipe: {
        // A finger that opens a chain and slides through its points; chains that run on from a
        // long note are left to that note's finger and are not played.
        if (note->chainHead || note->intoSwipe || note->chain.empty()) break;
        perfectOfTag_[note->id] = note->perfectTime;
        press(note->perfectTime + at, touch, note->lane);
        int lane = note->lane;
        for (const Panel* point : note->chain) {
          perfectOfTag_[point->id] = point->perfectTime;
          slide(point->perfectTime + at, touch, point->lane, 0);
          lane = point->lane;
        }
        release(note->chain.back()->perfectTime + at + 0.05f, touch, lane, 0);
        break;
      }
      case Panel::kLong:
        press(note->perfectTime + at, touch, note->lane);
        if (note->endState == Panel::kHidden) {
          perfectOfTag_[note->id + Panel::kTailTagOffset] = note->endPerfectTime;
          release(note->endPerfectTime + at, touch, note->lane, 0);
        } else {
          release(note->perfectTime + at + 0.05f, touch, note->lane, 0);
        }
        break;
      default:
        break;
    }
  }
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const TouchEvent& a, const TouchEvent& b) { return a.time < b.time; });
}

void LiveHarness::frame(float dt) {
  device_->advanceSeconds(dt);
  if (sceneMode_ && !dynamic_cast<GameLiveScene*>(Base::getRunningBase())) live_ = nullptr;
  if (!live_) {
    engine::Clock::advance(dt);
    engine::Director::getInstance()->step(dt);
    return;
  }
  engine::Clock::advance(dt);
  if (autoPlay_ && live_->isChartReady && !scheduled_) {
    schedule();
    scheduled_ = true;
  }
  if (live_->liveState == LiveSession::kPlay && live_->musicStartWait == 0) {
    // The touches whose time lies nearest the coming frame's clock, seen by its note checks.
    const float next = live_->liveClock() + dt + dt / 2;
    while (nextTouch_ < touches_.size() && touches_[nextTouch_].time <= next) touches_[nextTouch_++].act();
  }
  const double before = threadCpuSeconds();
  engine::Director::getInstance()->step(dt);
  lastStepCpu_ = threadCpuSeconds() - before;
  // The live screen may have handed over to the next one in this frame.
  if (sceneMode_ && !dynamic_cast<GameLiveScene*>(Base::getRunningBase())) {
    live_ = nullptr;
    return;
  }
  while (!host.completions.empty()) {
    const std::string event = host.completions.front();
    host.completions.pop_front();
    live_->eventFromView(event);
  }
}

void LiveHarness::runUntilScene(int limit) {
  for (int i = 0; i < limit && host.scene < 0; ++i) frame();
}
