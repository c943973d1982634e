/*
 * Drives a live screen frame by frame on a clock it sets itself. Each frame pulls the audio blocks
 * that are due, injects the scripted touches whose time has come, steps the director and then
 * hands the host's queued completions to the session. The song's origin in clock seconds ties
 * these together: it is worked out from the frames the device has consumed once the music has a
 * playback id, and no touch goes in before it is known. The live runs either as a bare session in
 * a plain scene or inside the real live scene, and then the session pointer is only borrowed.
 */
#include "support/LiveHarness.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>

#include "audio/Library.h"
#include "core/CRIUtil.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "scenes/live/GameLiveScene.h"
#include "support/ProcessState.h"
#include "support/WavFile.h"

namespace {
constexpr double kStartTime = 1.7e9;
constexpr int kUnplayed = -999;

// Counts only the calling thread's CPU time, so sleeping and work on other threads do not show.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

// A plain long note counts 2, its head and a tail that ends hidden. A head reached from a swipe or
// a tail leading into one adds nothing, so a long between two swipes counts 0. A multi-tap counts
// each of its taps.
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

// The post is recorded and onPost runs even when posts fail; onPost may still change failPosts, as
// it is read afterwards. Operation "saveScore" queues "onSaveScoreComplete", which waits for
// frame() so that the session is not re-entered from its own call.
void RecordingHost::sendPost(const std::string& operation, const FieldMap&) {
  posts.push_back(operation);
  if (onPost) onPost(operation);
  if (failPosts) return;
  std::string event = "on" + operation + "Complete";
  event[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(event[2])));
  completions.push_back(event);
}

LiveHarness::LiveHarness(std::string writableDir, AudioTiming timing)
    : dir_(std::move(writableDir)), timing_(timing), jitter_(timing.seed) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1136, 640);
  director->setAnimationInterval(1.0 / 60);
  // An earlier screen of this process (a benchmark's too) may have left the sound up on a
  // device of its own, or requests waiting on a token.
  endSound();
  endRequests();
  engine::Clock::fix(kStartTime);
  // The first audio block is due at the fixed start time itself, so the first frame already
  // reaches it.
  firstCallback_ = kStartTime;
  nextCallback_ = kStartTime;
  audio::Library::setDeviceFactory([] {
    return std::make_unique<engine::headless::ScriptedOutputDevice>(
        kLatencyFrames, kBlockFrames, engine::headless::ScriptedOutputDevice::Timing::engineClock);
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

// The director goes first: the scene's listener and schedule call into the session through this
// object, so they must be gone before the session is. Search paths are put back only if usePack
// replaced them.
LiveHarness::~LiveHarness() {
  engine::Director::getInstance()->reset();
  session_.reset();
  endSound();
  audio::Library::setDeviceFactory(nullptr);
  DataMaster::getInstance()->clearCache();
  engine::Clock::release();
  if (searchPaths_) engine::FileUtils::getInstance().setSearchPaths(*searchPaths_);
}

// Throws before the sound has started; runAudioTo asks for the current device itself because it
// also runs before then.
engine::headless::ScriptedOutputDevice& LiveHarness::device() {
  engine::headless::ScriptedOutputDevice* device = engine::headless::ScriptedOutputDevice::current();
  if (!device) throw std::logic_error("the live's sound has not started");
  return *device;
}

// The song's file and cue name must match the MUSIC entry that primeLive writes. The effect and
// voice sheets exist but hold no cues.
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

// Each table spelled out here opens with an empty object, so its real rows start at index 1. The
// chart's table name carries the title row's ID and LEVEL, 900 and 2.
void LiveHarness::primeLive(const std::string& chartJson, double seconds, float bpm) {
  writeResources(seconds);
  DataMaster* master = DataMaster::getInstance();
  master->primeTable("master_title.json", R"([{}, {"ID":900,"LEVEL":2,"BPM":)" + std::to_string(bpm) +
                                              R"(,"MUSIC":"song_900","TYPE":1,"EXP":30,"TALK":2,"MISSION":7,"STAMINA":5,
                                              "REWARD":9,"TITLE":"test song"}])");
  std::string buttons = "[{}";
  for (int lane = 0; lane < 8; ++lane) {
    // Takes x from the same laneAt that places the injected touches, so buttons and fingers agree
    // up to the cut to a whole number.
    const std::string x = std::to_string(static_cast<int>(LiveTouchScript::laneAt(lane).x));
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

// Returns false with nothing changed when the pack is absent. Otherwise the resource path must not
// exist yet: creating the link throws if writeResources or an earlier call made it. Tables primed
// before are dropped with the cache.
bool LiveHarness::usePack() {
  const std::string pack = std::string(VL_BINARY_DIR) + "/pack/";
  if (!std::filesystem::exists(pack + "resource/json/master_title.json")) return false;
  std::filesystem::create_directory_symlink(pack + "resource", dir_ + "resource");
  // The application's own files (fonts, packaged pictures) as the game finds them.
  engine::FileUtils& files = engine::FileUtils::getInstance();
  searchPaths_ = files.getSearchPaths();
  files.setSearchPaths({pack + "assets/"});
  DataMaster::getInstance()->clearCache();
  return true;
}

// Card rows get their slot number as ID. Two charaIds give CHARA_ID_1 = 1, CHARA_ID_2 = 2 and "0"
// for slots 3 to 8; ids past the eighth are ignored.
void LiveHarness::partyOfCards(const std::vector<int>& charaIds) {
  DataUser* user = DataUser::getInstance();
  FieldMap party{{"ID", "1"}, {"PARTY_NAME", "1"}, {"PRIORITY", "1"}};
  for (size_t slot = 0; slot < 8; ++slot) {
    const int id = static_cast<int>(slot) + 1;
    party["CHARA_ID_" + std::to_string(id)] = std::to_string(slot < charaIds.size() ? id : 0);
    if (slot >= charaIds.size()) continue;
    FieldMap card = DataMaster::getInstance()->getInitialCharaData(charaIds[slot], 2);
    card["ID"] = std::to_string(id);
    user->userChara_update(card, false);
  }
  user->userParty_update(party);
  user->selectedMainPartyId = 1;
}

void LiveHarness::start(LiveParty party, std::vector<LiveSkillCard> skills) {
  DataUser::getInstance()->setUserRankData();
  session_ = std::make_unique<LiveSession>(host, party, std::move(skills));
  live_ = session_.get();
  scene_ = engine::Scene::create();
  // What the live scene's multi-touch listener does: every touch to the session.
  auto listener = engine::EventListenerTouchAllAtOnce::create();
  listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) live_->touchesBegan(touch->getId(), touch->getLocation(), touch->getTimestamp());
  };
  listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      live_->touchMoved(touch->getId(), touch->getLocation(), touch->getDelta().x, touch->getTimestamp());
    }
  };
  listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) live_->touchEnded(touch->getId(), touch->getLocation(), touch->getTimestamp());
  };
  listener->onTouchesCancelled = listener->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene_);
  // The session advances only through this schedule when the director steps; frame() does not step
  // it directly.
  scene_->schedule([this](float dt) { live_->step(dt); }, 0, "live");
  engine::Director::getInstance()->runWithScene(scene_);
  live_->enter();
  host.view.onJudged = [this](int tag, float offset) {
    errors_.push_back(offset);
    // Holds a temporary map whichever arm is taken, and the reference keeps it alive to the end of
    // the call. A judgement without a script, or with a tag the script lacks, is recorded with
    // touch time 0.
    const auto& times = script_ ? script_->perfectTimes() : std::map<int, float>();
    const auto found = times.find(tag);
    judgements_.push_back({offset, found == times.end() ? 0.0 : script_->touchTimeOf(found->second)});
  };
}

void LiveHarness::startScene() {
  DataUser::getInstance()->setUserRankData();
  sceneMode_ = true;
  engine::Director::getInstance()->runWithScene(GameLiveScene::createScene());
  // One step makes the new scene the running one before its session is looked up. The scene owns
  // that session, so live_ must be dropped when the screen changes.
  engine::Director::getInstance()->step(kFrame);
  auto* screen = dynamic_cast<GameLiveScene*>(Base::getRunningBase());
  live_ = screen ? screen->session() : nullptr;
}

engine::Scene* LiveHarness::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

// The clock stands at each callback's own time while its block is pulled, and ends at until.
// Jitter is added to the nominal time, not to the last callback, so it never builds up: with 10 ms
// blocks and 2 ms jitter, callback 3 falls between 28 and 32 ms. Callbacks count even without a
// device, which keeps the grid steady.
void LiveHarness::runAudioTo(double until) {
  const double block = static_cast<double>(kBlockFrames) / kSampleRate;
  std::uniform_real_distribution<double> late(-timing_.jitterSeconds, timing_.jitterSeconds);
  while (nextCallback_ <= until) {
    engine::Clock::fix(nextCallback_);
    if (auto* device = engine::headless::ScriptedOutputDevice::current()) {
      // Keeps the nominal time of the first pull, without its jitter, as the base for the song's
      // origin.
      if (device->framesConsumed() == 0) firstPull_ = firstCallback_ + static_cast<double>(callbacks_) * block;
      device->pullBlock();
    }
    ++callbacks_;
    nextCallback_ = firstCallback_ + static_cast<double>(callbacks_) * block + late(jitter_);
  }
  engine::Clock::fix(until);
}

void LiveHarness::noteSongStart() {
  // The origin is set once; 0 stands for not known yet.
  if (songOrigin_ != 0 || live_->musicPlaybackId == kUnplayed) return;
  // The song's first frame goes out with the next pull; the device hears a pulled frame a
  // latency after its block's nominal time, less the block itself.
  const int64_t before = device().framesConsumed();
  // Say 4800 frames are consumed, with latency 960, blocks of 480 and a rate of 48000: the origin
  // is 5280 / 48000 = 0.11 s after the first pull.
  songOrigin_ = firstPull_ + static_cast<double>(before + kLatencyFrames - kBlockFrames) / kSampleRate;
}

// The clock already stands at the end of the frame, so touches that fell within it go in now,
// stamped with their scripted time and not the frame's. The loop stops at the first touch not yet
// due, so the script must be in time order.
void LiveHarness::injectDueTouches() {
  if (songOrigin_ == 0 || !script_) return;
  const double now = engine::Clock::steady();
  const auto& touches = script_->touches();
  while (nextTouch_ < touches.size() && songOrigin_ + touches[nextTouch_].time <= now) {
    const LiveTouchScript::Touch& event = touches[nextTouch_++];
    const double stamp = songOrigin_ + event.time;
    const engine::Vec2 where = LiveTouchScript::laneAt(event.lane, event.dx);
    switch (event.phase) {
      case LiveTouchScript::Phase::Began: backend_.touchBegan(event.touch, where, stamp); break;
      case LiveTouchScript::Phase::Moved: backend_.touchMoved(event.touch, where, stamp); break;
      case LiveTouchScript::Phase::Ended: backend_.touchEnded(event.touch, where, stamp); break;
    }
  }
}

void LiveHarness::frame(float dt) {
  // Checked before the step as well as after it, because a session whose scene has gone must not
  // be touched.
  if (sceneMode_ && !dynamic_cast<GameLiveScene*>(Base::getRunningBase())) live_ = nullptr;
  runAudioTo(engine::Clock::steady() + dt);
  if (live_) {
    // The script needs the finished chart, so it is made once, in the first frame that finds the
    // chart ready.
    if (autoPlay_ && live_->isChartReady && !script_) script_ = makeScript();
    injectDueTouches();
  }
  // Only the director's step is timed; audio pulls and touch injection stay outside the
  // measurement.
  const double before = threadCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  engine::Director::getInstance()->step(dt);
  lastStepCpu_ = threadCpuSeconds() - before;
  lastStepWall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  // The live screen may have handed over to the next one in this frame.
  if (sceneMode_ && !dynamic_cast<GameLiveScene*>(Base::getRunningBase())) {
    live_ = nullptr;
    return;
  }
  if (!live_) return;
  noteSongStart();
  while (!host.completions.empty()) {
    const std::string event = host.completions.front();
    // Popped before the call, since handling an event may post again; a completion added that way
    // is handled in this same loop.
    host.completions.pop_front();
    live_->eventFromView(event);
  }
}

// The moments must be in ascending order, as makeScript searches them by halving. An empty list
// plays the chart's own times.
void LiveHarness::playAtMoments(std::vector<double> moments, float offset) {
  moments_ = std::move(moments);
  playPerfectly(offset);
}

// The script of the chart's times, or of the moments given: each distinct time the chart
// judges at is touched at the moment nearest to it, when one lies that close; a time with
// none (a long note's head taken by the finger arriving from a swipe) keeps its own. Every
// moment must be met by one of the chart's times.
std::unique_ptr<LiveTouchScript> LiveHarness::makeScript() {
  const ChartObjects& chart = live_->chart();
  if (moments_.empty()) return std::make_unique<LiveTouchScript>(chart, playOffset_);
  constexpr double kSameMomentSeconds = 0.005;
  std::set<float> judgedTimes;
  const LiveTouchScript ownTimes(chart, 0);
  for (const auto& [tag, time] : ownTimes.perfectTimes()) judgedTimes.insert(time);

  std::map<float, float> moment;
  std::vector<bool> met(moments_.size(), false);
  for (const float time : judgedTimes) {
    const auto after = std::lower_bound(moments_.begin(), moments_.end(), static_cast<double>(time));
    auto nearest = after;
    // With moments 1.0 and 1.5, time 1.498 finds 1.5 ahead and keeps it, being 0.002 away against
    // 0.498. Time 1.503 finds none ahead and steps back to 1.5. A tie goes to the later moment.
    if (after == moments_.end() || (after != moments_.begin() && time - *std::prev(after) < *after - time)) {
      nearest = std::prev(after);
    }
    if (nearest == moments_.end() || std::fabs(*nearest - time) > kSameMomentSeconds) continue;
    moment[time] = static_cast<float>(*nearest);
    met[static_cast<size_t>(nearest - moments_.begin())] = true;
  }
  // One unmet moment voids the whole script: the empty one touches nothing, and because it is not
  // null, frame() does not try again.
  if (std::find(met.begin(), met.end(), false) != met.end()) {
    momentsMatch_ = false;
    return std::make_unique<LiveTouchScript>(ChartObjects{}, 0);
  }
  // Captures the map by copy, so the function stays valid after this method returns. The lookup
  // needs an exactly equal float; a time that is not a key passes unchanged.
  return std::make_unique<LiveTouchScript>(chart, playOffset_, [moment](float time) {
    const auto found = moment.find(time);
    return found == moment.end() ? time : found->second;
  });
}

// May also end at the frame limit, so a caller must look at host.scene to know whether a scene was
// asked for.
void LiveHarness::runUntilScene(int limit) {
  for (int i = 0; i < limit && host.scene < 0; ++i) frame();
}
