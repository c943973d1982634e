/*
 * Runs one live from entry to exit as a state machine: step dispatches on liveState each frame,
 * while touches, view events and host callbacks change that state in between. The normal path goes
 * from the latency wait through audio loading, chart building behind a cover and the start
 * animation into play, then through the end animation to a chain of posts sent one at a time.
 * Popups park the session in kWait, and the selector names they carry are names that eventFromView
 * handles. The states share stateFrameCounter as their sub-step marker, so it has to hold the
 * value the next state expects when the state changes. enter must run before step, because it
 * creates the input, score and skill objects; play_ follows in setUpNode.
 */
#include "scenes/live/LiveSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AppData.h"
#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/live/LiveEventTotals.h"

namespace {
// Used when the user's own threshold is zero or negative.
constexpr float kDefaultMemAlertThreshold = 0.2f;
constexpr float kDefaultBpm = 120;
constexpr int kPauseSePriority = 5;
constexpr int kEventLive = 2;
constexpr float kBatteryLow = 0.2f;
constexpr float kBatteryVeryLow = 0.1f;
constexpr int kPvpLive = 3;

// Difficulties 2 to 5 each have their own speed setting; any other value falls back to the easy
// one.
float noteSpeed() {
  const DataUser* user = DataUser::getInstance();
  switch (user->selectedDifficulty) {
    case 2: return user->userLiveNodeSpeedNormal;
    case 3: return user->userLiveNodeSpeedHard;
    case 4: return user->userLiveNodeSpeedExpert;
    case 5: return user->userLiveNodeSpeedMother;
    default: return user->userLiveNodeSpeedEasy;
  }
}
}  // namespace

void LiveSessionHost::playEffect(const std::string& cue, int priority) { CRIUtil::playAudioByNameSe(cue, priority); }

void LiveSessionHost::playGameEffect(const std::string& cue) { Manager::playSE(cue, false); }

void LiveSession::playSe(const char* cue, int priority) { host_.playEffect(cue, priority); }

LiveSession::LiveSession(LiveSessionHost& host, LiveParty party, std::vector<LiveSkillCard> skillCards)
    : host_(host), party_(party), skillCards_(std::move(skillCards)) {
  // A party without life would fail at its first judgement.
  party_.life = std::max(party_.life, 1);
}

LiveSession::~LiveSession() = default;

// The lock taken here is given back in stopLiveAudio.
void LiveSession::enter() {
  initValues();
  CRIUtil::initilaize();
  CRIUtil::setCriManaLock(true);
}

// Puts the session back to its starting values and builds the objects that depend on the user's
// settings. The chart is left for setUpNode, which runs later, behind the cover.
void LiveSession::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  livePlayMode = user->livePlayMode;
  musicRow = master->getMusicTitleByDUSetting();
  const FieldMap mission = master->getMissionData(fieldOf(musicRow, "MISSION").asInt());
  const char* thresholds[] = {"MISSION_SCORE_C", "MISSION_SCORE_B", "MISSION_SCORE_A", "MISSION_SCORE_S"};
  // Stored from C up to S; updateRank turns the index into the rank, so this order must stay.
  for (int i = 0; i < 4; ++i) rankScore[i] = fieldOf(mission, thresholds[i]).asFloat();
  posts = LivePosts{};
  // Raised on every live until the saved flag says the migration is done; postResultsUpdate then
  // sends it in its turn of the chain.
  posts.toMigrateUserMusic = !AppData::getBool("SAVED_MIGRATE_USER_MUSIC_IS_END");
  isFirstStart = true;
  isChartReady = false;
  canBuildChart = false;
  sceneStartTime = engine::Clock::now();
  // -1 means the player has not yet reported the song as running. processingUpdate sets it to 0
  // once it does, and until then songTimeOf gives touches no song time.
  musicStartWait = -1;
  loadWaitFrames = 0;
  latencyWaitFrames = 0;
  liveState = kLatency;
  resumeState = -1;
  stateFrameCounter = 0;
  musicPlaybackId = -999;
  NativeLauncher::nativeLaunch("onGetBatteryLevel", "", "", "", 0, 0, 0);
  // The baseline for the drop test in eventFromView: a level that is already low here does not
  // interrupt the live by itself.
  lastBatteryLevel = user->batteryLevel;
  const float threshold = user->memAlertThreshold;
  clock_ = SongClock{};
  clock_.setAlertThreshold(threshold > 0 ? threshold : kDefaultMemAlertThreshold);
  engine::log("memAlertThreshold  %f", static_cast<double>(threshold));
  bpm = fieldOf(musicRow, "BPM").asFloat();
  // The tempo is a divisor below, so zero or a negative value must not get past this point.
  if (bpm <= 0) {
    engine::logWarning("live: song %d has no tempo; timing its chart at %.0f BPM", user->selectedMusicId,
                static_cast<double>(kDefaultBpm));
    bpm = kDefaultBpm;
  }
  // The sign is turned round: a user setting of 3 gives an offset of minus three timing steps.
  timingOffset = static_cast<float>(-(user->userLiveTiming * static_cast<double>(kTimingStep)));
  // A tick is a twelfth of a beat. At 120 BPM a beat lasts 0.5 s, so a tick lasts about 0.042 s.
  secondsPerTick = 60 / bpm / 12;
  // A higher speed setting means a shorter travel time: 0 gives 2.0 s, 0.5 gives 1.25 s and 1
  // gives 0.5 s, before the lower bound applies.
  travelTime = std::max(kMinTravelTime, 0.5f + (1 - noteSpeed()) * 1.5f);
  const int slideTimer = user->slideLaneTimer > 0 ? user->slideLaneTimer : LaneInput::kDefaultSlideLaneTimer;
  input_ = std::make_unique<LaneInput>(livePlayMode == 1, user->isWideScreen == 1, slideTimer);
  tables_ = JudgeTables::fromMaster(livePlayMode);
  // A provisional score for no notes. It has to exist before the chart does, because step hands
  // currentCombo to the PvP exchange from the first frame; setUpNode replaces it.
  score_ = std::make_unique<LiveScore>(tables_, 0, 0.0f, party_.life);
  const float scorePlusBase = static_cast<float>(party_.vocal + party_.perform + party_.visual) * party_.musicKeisu;
  skills_ = std::make_unique<LiveSkills>(skillCards_, scorePlusBase, user->isSkillEffectDisable, host_.skillView());
  // Stays null outside a PvP live, and step and onPvpEvent test for that.
  pvp_.reset();
  if (user->liveType == kPvpLive) pvp_ = std::make_unique<PvpLiveExchange>(user->pvpRequestSpanLive);
}

void LiveSession::step(float dt) {
  // Runs ahead of the state switch, so the exchange gets its time in every state, waiting and
  // loading included.
  if (pvp_) pvp_->step(dt, !songEnded(), score_->currentCombo);
  switch (liveState) {
    case kLatency: latencyProcessingUpdate(); break;
    case kPrepare: prepareUpdate(); break;
    case kStart:
      // The counter starts the animation once; the state then holds until onStartAnimationEnd.
      // Whoever enters kStart must therefore set the counter to 0, or no animation runs and the
      // live stays here.
      if (stateFrameCounter == 0) {
        stateFrameCounter = 1;
        host_.runStartAnimation(isFirstStart, [this] { reloadSound(); }, [this] { onStartAnimationEnd(); });
      }
      break;
    case kPlay:
      processingUpdate(dt);
      host_.updateLabels();
      break;
    case kPostResults: postResultsUpdate(); break;
    case kInterrupted:
      engine::log("LIVE_INTERRUPTING---%d", interruptFrames);
      if (interruptFrames > 0) --interruptFrames;
      if (interruptFrames == 0) {
        // The state goes back first because onPause does nothing outside kPlay.
        liveState = resumeState;
        onPause(0);
      }
      break;
    case kResume:
      // The clock follows the player until it reports state 2, the same value processingUpdate
      // waits for at the first start. Notes stay still meanwhile, as play_ is stepped in kPlay
      // alone.
      clock_.setFromAudio(CRIUtil::getAudioTime(musicPlaybackId));
      if (CRIUtil::getAudioState() == 2) liveState = resumeState;
      break;
    default: break;
  }
}

// Holds the live until the latency estimator reports 0 or the frame limit is reached. Both ways
// out store audioLatencyMsec before the audio is loaded, and the estimate is cut to whole
// milliseconds: 42.7 becomes 42.
void LiveSession::latencyProcessingUpdate() {
  DataUser* user = DataUser::getInstance();
  const int state = CRIUtil::latencyState();
  if (state != 0) {
    engine::log("******************* 遅延予測準備中 %d", state);
    // The estimator may never settle (stopped or failed): the live goes on uncorrected.
    if (++latencyWaitFrames < kLatencyWaitFrames) return;
    engine::logWarning("live: no output latency estimate (state %d) after %d frames; playing without compensation",
                state, latencyWaitFrames);
    user->audioLatencyMsec = 0;
  } else {
    const float latencyMs = CRIUtil::getLatencyEstimateMsec();
    user->audioLatencyMsec = static_cast<int>(latencyMs);
    engine::log("******************* 遅延予測準備完了 %d  遅延:%f 調整%f", state, static_cast<double>(latencyMs),
                static_cast<double>(-latencyMs / 1000));
  }
  loadAudio();
  stateFrameCounter = 0;
  liveState = kPrepare;
}

// Works through three steps marked by stateFrameCounter: 0 raises the cover, 1 builds the chart
// once the cover's callback has set canBuildChart, and 2 lowers the cover. The building thus
// happens while the cover hides the screen.
void LiveSession::prepareUpdate() {
  if (!canBuildChart && stateFrameCounter == 0) {
    stateFrameCounter = 1;
    host_.runCover(true, [this] { canBuildChart = true; });
  }
  if (canBuildChart && stateFrameCounter == 1) {
    stateFrameCounter = 2;
    setUpNode();
  }
  // The time counts from initValues, so a long latency wait uses up part or all of it, and the
  // cover may then drop as soon as the chart is ready.
  if (engine::Clock::now() - sceneStartTime > kPrepareSeconds && isChartReady && stateFrameCounter == 2) {
    stateFrameCounter = 3;
    host_.runCover(false, [this] {
      canBuildChart = true;
      stateFrameCounter = 0;
      liveState = kStart;
    });
  }
}

// Turns the master's lane and chart rows into the built chart, then creates the real score and the
// LivePlay that judges it. Odd rows are logged and the live goes on with what remains.
void LiveSession::setUpNode() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const FieldMapList buttons = master->getLiveButtons();
  if (buttons.size() < LiveChart::kLanes) {
    engine::logWarning("live: the lane table has %zu rows; lanes without a row stay empty", buttons.size());
  }
  const LaneLayout layout = LaneLayout::fromRows(buttons, kScreenHeight);
  const LiveChart chart = LiveChart::fromRows(master->getLiveScoreData(user->selectedMusicId, user->selectedDifficulty));
  if (chart.wasReordered()) engine::logWarning("live: chart rows out of time order were put in order");
  if (chart.droppedRows() > 0) engine::logWarning("live: %d chart rows with impossible times dropped", chart.droppedRows());
  chart_ = ChartBuilder(layout, {timingOffset, secondsPerTick, travelTime}).build(chart);
  const int notes = chart_.noteCount;
  // The party's whole strength is spread evenly over the notes: three values of 10000 with a
  // musicKeisu of 1.2 make 36000, so 400 notes are worth 90 each.
  const float total = static_cast<float>(party_.vocal + party_.perform + party_.visual) * party_.musicKeisu;
  // A chart without notes judges nothing; its score per note is 0.
  score_ = std::make_unique<LiveScore>(tables_, notes, notes > 0 ? total / static_cast<float>(notes) : 0.0f,
                                       party_.life);
  // Must come after the new score is in place: LivePlay is handed the score object, and the
  // assignment above destroys the provisional one.
  play_ = std::make_unique<LivePlay>(chart_, tables_, *input_, *score_, travelTime, host_.noteView());
  LiveSettlement::preloadTables();
  isChartReady = true;
}

// Can be called again during a live, which reloadSound does. It stops and unloads everything
// first, so the earlier playback is gone and the song has to be played again for a new playback
// id.
void LiveSession::loadAudio() {
  const DataUser* user = DataUser::getInstance();
  const std::string acf = Manager::getPathServerSound("sound/ZuvoVarivod.acf");
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  CRIUtil::loadAudio(acf, Manager::getPathServerSound("sound/music/effect.acb"));
  CRIUtil::loadAudio(acf, Manager::getPathServerSound("sound/music/live_voice.acb"));
  CRIUtil::loadAudio(acf, Manager::getPathServerSound(Manager::getPathServerMusic(fieldOf(musicRow, "MUSIC").asString())));
  CRIUtil::setVolumeByCategory("BGM", user->userVolumeGameBgm);
  CRIUtil::setVolumeByCategory("SE", user->userVolumeGameSe);
  CRIUtil::setVolumeByCategory("VOICE", user->userVolumeGameVoice);
}

// The first start of the song. The clock is set from the player only after the position has gone
// to 0, so both begin together.
void LiveSession::startMusic() {
  musicPlaybackId = CRIUtil::playAudioByName(fieldOf(musicRow, "MUSIC").asString(), kSongPriority);
  CRIUtil::resumeAudio();
  CRIUtil::setAudioTime(0);
  clock_.setFromAudio(CRIUtil::getAudioTime(musicPlaybackId));
}

void LiveSession::reloadSound() {
  loadAudio();
  // The player takes whole milliseconds: a clock at 63.25 s becomes 63250.
  CRIUtil::setAudioTime(static_cast<int>(std::lround(clock_.time() * 1000)));
}

// Starts the song under a new playback id after a pause or a continue. Play does not go on here:
// kResume waits until the player runs, then step restores resumeState.
void LiveSession::onResume() {
  musicPlaybackId = CRIUtil::playAudioByName(fieldOf(musicRow, "MUSIC").asString(), kSongPriority);
  clock_.setFromAudio(CRIUtil::getAudioTime(musicPlaybackId));
  CRIUtil::setAudioTime(0);
  liveState = kResume;
}

// Both the first start and every later resume end their animation here. Clearing isFirstStart
// keeps the guest history and startMusic to one run per live.
void LiveSession::onStartAnimationEnd() {
  stateFrameCounter = 0;
  if (!isFirstStart) {
    onResume();
    return;
  }
  isFirstStart = false;
  guestHistoryCheck();
  startMusic();
  liveState = kPlay;
}

// Returns whether the frame may go on to move and judge notes. False means the state has already
// changed to a pause, a popup or the end, so the caller must stop. The player is asked for its
// position only when the clock wants it; other frames advance by dt.
bool LiveSession::syncClock(float dt) {
  if (!clock_.needsAudio()) {
    clock_.advance(dt);
    return true;
  }
  switch (clock_.sync(CRIUtil::getAudioTime(musicPlaybackId))) {
    case SongClock::Sync::Jumped:
      onPause(1);
      return false;
    case SongClock::Sync::Ended: {
      const DataUser* user = DataUser::getInstance();
      // Practice in the tutorial and a check play end in a retry popup and skip endGame, so
      // nothing is settled for them. Tutorial phase 3 is the exception and is settled like a
      // normal live.
      if (!user->isTutorialEnd && user->tutorialPhase != 3) {
        liveState = kWait;
        host_.showPopup({{"type", 12}, {"title", "LIVE完了！"},
                         {"message", "ゲームの遊び方は分かったかな？\n「もう一度」で\n再度練習ができます。"},
                         {"negativeSelector", "onRetryTutorial"}, {"positiveSelector", "onEndTutorial"}});
      } else if (user->isTutorialEnd && user->isCheckPlay) {
        liveState = kWait;
        host_.showPopup({{"type", 12}, {"title", "確認演奏"}, {"message", "「もう一度」で\n再度確認ができます。"},
                         {"negativeSelector", "onRetryCheckPlay"}, {"positiveSelector", "onEndCheckPlay"}});
      } else {
        endGame();
      }
      return false;
    }
    case SongClock::Sync::Running:
      return true;
  }
  return true;
}

// One frame of play. Until the player reports the song running it returns early, so no note moves
// and no skill runs against a silent song.
void LiveSession::processingUpdate(float dt) {
  if (musicStartWait == -1) {
    if (CRIUtil::getAudioState() == 2) {
      // Leaving -1 makes this branch run once per live, since only initValues sets it back. The
      // stamina is therefore taken when the song really starts: a song that fails to load costs
      // nothing, and a resume does not pay again.
      musicStartWait = 0;
      consumeStamina();
      clock_.resync();
      return;
    }
    // The error popup comes on the first frame past the limit, and its button opens scene 20.
    if (++loadWaitFrames <= kMusicStartWaitFrames) return;
    host_.showPopup({{"type", 0}, {"title", "読み込みエラー"}, {"message", "楽曲を再読込します"},
                     {"positiveSelector", "onMusicLoadError"}});
    liveState = kWait;
    return;
  }
  if (!syncClock(dt)) return;
  // Skills run on a capped frame time, while the notes below follow the song clock itself.
  const float skillDt = SongClock::cappedFrameTime(dt);
  // The order matters: the skills see the score and spawned count as the last frame left them,
  // play_ then spawns and judges, and the touches age only after play_ has had them.
  skills_->step(skillDt, *score_, play_->spawnedCount());
  play_->step(clock_.time());
  input_->age();
  skills_->countDown(skillDt);
  // Checked last, so all judgements of this frame are in the score before the live fails.
  if (score_->failed) failGame();
}

// The last threshold reached wins, which relies on them rising from C to S. With 10000, 20000,
// 30000 and 40000, a score of 25000 gives rank 2; a score below the first gives 0.
void LiveSession::updateRank() {
  rank = 0;
  for (int grade = 0; grade < 4; ++grade) {
    if (score_->score >= rankScore[grade]) rank = grade + 1;
  }
}

// Freezes the result into a LiveOutcome and settles it, which also prepares posts for
// postResultsUpdate to send after the animation. updateRank has to run before the rank is copied.
void LiveSession::endGame() {
  stopLiveAudio();
  stateFrameCounter = 0;
  updateRank();
  LiveOutcome outcome;
  outcome.musicRow = musicRow;
  outcome.partyRow = DataUser::getInstance()->userParty_get(DataUser::getInstance()->selectedMainPartyId);
  outcome.score = score_->score;
  outcome.maxCombo = score_->maxCombo;
  outcome.counts = score_->counts;
  outcome.rank = rank;
  outcome.partyLuck = party_.luck;
  outcome.isPvpLive = DataUser::getInstance()->liveType == kPvpLive;
  // Kept so that settleAgain can repeat the settlement from the same result.
  settledOutcome_ = outcome;
  liveState = LiveSettlement(outcome, posts).endGame() ? kFullCombo : kClear;
  // The state is captured by value, so the callback knows which animation ended whatever liveState
  // holds by then.
  host_.runEndAnimation(liveState, [this, state = liveState] { onEndAnimationEnd(state); });
}

void LiveSession::failGame() {
  // A PvP live does not stop at zero life; it plays on to the end of the song.
  if (DataUser::getInstance()->liveType == kPvpLive) return;
  clock_.resync();
  stateFrameCounter = 0;
  resumeState = liveState;
  liveState = kFail;
  // Paused, not stopped: the player may still continue, and the resync above makes the clock read
  // the audio again.
  CRIUtil::pauseAudioByCueId(musicPlaybackId);
  host_.runEndAnimation(kFail, [this] { onEndAnimationEnd(kFail); });
}

// A full combo plays its own animation and then the clear one, which brings control back here. A
// normal clear goes on to the posts. The early tutorial and a check play get their retry popup,
// failed or not; any other failure is offered a continue.
void LiveSession::onEndAnimationEnd(int state) {
  const DataUser* user = DataUser::getInstance();
  if (state == kFullCombo) {
    liveState = kClear;
    host_.runEndAnimation(kClear, [this] { onEndAnimationEnd(kClear); });
    return;
  }
  const bool tutorialEnds = !user->isTutorialEnd && user->tutorialPhase <= 2;
  if (state == kClear && !tutorialEnds && !user->isCheckPlay) {
    stateFrameCounter = 0;
    liveState = kPostResults;
    return;
  }
  stateFrameCounter = 0;
  liveState = kWait;
  if (tutorialEnds) {
    host_.showPopup({{"type", 12}, {"title", "LIVE完了！"},
                     {"message", "ゲームの遊び方は分かったかな？\n「もう一度」で\n再度練習ができます。"},
                     {"negativeSelector", "onRetryTutorial"}, {"positiveSelector", "onEndTutorial"}});
  } else if (user->isCheckPlay) {
    host_.showPopup({{"type", 12}, {"title", "確認演奏"}, {"message", "「もう一度」で\n再度確認ができます。"},
                     {"negativeSelector", "onRetryCheckPlay"}, {"positiveSelector", "onEndCheckPlay"}});
  } else {
    showContinuePopup();
  }
}

// Sends at most one post per pass and then waits in kWait. The completion event lowers that post's
// flag and returns to this state, so the next pass finds the next one. The counter stays at its
// limit, so the opening delay is spent only once.
void LiveSession::postResultsUpdate() {
  if (stateFrameCounter < kPostWaitFrames) {
    ++stateFrameCounter;
    return;
  }
  liveState = kWait;
  DataUser* user = DataUser::getInstance();
  // The tutorial leaves before the commit and the posts.
  if (!user->isTutorialEnd) {
    Manager::tutorialGA("id_3");
    user->tutorialPhase = 4;
    user->tutorialStep = 0;
    host_.gotoScene(3);
    return;
  }
  if (user->isCheckPlay) {
    host_.gotoScene(234);
    return;
  }
  // The server hears of the live only once the device holds its settlement.
  if (!userdb::commitKept(user->getDatabasePath())) {
    user->setUserStatus();
    user->setUserRankData();
    return host_.showStorageFull([this] { settleAgain(); });
  }
  // The order of the rows is the order of sending. A null params sends an empty map.
  const struct {
    bool flag;
    const char* operation;
    const FieldMap* params;
  } chain[] = {
      {posts.toPostUserInfo, "postUserInfo", nullptr},
      {posts.toPostScore, "postScore", &posts.scorePostData},
      {posts.toPostPartyInfo, "postPartyInfo", nullptr},
      {posts.toPostScoreEvent, "postScoreEventData", &posts.scoreEventPostData},
      {posts.toPostExchangeEvent, "postExchangeEventData", &posts.exchangeEventPostData},
      {posts.toPostTeamScoreEvent, "postTeamScoreEventData", &posts.teamScoreEventPostData},
      {posts.toPostLevelUpEvent, "postLevelUpEventData", &posts.levelUpEventPostData},
      {posts.toPostUserProfile, "postUserProfile", nullptr},
      {posts.toMigrateUserMusic, "migrateUserMusic", nullptr},
      {posts.toPostPvpRoomUpdate, "pvpRoomUpdate", &posts.pvpRoomUpdateData},
      {posts.toPostPvpPoint, "postPvpPointData", &posts.pvpPointPostData},
  };
  // With only the score and the profile pending, the first pass sends postScore, the second
  // postUserProfile, and the third finds no flag and opens scene 30.
  for (const auto& post : chain) {
    if (!post.flag) continue;
    host_.sendPost(post.operation, post.params ? *post.params : FieldMap{});
    return;
  }
  host_.gotoScene(30);
}

// Repeats the settlement after a failed commit. Its result is ignored because the end animation
// has already played, and the full counter skips the opening delay.
void LiveSession::settleAgain() {
  LiveSettlement(settledOutcome_, posts).endGame();
  stateFrameCounter = kPostWaitFrames;
  liveState = kPostResults;
}

// Returns true when the name belongs to a post, even a stale one, so eventFromView stops there.
// The suffixed answers share the flag of their post; a new suffix needs its own row, or the chain
// would stay in kWait after it.
bool LiveSession::onPostComplete(const std::string& name) {
  const struct {
    const char* event;
    bool* flag;
  } completions[] = {
      {"onPostUserInfoComplete", &posts.toPostUserInfo},
      {"onPostScoreComplete", &posts.toPostScore},
      {"onPostPartyInfoComplete", &posts.toPostPartyInfo},
      {"onPostScoreEventDataComplete", &posts.toPostScoreEvent},
      {"onPostExchangeEventDataComplete", &posts.toPostExchangeEvent},
      {"onPostExchangeEventDataComplete20x", &posts.toPostExchangeEvent},
      {"onPostExchangeEventDataComplete300", &posts.toPostExchangeEvent},
      {"onPostExchangeEventDataComplete301", &posts.toPostExchangeEvent},
      {"onPostExchangeEventDataComplete40x", &posts.toPostExchangeEvent},
      {"onPostTeamScoreEventDataComplete", &posts.toPostTeamScoreEvent},
      {"onPostLevelUpEventDataComplete", &posts.toPostLevelUpEvent},
      {"onPostLevelUpEventDataComplete20x", &posts.toPostLevelUpEvent},
      {"onPostLevelUpEventDataComplete300", &posts.toPostLevelUpEvent},
      {"onPostLevelUpEventDataComplete301", &posts.toPostLevelUpEvent},
      {"onPostLevelUpEventDataComplete40x", &posts.toPostLevelUpEvent},
      {"onPostUserProfileComplete", &posts.toPostUserProfile},
      {"onMigrateUserMusicComplete", &posts.toMigrateUserMusic},
  };
  for (const auto& completion : completions) {
    if (name != completion.event) continue;
    // A completion that arrives again after its post was settled is stale: it neither settles
    // twice nor sends the post now in flight a second time.
    if (!*completion.flag) return true;
    // Refused (after its popup): nothing was counted, and the results go on without the panel.
    if (!name.ends_with("40x")) settleEventPost(name);
    *completion.flag = false;
    liveState = kPostResults;
    return true;
  }
  return false;
}

// Called for every post that was not refused; names that match no event fall through without
// effect.
void LiveSession::settleEventPost(const std::string& name) {
  const DataServer* server = DataServer::getInstance();
  LiveEventTotals totals(DataUser::getInstance()->liveResult);
  // 20x: the server capped the change; 300 and 301: the event is closed. Either way the
  // total stands as answered and the live counted nothing toward it.
  const bool counted = name.ends_with("Complete");
  // The first two events match the plain name only. The other two match by prefix, so an answer
  // ending in 300 also stores its total, with counted false.
  if (name == "onPostScoreEventDataComplete") {
    totals.scoreEvent(posts.scoreEventPostData, server->getScoreEventData());
  } else if (name == "onPostTeamScoreEventDataComplete") {
    totals.teamScoreEvent(posts.teamScoreEventPostData, server->getTeamScoreEventData());
  } else if (name.rfind("onPostExchangeEventDataComplete", 0) == 0) {
    totals.exchangeEvent(posts.exchangeEventPostData, server->getExchangeEventData(), counted);
  } else if (name.rfind("onPostLevelUpEventDataComplete", 0) == 0) {
    totals.levelUpEvent(posts.levelUpEventPostData, server->getLevelUpEventData(), counted);
  }
}

std::string LiveSession::popupTitleLine() const {
  return fieldOf(musicRow, "TITLE").asString() + "\n" +
         Manager::getDifficultyString(DataUser::getInstance()->selectedDifficulty);
}

// Kind 1 comes from a jump in the audio and is tested first, so it gets its own popup even in a
// check play.
void LiveSession::showPausePopup(int kind) {
  const DataUser* user = DataUser::getInstance();
  FieldMap popup{{"title", "一時停止"}, {"message", popupTitleLine()}, {"negativeSelector", "onConfirmFromPause"},
                 {"positiveSelector", "onResume"}};
  if (kind == 1) {
    popup["type"] = 9;
    popup["negativeSelector"] = "";
  } else if (user->isCheckPlay) {
    popup["type"] = 11;
    popup["message"] = "確認演奏をやめますか？";
    popup["negativeSelector"] = "onExitFromCheckPlay";
  } else {
    popup["type"] = user->isTutorialEnd ? 8 : 10;
  }
  host_.showPopup(popup);
}

// fromContinue picks the popup a refusal returns to: the continue offer or the pause menu.
void LiveSession::showConfirmPopup(int fromContinue) {
  host_.showPopup({{"type", 16}, {"title", "諦める"},
                   {"message", "諦めるとLIVEの報酬は\nGETできません。\nよろしいですか？"},
                   {"negativeSelector", fromContinue ? "onContinuePop" : "onPasue"}, {"positiveSelector", "exitGame"}});
}

void LiveSession::showContinuePopup() {
  if (!DataUser::getInstance()->isTutorialEnd) {
    // The tutorial's continue is free: its selector leads to continueLive(false).
    host_.showPopup({{"type", 15}, {"title", "コンティニュー"}, {"message", "LIFEが0になってしまいました。\nLIFE全快で再開しますか？"},
                     {"positiveSelector", "onContinueIntutorail"}});
    return;
  }
  char message[256];
  // snprintf cuts the text at the buffer's size. Japanese characters take three bytes each in
  // UTF-8, so a longer message reaches 256 sooner than its length suggests.
  std::snprintf(message, sizeof message,
                "LIFEが0になってしまいました。\nコアジュエルを%d個使用して\nLIFE全快で再開しますか？", kContinueJewels);
  host_.showPopup({{"type", 14}, {"title", "コンティニュー"}, {"message", message},
                   {"negativeSelector", "onConfirmFromContinue"}, {"positiveSelector", "onContinue"}});
}

void LiveSession::menu1Callback() {
  if (liveState != kPlay) return;
  playSe("se_btn_game_stop", kPauseSePriority);
  host_.pauseButtonEffect();
  onPause(0);
}

// The guard makes a second request harmless, for example when the app goes to the background with
// the popup already open. Resuming goes through kStart and its animation, and resumeState brings
// play back afterwards.
void LiveSession::onPause(int kind) {
  if (liveState != kPlay) return;
  resumeState = kPlay;
  liveState = kWait;
  CRIUtil::pauseAudioByCueId(musicPlaybackId);
  showPausePopup(kind);
}

// Silences the song at once but leaves the popup to the next step, which turns this state into an
// ordinary pause.
void LiveSession::interrupt() {
  if (liveState != kPlay) return;
  resumeState = kPlay;
  liveState = kInterrupted;
  interruptFrames = 0;
  CRIUtil::pauseAudioByCueId(musicPlaybackId);
}

void LiveSession::continueLive(bool payJewels) {
  DataUser* user = DataUser::getInstance();
  if (payJewels) {
    // Both balances count together. When they fall short nothing has changed yet, so the player
    // can buy and try again.
    if (user->userCandy + user->userFreeCandy < kContinueJewels) {
      host_.showToBuyPopup();
      return;
    }
    user->consumeCandy(kContinueJewels);
    NativeLauncher::nativeLaunch("onGA", "Vivlune", "use_jewel", "live_continue", 1, 0, 0);
  }
  score_->refillLife();
  host_.updateLabels();
  stateFrameCounter = 0;
  // The start animation runs again, but with isFirstStart already false it ends in onResume, so
  // the song is not begun as a first start.
  liveState = kStart;
  resumeState = kPlay;
}

// Charges the live once: nothing for a check play, event items for an event live, stamina
// otherwise.
void LiveSession::consumeStamina() {
  DataUser* user = DataUser::getInstance();
  if (user->isCheckPlay) return;
  // Regenerated up to now also when the live costs event items, so the stamina shown after
  // it is the player's own.
  Manager::updateUserStamina();
  if (user->liveType == kEventLive) {
    int items = fieldOf(musicRow, "USE_ITEM_NUM").asInt();
    // A fixed factor wins and applies whatever its size; the other counts only above 1. Fractions
    // are dropped: 5 items at 1.5 cost 7.
    if (user->isFixedItemKeisu) {
      items = static_cast<int>(static_cast<float>(items) * user->fixedKeisu);
    } else if (user->itemKeisu > 1.0f) {
      items = static_cast<int>(static_cast<float>(items) * user->itemKeisu);
    }
    user->consumeScoreEventItem(fieldOf(musicRow, "USE_ITEM_ID").asInt(), items);
    return;
  }
  int cost = fieldOf(musicRow, "STAMINA").asInt();
  // A PvP live pays the song's plain cost, without factors.
  if (user->liveType != kPvpLive) {
    if (user->isFixedStaminaKeisu) {
      cost = static_cast<int>(static_cast<float>(cost) * user->fixedKeisu);
    } else if (user->staminaKeisu > 1.0f) {
      cost = static_cast<int>(static_cast<float>(cost) * user->staminaKeisu);
    }
  }
  // Stops at zero: 8 stamina against a cost of 10 leaves 0.
  user->userStamina = std::max(user->userStamina - cost, 0);
  user->updateUserStatus();
}

// Records the guest only after the tutorial and only for GUEST_STATUS 1.
void LiveSession::guestHistoryCheck() {
  DataUser* user = DataUser::getInstance();
  if (!user->isTutorialEnd || fieldOf(user->selectedGuest, "GUEST_STATUS").asInt() != 1) return;
  const std::string now = std::to_string(engine::Clock::now());
  user->userGuestHistory_insert({{"FRIEND_ID", fieldOf(user->selectedGuest, "USER_ID").asString()},
                                 {"SYSTEM_FIRST_TIME", now},
                                 {"SYSTEM_ACCESS_TIME", now}});
}

// Playback stops before its data is unloaded. A sound meant to be heard while leaving has to go
// through playGameEffect.
void LiveSession::stopLiveAudio() {
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  CRIUtil::setCriManaLock(false);
}

void LiveSession::exitGame() {
  stopLiveAudio();
  host_.gotoScene(10);
}

// kWait counts as ended, so the PvP exchange is told the same during a pause popup as after the
// song.
bool LiveSession::songEnded() const {
  return liveState == kFullCombo || liveState == kClear || liveState == kPostResults || liveState == kWait;
}

// The PvP room's answers: the own result sent, the others' results, the relations, and the
// points, which the chain's completion below settles as well.
bool LiveSession::onPvpEvent(const std::string& name) {
  if (!pvp_) return false;
  if (name == "onPvpRoomUpdateComplete") {
    // A repeated answer is consumed without sending the room into its wait again.
    if (!posts.toPostPvpRoomUpdate) return true;
    posts.toPostPvpRoomUpdate = false;
    // The state stays kWait here: the chain moves on only after the relations or points answer,
    // once the others' results are in.
    pvp_->onOwnResultSent();
    host_.showResultWait();
    return true;
  }
  if (name == "onGetPvpRoomComplete") {
    if (pvp_->onRoomAnswer(posts, rank, musicRow)) host_.closeResultWait();
    return true;
  }
  if (name == "onPvpRoomTimeOut") {
    if (pvp_->onRoomTimedOut(posts, rank, musicRow)) host_.closeResultWait();
    return true;
  }
  if (name == "onGetPvpRelationComplete") {
    PvpLiveExchange::applyRelations();
    // The chain's wait was spent before its first post: the next post leaves at once.
    liveState = kPostResults;
    return true;
  }
  const std::string points = "onPostPvpPointDataComplete";
  // Suffixed answers settle too, but only the plain name is passed on as a success. With the flag
  // already down, the name is left unhandled.
  if (name.rfind(points, 0) == 0 && posts.toPostPvpPoint) {
    PvpLiveExchange::settlePoints(posts, name == points, rank);
    posts.toPostPvpPoint = false;
    liveState = kPostResults;
    return true;
  }
  return false;
}

// PvP answers and post completions are tried first, and each ends the handling once it has
// consumed the name. The rest are popup selectors and events of the app and device.
void LiveSession::eventFromView(const std::string& name) {
  DataUser* user = DataUser::getInstance();
  if (onPvpEvent(name)) return;
  if (onPostComplete(name)) return;
  if (name == "onPlayPositiveSound" || name == "onToBuyYes") {
    playSe("se_btn_positive");
  } else if (name == "onPlayNegativeSound") {
    playSe("se_btn_negative");
  } else if (name == "onToBuy") {
    host_.showToBuyPopup();
  } else if (name == "onResume") {
    playSe("se_btn_positive");
    // Only starts the animation; the song itself resumes in onStartAnimationEnd.
    stateFrameCounter = 0;
    liveState = kStart;
  } else if (name == "onConfirmFromPause") {
    playSe("se_btn_negative");
    showConfirmPopup(0);
  } else if (name == "onPasue") {
    playSe("se_btn_negative");
    showPausePopup(0);
  } else if (name == "onConfirmFromContinue" || name == "onToBuyNo") {
    playSe("se_btn_negative");
    showConfirmPopup(1);
  } else if (name == "onContinuePop") {
    playSe("se_btn_negative");
    showContinuePopup();
  } else if (name == "onClosePurchasePopup") {
    showContinuePopup();
  } else if (name == "exitGame") {
    // The live's own audio stops at once: this one goes through the game's players.
    host_.playGameEffect(Manager::kSePositive);
    exitGame();
  } else if (name == "onContinue" || name == "onContinueIntutorail") {
    playSe("se_btn_positive");
    continueLive(name == "onContinue");
  } else if (name == "onRetryTutorial" || name == "onRetryCheckPlay") {
    playSe("se_btn_negative");
    host_.gotoScene(20);
  } else if (name == "onMusicLoadError") {
    host_.gotoScene(20);
  } else if (name == "onEndTutorial") {
    host_.playGameEffect(Manager::kSePositive);
    stopLiveAudio();
    Manager::tutorialGA("id_1_2");
    host_.gotoScene(3);
  } else if (name == "onEndCheckPlay" || name == "onExitFromCheckPlay") {
    host_.playGameEffect(name == "onEndCheckPlay" ? Manager::kSePositive : Manager::kSeNegative);
    stopLiveAudio();
    if (name == "onExitFromCheckPlay") {
      // Leaving a check play half-way puts back the song and difficulty saved for the return.
      user->selectedMusicId = user->checkPlayReturnMusicId;
      user->selectedDifficulty = user->checkPlayReturnDifficulty;
    }
    host_.gotoScene(234);
  } else if (name == "applicationDidEnterBackground") {
    engine::log("applicationDidEnterBackground  at LIVE");
    onPause(0);
  } else if (name == "applicationWillResignActive" || name == "onCallIncoming") {
    engine::log("%s  at LIVE", name.c_str());
    interrupt();
  } else if (name == "applicationWillEnterForeground" || name == "onCallEnd") {
    // Coming back does not resume play: the live stays in its pause until the player chooses to go
    // on.
    engine::log("%s  at LIVE", name.c_str());
  } else if (name == "onBatteryLevel") {
    const float level = user->batteryLevel;
    engine::log("onBatteryLevel  at LIVE  %f", static_cast<double>(level));
    // Interrupts only when a limit is crossed downwards: 0.21 to 0.19 does, 0.19 to 0.18 does not,
    // and 0.11 to 0.09 does again.
    const bool drop = (level <= kBatteryLow && lastBatteryLevel > kBatteryLow) ||
                      (level <= kBatteryVeryLow && lastBatteryLevel > kBatteryVeryLow);
    lastBatteryLevel = level;
    if (drop) interrupt();
  }
}

// Gives the moment of a touch in song time, not the moment it is handled: with the song at 30500
// ms and a touch 0.02 s old, the result is 30.48. A timestamp ahead of the clock counts as age 0.
// Outside running play the result is kNoEvent.
float LiveSession::songTimeOf(double timestamp) const {
  if (liveState != kPlay || musicStartWait != 0) return LaneInput::kNoEvent;
  const int playbackMs = CRIUtil::getAudioTime(musicPlaybackId);
  if (playbackMs < 0) return LaneInput::kNoEvent;
  const double age = std::max(0.0, engine::Clock::steady() - timestamp);
  return static_cast<float>(playbackMs / 1000.0 - age);
}

void LiveSession::touchesBegan(int id, engine::Vec2 location, double timestamp) {
  // The touch is passed on in every state, with kNoEvent when play is not running, so a finger put
  // down early is still known to the input.
  input_->touchBegan(id, location, songTimeOf(timestamp));
  // This compares the order of the state enum: a state added before kStart would also get the
  // touch sound.
  if (liveState <= kStart) host_.touchSound();
}

void LiveSession::touchMoved(int id, engine::Vec2 location, float dx, double timestamp) {
  input_->touchMoved(id, location, dx, songTimeOf(timestamp));
}

void LiveSession::touchEnded(int id, engine::Vec2 location, double timestamp) {
  // One bit per lane the finger let go: a value of 5 ends the hold particles of lanes 0 and 2.
  const unsigned released = input_->touchEnded(id, location, songTimeOf(timestamp));
  for (int lane = 0; lane < LaneInput::kLanes; ++lane) {
    if (released & (1u << lane)) host_.noteView().holdParticle(lane, false);
  }
}
