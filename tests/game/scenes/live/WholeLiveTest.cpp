/*
 * Plays whole lives frame by frame through LiveRun and checks what each leaves in the session, in
 * DataUser and with a host that records scenes, popups, posts and effects. A test primes the live,
 * sets the player's state, starts it, then steps frames with touches timed to the notes or with
 * none. Answers to popups, and in one test the completions of posts, go in as named view events.
 * DataUser is a single instance that outlives a live, so two tests put changed values back at
 * their end. Loops that wait for a state carry a frame limit, so a live that hangs fails its test
 * instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LiveRun.h"
#include "audio/Library.h"
#include "core/HostActivity.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"

namespace {

// Taps, flicks, chords and long notes from 1.5 s to 5 s at 120 BPM (24 ticks a second).
const char* kChart = R"([{},
  {"BAR":0,"BEAT":36,"BUTTON1":"1"},
  {"BAR":0,"BEAT":42,"BUTTON2":"1"},
  {"BAR":1,"BEAT":0,"BUTTON3":"13"},
  {"BAR":1,"BEAT":6,"BUTTON4":"12"},
  {"BAR":1,"BEAT":12,"BUTTON5":"3","BUTTON7":"3"},
  {"BAR":1,"BEAT":24,"BUTTON1":"2"},
  {"BAR":1,"BEAT":25,"BUTTON1":"2"},
  {"BAR":1,"BEAT":36,"BUTTON1":"2","BUTTON8":"1"},
  {"BAR":1,"BEAT":37,"BUTTON1":""},
  {"BAR":2,"BEAT":0,"BUTTON2":"3","BUTTON3":"3","BUTTON4":"3"},
  {"BAR":2,"BEAT":12,"BUTTON6":"1"},
  {"BAR":2,"BEAT":24,"BUTTON7":"1"}
])";

// One judgement of the expected score: when it falls and by how much it raises the combo, which is
// more than one for a chord.
struct Unit {
  float time;
  int count;
};

TEST_F(LiveRun, whole_live_played_on_the_beat_is_all_perfect_full_combo_with_the_tables_score) {
  live.primeLive(kChart, 6.0);
  DataUser::getInstance()->userStamina = 20;
  DataUser::getInstance()->updateUserStatus();
  live.start();
  live.playPerfectly();
  live.runUntilScene(60 * 20);
  ASSERT_EQ(host.scene, 30);
  EXPECT_EQ(DataUser::getInstance()->userStamina, 15);  // paid when the song started
  const LiveScore& score = live.session().score();
  const int notes = live.session().chart().noteCount;
  // Each tap of a chord counts, and a long note counts at its start and at its end: 8 single
  // starts, 2 + 3 chord taps and 1 long end make 14.
  EXPECT_EQ(notes, 14);
  EXPECT_EQ(score.counts[kPerfect], notes);
  EXPECT_EQ(score.maxCombo, notes);
  EXPECT_EQ(score.life, 10);

  // The score the tables give: one unit per judgement, combo rate 1.1 from half the notes.
  std::vector<Unit> units;
  for (const auto& note : live.session().chart().allNotes) {
    // A chord is judged once and so scores once, but lifts the combo by its number of taps.
    if (note->kind == Panel::kMultiTap) {
      units.push_back({note->perfectTime, static_cast<int>(note->taps.size())});
    } else {
      units.push_back({note->perfectTime, 1});
    }
    // The end of a long note is a judgement of its own, unless it was missed.
    if (note->kind == Panel::kLong && note->endState != Panel::kMissed) units.push_back({note->endPerfectTime, 1});
  }
  // A long note's end was pushed right behind its start, though other notes may come between them.
  // The combo below is a running sum, so the units must stand in the order of play; the stable
  // sort keeps the chart's order at equal times.
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.time < b.time; });
  const float base = 300.0f / static_cast<float>(notes);
  float expected = 0;
  int combo = 0;
  for (const Unit& unit : units) {
    combo += unit.count;
    // With 14 notes the base is 300 / 14 = 21.43. The rate turns to 1.1 at combo 7, as 7 / 14 *
    // 100 = 50, and the unit that reaches it already gets it. Each unit is rounded up by itself:
    // 22 before that point, 24 (from 23.57) after it.
    const float rate = static_cast<float>(combo) / static_cast<float>(notes) * 100 >= 50 ? 1.1f : 1.0f;
    expected += std::ceil(1.0f * base * rate);
  }
  EXPECT_FLOAT_EQ(score.score, expected);

  DataUser* user = DataUser::getInstance();
  EXPECT_TRUE(fieldOf(user->liveResult, "isFullCombo").asBool());
  EXPECT_EQ(fieldOf(user->liveResult, "perfectCount").asInt(), notes);
  EXPECT_EQ(fieldOf(user->userMusic_get(900, 2), "HIGH_SCORE").asInt(), static_cast<int>(expected));
  // The whole list is compared, so an extra post, a repeated one or a changed order fails too.
  EXPECT_EQ(host.posts, (std::vector<std::string>{"postScore", "postUserProfile"}));
}

TEST_F(LiveRun, touches_at_the_heard_note_times_are_judged_on_time_with_the_output_latency_counted_once) {
  live.primeLive(kChart, 6.0);
  live.start();
  live.playPerfectly();
  live.runUntilScene(60 * 20);
  const std::vector<float>& errors = live.judgedErrors();
  // Without this count a note that was never judged would leave no error behind and pass unseen.
  ASSERT_EQ(static_cast<int>(errors.size()), live.session().chart().noteCount);
  float sum = 0;
  for (float error : errors) {
    EXPECT_LE(std::fabs(error), kFrame);
    sum += error;
  }
  // A touch can only land on a frame, so a single error may be as long as a frame. Such errors
  // even out over the notes, while a latency left out or counted twice shifts them all the same
  // way and shows in the mean.
  EXPECT_LE(std::fabs(sum / static_cast<float>(errors.size())), kFrame / 2);
}

TEST_F(LiveRun, touches_late_by_a_window_take_that_window) {
  live.primeLive(kChart, 6.0);
  live.start();
  // 100 ms lies 20 ms from either edge, more than the 16.7 ms of a frame at 60 a second, so the
  // frame a touch falls on does not carry it over an edge.
  live.playPerfectly(0.1f);  // between GOOD (80 ms) and BAD (120 ms) edges: GOOD
  live.runUntilScene(60 * 20);
  const LiveScore& score = live.session().score();
  EXPECT_EQ(score.counts[kPerfect] + score.counts[kGreat] + score.counts[kMiss], 0);
  EXPECT_GT(score.counts[kGood], 0);
}

TEST_F(LiveRun, a_new_friend_guest_enters_the_guest_history_when_the_song_starts) {
  live.primeLive(kChart, 6.0);
  DataUser* user = DataUser::getInstance();
  user->selectedGuest = {{"IS_FRIEND", 1}, {"GUEST_STATUS", 1}, {"USER_ID", "777"}};
  live.start();
  // Stops at the first playing frame: the history is expected from the song's start, not from its
  // end.
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  const FieldMapList history = user->userGuestHistory_get();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(fieldOf(history[0], "FRIEND_ID").asString(), "777");
}

TEST_F(LiveRun, pro_mode_live_played_on_the_beat_is_all_perfect_in_its_narrower_windows) {
  live.primeLive(kChart, 6.0);
  DataUser::getInstance()->livePlayMode = 1;
  live.start();
  live.playPerfectly();
  live.runUntilScene(60 * 20);
  ASSERT_EQ(host.scene, 30);
  EXPECT_EQ(live.session().score().counts[kPerfect], live.session().chart().noteCount);
}

TEST_F(LiveRun, a_jump_of_the_song_time_pauses_with_the_jump_popup) {
  live.primeLive(kChart, 8.0);
  // The last value is the life the live starts with.
  live.start({100, 100, 100, 0, 1000});  // unplayed notes must not end it first
  // The clock accepts any jump in the first five seconds, so the stall has to come later. The song
  // of 8 s still has room for it after 5.5 s.
  for (int i = 0; i < 900 && !(live.session().liveState == LiveSession::kPlay && live.session().liveClock() > 5.5f); ++i) {
    live.frame();
  }
  live.device().advanceSeconds(0.5);  // the audio runs on while the frames stall
  // Frames of length zero do not move the clock themselves, so the lost half second shows only
  // when the clock next reads the audio. It reads every sixtieth frame, so 61 frames are sure to
  // hold a read.
  for (int i = 0; i < 61 && live.session().liveState == LiveSession::kPlay; ++i) live.frame(0.0f);
  EXPECT_EQ(live.session().liveState, LiveSession::kWait);
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(fieldOf(host.popups.back(), "type").asInt(), 9);
}

TEST_F(LiveRun, an_interruption_pauses_on_the_next_frame) {
  live.primeLive(kChart, 6.0);
  live.start();
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  DataUser::getInstance()->batteryLevel = 0.15f;
  // The event carries no level. The drop is seen in the two stored values, from 0.5 down to 0.15.
  live.session().lastBatteryLevel = 0.5f;
  live.session().eventFromView("onBatteryLevel");
  EXPECT_EQ(live.session().liveState, LiveSession::kInterrupted);
  // The event only marks the live as interrupted; the popup and the waiting state come with the
  // next frame.
  live.frame();
  EXPECT_EQ(live.session().liveState, LiveSession::kWait);
  EXPECT_EQ(fieldOf(host.popups.back(), "positiveSelector").asString(), "onResume");
}

TEST_F(LiveRun, pause_freezes_the_clock_and_resume_goes_on_in_sync) {
  live.primeLive(kChart, 6.0);
  live.start();
  live.playPerfectly();
  for (int i = 0; i < 600 && !(live.session().liveState == LiveSession::kPlay && live.session().liveClock() > 1.0f); ++i) {
    live.frame();
  }
  ASSERT_EQ(live.session().liveState, LiveSession::kPlay);
  live.session().menu1Callback();
  ASSERT_EQ(live.session().liveState, LiveSession::kWait);
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(fieldOf(host.popups.back(), "positiveSelector").asString(), "onResume");
  const float paused = live.session().liveClock();
  // Two seconds of frames hold two of the clock's usual audio reads, so a clock that still
  // followed the frames or the audio would have moved.
  for (int i = 0; i < 120; ++i) live.frame();
  EXPECT_FLOAT_EQ(live.session().liveClock(), paused);

  live.session().eventFromView("onResume");
  for (int i = 0; i < 120 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kPlay);
  // Resuming passes through other states before the song plays again, and none of that time may
  // count as song time.
  EXPECT_NEAR(live.session().liveClock(), paused, 0.05);
  // 61 frames include an audio read. Had the audio not stopped and gone on together with the
  // clock, that read would pull the clock away from the expected time.
  for (int i = 0; i < 61; ++i) live.frame();
  EXPECT_NEAR(live.session().liveClock(), paused + 61 * kFrame, 0.05);
}

TEST_F(LiveRun, life_at_zero_fails_and_the_continue_refills_it) {
  live.primeLive(kChart, 6.0);
  live.start({100, 100, 100, 0, 2});
  DataUser* user = DataUser::getInstance();
  // The continue may draw on both kinds of candy, so both are set and only their sum is checked: 5
  // before, 2 after, a price of 3.
  user->userCandy = 0;
  user->userFreeCandy = 5;
  // No touches: the first notes are missed.
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kWait; ++i) live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kWait);
  EXPECT_EQ(live.session().score().life, 0);
  EXPECT_EQ(live.session().score().counts[kMiss], 2);  // one damage each
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(fieldOf(host.popups.back(), "positiveSelector").asString(), "onContinue");
  live.session().eventFromView("onContinue");
  // Refilled to the 2 this live started with, not to a fixed amount.
  EXPECT_EQ(live.session().score().life, 2);
  EXPECT_EQ(user->userFreeCandy + user->userCandy, 2);
  EXPECT_EQ(live.session().liveState, LiveSession::kStart);
  const std::vector<HostCommand> commands = HostActivity::getInstance().record();
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      HostCommand{HostActivity::kNativeLaunch, "onGA", "Vivlune", "use_jewel", "live_continue", 1, 0, 0}),
            commands.end())
      << "the jewels spent are reported";
}

TEST_F(LiveRun, empty_chart_plays_to_the_result_scene) {
  // A list with only its empty first entry is a chart of no notes.
  live.primeLive("[{}]", 3.0);
  live.start();
  live.runUntilScene(60 * 10);
  EXPECT_EQ(host.scene, 30);
  EXPECT_EQ(live.session().chart().noteCount, 0);
  // A share per note, as in 300 / 0, would be infinite here, and a rate of 0 / 0 would not be a
  // number.
  EXPECT_TRUE(std::isfinite(live.session().score().score));
}

TEST_F(LiveRun, a_latency_estimator_that_never_settles_delays_the_live_a_bounded_time) {
  live.primeLive(kChart, 6.0);
  live.start();
  // Stopped after the start, so the live is already waiting for a measurement that does not come.
  audio::Library::getInstance().stopLatencyEstimator();
  int frames = 0;
  while (live.session().liveState == LiveSession::kLatency && frames < 1000) {
    live.frame();
    ++frames;
  }
  EXPECT_EQ(live.session().liveState, LiveSession::kPrepare);
  // The extra one is the frame on which the live gives up waiting and changes state.
  EXPECT_LE(frames, LiveSession::kLatencyWaitFrames + 1);
  EXPECT_EQ(DataUser::getInstance()->audioLatencyMsec, 0);
}

TEST_F(LiveRun, post_chain_waits_for_each_completion_in_order) {
  live.primeLive(kChart, 6.0);
  // With this much experience the chain begins with postUserInfo, which the first test's chain
  // does not have.
  DataUser::getInstance()->userRankExp = 90;
  DataUser::getInstance()->updateUserStatus();
  // The host then sends no completions of its own, so the test decides when each post is done.
  host.failPosts = true;
  live.start();
  live.playPerfectly();
  // No scene follows while the first post is open, so this runs through all its frames, well past
  // the end of the song.
  live.runUntilScene(60 * 12);
  ASSERT_EQ(host.posts.size(), 1u);
  EXPECT_EQ(host.posts[0], "postUserInfo");
  for (int i = 0; i < 30; ++i) live.frame();
  EXPECT_EQ(host.posts.size(), 1u);  // nothing goes on without the completion
  live.session().eventFromView("onPostUserInfoComplete");
  live.frame();
  EXPECT_EQ(host.posts.back(), "postScore");
  live.session().eventFromView("onPostScoreComplete");
  // Each completion gets a frame before the next, since the chain goes on in the live's update.
  live.frame();
  live.session().eventFromView("onPostUserProfileComplete");
  live.frame();
  EXPECT_EQ(host.scene, 30);
}

}  // namespace

namespace {

// The cost chosen at the music select (here twice the stamina) is paid once, when the song
// first plays: a pause, a failure with its continue and a retire take nothing more.
TEST_F(LiveRun, the_chosen_cost_is_paid_once_through_a_pause_a_failure_its_continue_and_a_retire) {
  live.primeLive(kChart, 6.0);
  DataUser* user = DataUser::getInstance();
  user->userStamina = 20;
  // The song costs 5 at a factor of 1, as the first test shows with 20 going down to 15. Twice
  // that leaves 10 of the 20.
  user->staminaKeisu = 2.0f;
  user->userCandy = 0;
  user->userFreeCandy = 5;
  live.start({100, 100, 100, 0, 2});
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kPlay);
  for (int i = 0; i < 30; ++i) live.frame();
  EXPECT_EQ(user->userStamina, 10);
  live.session().menu1Callback();
  live.session().eventFromView("onResume");
  // The resume has left the waiting state, so the next wait is the failure. The life of 0 below
  // proves it is not still the pause.
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kWait; ++i) live.frame();
  ASSERT_EQ(live.session().score().life, 0);  // failed on the missed notes
  live.session().eventFromView("onContinue");
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  live.session().menu1Callback();
  live.session().eventFromView("onConfirmFromPause");
  live.session().eventFromView("exitGame");
  EXPECT_EQ(host.scene, 10);
  EXPECT_EQ(user->userStamina, 10);
  // The factor lives in the shared DataUser and would double the cost of later lives.
  user->staminaKeisu = 1.0f;
}

// Each answer of the live's popups sounds as the player taps it: on the live's own effect
// player, or through the game's players where the live's audio stops at once.
TEST_F(LiveRun, the_popups_answers_and_the_pause_button_sound_and_lead_where_they_say) {
  live.primeLive(kChart, 6.0);
  live.start();
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kPlay);
  live.session().menu1Callback();
  EXPECT_EQ(host.effects, std::vector<std::string>{"live:se_btn_game_stop"});
  EXPECT_EQ(host.pauseButtonEffects, 1) << "the button pulses";
  // A scene of -1 means the answer must not change the scene.
  const struct {
    const char* event;
    const char* effect;
    int scene;
  } cases[] = {
      {"onPlayPositiveSound", "live:se_btn_positive", -1}, {"onPlayNegativeSound", "live:se_btn_negative", -1},
      {"onToBuyYes", "live:se_btn_positive", -1},          {"onContinuePop", "live:se_btn_negative", -1},
      {"onRetryTutorial", "live:se_btn_negative", 20},     {"onRetryCheckPlay", "live:se_btn_negative", 20},
      {"onEndTutorial", "game:se_btn_positive", 3},        {"onEndCheckPlay", "game:se_btn_positive", 234},
      {"onExitFromCheckPlay", "game:se_btn_negative", 234}, {"exitGame", "game:se_btn_positive", 10},
  };
  // The check play's way out selects the song it left from: the live's own comes back after.
  DataUser* user = DataUser::getInstance();
  user->checkPlayReturnMusicId = user->selectedMusicId;
  user->checkPlayReturnDifficulty = user->selectedDifficulty;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Effects and scene are cleared before each answer, so what is checked was caused by that
    // answer alone.
    host.effects.clear();
    host.scene = -1;
    live.session().eventFromView(c.event);
    EXPECT_EQ(host.effects, std::vector<std::string>{c.effect});
    EXPECT_EQ(host.scene, c.scene);
  }
  host.popups.clear();
  live.session().eventFromView("onToBuy");
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(fieldOf(host.popups.back(), "type").asString(), "toBuy");
}

// An event song costs event items, not stamina; the stamina still regenerates up to now.
TEST_F(LiveRun, an_event_song_spends_its_items_and_brings_the_stamina_up_to_now) {
  live.primeLive(kChart, 6.0);
  // Same song and level as the live just primed, but priced at 3 of item 5. Of the 10 items added
  // below, 7 are left.
  DataMaster::getInstance()->primeTable(
      "master_title_score_event.json",
      R"([{}, {"EVENT_ID":1,"ID":900,"LEVEL":2,"BPM":120,"MUSIC":"song_900","TYPE":1,"EXP":30,"TALK":2,"MISSION":7,
               "REWARD":9,"TITLE":"test song","USE_ITEM_ID":5,"USE_ITEM_NUM":3}])");
  DataUser* user = DataUser::getInstance();
  user->liveType = 2;
  user->eventType = 1;
  user->eventId = 1;
  user->addScoreEventItem(5, 10);
  user->userStamina = 10;
  user->userStaminaMax = 50;
  // Set back by exactly two regeneration steps. The stamina stands well below its maximum of 50,
  // so neither step is cut off: 10 becomes 12.
  user->systemStaminaUpTime = static_cast<double>(engine::Clock::now() - 2 * Manager::kStaminaStepSeconds);
  live.start();
  for (int i = 0; i < 600 && live.session().liveState != LiveSession::kPlay; ++i) live.frame();
  ASSERT_EQ(live.session().liveState, LiveSession::kPlay);
  for (int i = 0; i < 30; ++i) live.frame();
  EXPECT_EQ(fieldOf(user->userScoreEventItem_get(5), "ITEM_NUM").asInt(), 7);
  EXPECT_EQ(user->userStamina, 12) << "two steps regenerated, none spent";
  // Left set, these would make the next live an event song as well.
  user->liveType = 0;
  user->eventType = user->eventId = 0;
}

}  // namespace
