#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LiveRun.h"
#include "audio/Library.h"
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

struct Unit {
  float time;
  int count;
};

TEST_F(LiveRun, whole_live_played_on_the_beat_is_all_perfect_full_combo_with_the_tables_score) {
  primeLive(kChart, 6.0);
  start();
  runUntilScene(60 * 20);
  ASSERT_EQ(host.scene, 30);
  const LiveScore& score = session->score();
  const int notes = session->chart().noteCount;
  EXPECT_EQ(notes, 14);
  EXPECT_EQ(score.counts[kPerfect], notes);
  EXPECT_EQ(score.maxCombo, notes);
  EXPECT_EQ(score.life, 10);

  // The score the tables give: one unit per judgement, combo rate 1.1 from half the notes.
  std::vector<Unit> units;
  for (const auto& note : session->chart().allNotes) {
    if (note->kind == Panel::kMultiTap) {
      units.push_back({note->perfectTime, static_cast<int>(note->taps.size())});
    } else {
      units.push_back({note->perfectTime, 1});
    }
    if (note->kind == Panel::kLong && note->endState != Panel::kMissed) units.push_back({note->endPerfectTime, 1});
  }
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.time < b.time; });
  const float base = 300.0f / static_cast<float>(notes);
  float expected = 0;
  int combo = 0;
  for (const Unit& unit : units) {
    combo += unit.count;
    const float rate = static_cast<float>(combo) / static_cast<float>(notes) * 100 >= 50 ? 1.1f : 1.0f;
    expected += std::ceil(1.0f * base * rate);
  }
  EXPECT_FLOAT_EQ(score.score, expected);

  DataUser* user = DataUser::getInstance();
  EXPECT_TRUE(fieldOf(user->liveResult, "isFullCombo").asBool());
  EXPECT_EQ(fieldOf(user->liveResult, "perfectCount").asInt(), notes);
  EXPECT_EQ(fieldOf(user->userMusic_get(900, 2), "HIGH_SCORE").asInt(), static_cast<int>(expected));
  EXPECT_EQ(host.posts, (std::vector<std::string>{"postScore", "postUserProfile"}));
}

TEST_F(LiveRun, pause_freezes_the_clock_and_resume_goes_on_in_sync) {
  primeLive(kChart, 6.0);
  start();
  for (int i = 0; i < 600 && !(session->liveState == LiveSession::kPlay && session->liveClock() > 1.0f); ++i) {
    frame();
  }
  ASSERT_EQ(session->liveState, LiveSession::kPlay);
  session->menu1Callback();
  ASSERT_EQ(session->liveState, LiveSession::kWait);
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(fieldOf(host.popups.back(), "positiveSelector").asString(), "onResume");
  const float paused = session->liveClock();
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_FLOAT_EQ(session->liveClock(), paused);

  session->eventFromView("onResume");
  for (int i = 0; i < 120 && session->liveState != LiveSession::kPlay; ++i) frame();
  ASSERT_EQ(session->liveState, LiveSession::kPlay);
  EXPECT_NEAR(session->liveClock(), paused, 0.05);
  for (int i = 0; i < 61; ++i) frame();
  EXPECT_NEAR(session->liveClock(), paused + 61 * kFrame, 0.05);
}

TEST_F(LiveRun, life_at_zero_fails_and_the_continue_refills_it) {
  primeLive(kChart, 6.0);
  start({100, 100, 100, 0, 2});
  DataUser* user = DataUser::getInstance();
  user->userCandy = 0;
  user->userFreeCandy = 5;
  // No touches: the first notes are missed.
  for (int i = 0; i < 600 && session->liveState != LiveSession::kWait; ++i) {
    device->advanceSeconds(kFrame);
    engine::Clock::advance(kFrame);
    session->step(kFrame);
  }
  ASSERT_EQ(session->liveState, LiveSession::kWait);
  EXPECT_EQ(session->score().life, 0);
  EXPECT_EQ(session->score().counts[kMiss], 2);  // one damage each
  ASSERT_FALSE(host.popups.empty());
  EXPECT_EQ(fieldOf(host.popups.back(), "positiveSelector").asString(), "onContinue");
  session->eventFromView("onContinue");
  EXPECT_EQ(session->score().life, 2);
  EXPECT_EQ(user->userFreeCandy + user->userCandy, 2);
  EXPECT_EQ(session->liveState, LiveSession::kStart);
}

TEST_F(LiveRun, empty_chart_plays_to_the_result_scene) {
  primeLive("[{}]", 3.0);
  start();
  runUntilScene(60 * 10);
  EXPECT_EQ(host.scene, 30);
  EXPECT_EQ(session->chart().noteCount, 0);
  EXPECT_TRUE(std::isfinite(session->score().score));
}

TEST_F(LiveRun, a_latency_estimator_that_never_settles_delays_the_live_a_bounded_time) {
  primeLive(kChart, 6.0);
  start();
  audio::Library::getInstance().stopLatencyEstimator();
  int frames = 0;
  while (session->liveState == LiveSession::kLatency && frames < 1000) {
    frame();
    ++frames;
  }
  EXPECT_EQ(session->liveState, LiveSession::kPrepare);
  EXPECT_LE(frames, LiveSession::kLatencyWaitFrames);
  EXPECT_EQ(DataUser::getInstance()->audioLatencyMsec, 0);
}

TEST_F(LiveRun, post_chain_waits_for_each_completion_in_order) {
  primeLive(kChart, 6.0);
  DataUser::getInstance()->userRankExp = 90;
  DataUser::getInstance()->updateUserStatus();
  host.failPosts = true;
  start();
  runUntilScene(60 * 12);
  ASSERT_EQ(host.posts.size(), 1u);
  EXPECT_EQ(host.posts[0], "postUserInfo");
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(host.posts.size(), 1u);  // nothing goes on without the completion
  session->eventFromView("onPostUserInfoComplete");
  frame();
  EXPECT_EQ(host.posts.back(), "postScore");
  session->eventFromView("onPostScoreComplete");
  frame();
  session->eventFromView("onPostUserProfileComplete");
  frame();
  EXPECT_EQ(host.scene, 30);
}

}  // namespace
