// The live's per-frame play step on the sample pack's dense chart (song 99: over 2,000
// notes, eight-lane chords, long notes held over bars, swipe chains; the pack's own tables
// through DataMaster) in the headless director, played perfectly: the median and
// 99th-percentile CPU time of a play frame, the frame that builds the chart, the frame that
// settles the live (its CPU and its wall time, the disk included) and the wall time of the
// frame after it, and the chart build alone; beside them the 60 fps frame budget and an
// empty director frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/live/ChartBuilder.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

constexpr int kDenseSong = 99;
constexpr int kDenseDifficulty = 5;
constexpr int kFrameLimit = 60 * 300;
constexpr double kFrameBudgetMs = 1000.0 / 60;

// The pack's dense song as the live's selection; false when the pack is not built.
bool selectDenseSong(LiveHarness& live) {
  if (!live.usePack()) return false;
  DataUser::getInstance()->selectedMusicId = kDenseSong;
  DataUser::getInstance()->selectedDifficulty = kDenseDifficulty;
  return true;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_ChartBuild(benchmark::State& state) {
  WritableDirFixture dir;
  LiveHarness live(dir.path());
  if (!selectDenseSong(live)) {
    state.SkipWithError("the sample pack is not built");
    return;
  }
  DataMaster* master = DataMaster::getInstance();
  const FieldMapList rows = master->getLiveScoreData(kDenseSong, kDenseDifficulty);
  const float bpm = fieldOf(master->getMusicTitle(kDenseSong, kDenseDifficulty), "BPM").asFloat();
  const LaneLayout layout = LaneLayout::fromRows(master->getLiveButtons(), LiveSession::kScreenHeight);
  int notes = 0;
  for (auto _ : state) {
    const LiveChart chart = LiveChart::fromRows(rows);
    ChartObjects built = ChartBuilder(layout, {0, 60 / bpm / 12, 1.0f}).build(chart);
    notes = built.noteCount;
    benchmark::DoNotOptimize(built.activeNotes.data());
  }
  state.counters["notes"] = notes;
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ChartBuild)->Unit(benchmark::kMillisecond);

// One whole live; withScreen runs the real live screen (sprites, labels, effects) and stops
// when the result posts would start.
void playDense(benchmark::State& state, bool withScreen) {
  std::vector<double> play;
  std::vector<double> empty;
  double buildFrame = 0;
  double settleFrame = 0;
  double settleFrameWall = 0;
  double afterSettleWall = 0;
  int perfect = 0;
  int notes = 0;
  for (auto _ : state) {
    WritableDirFixture dir;
    LiveHarness live(dir.path());
    if (!selectDenseSong(live)) {
      state.SkipWithError("the sample pack is not built");
      return;
    }
    if (withScreen) {
      live.startScene();
    } else {
      live.start();
    }
    live.playPerfectly();
    bool settledLastFrame = false;
    for (int i = 0; i < kFrameLimit && live.hasSession() && live.session().liveState != LiveSession::kPostResults; ++i) {
      const int before = live.session().liveState;
      live.frame();
      const double ms = live.lastStepCpuSeconds() * 1000;
      const int after = live.hasSession() ? live.session().liveState : -1;
      // The frame that settles the live (a database write) is counted apart.
      if (before == LiveSession::kPlay && after == LiveSession::kPlay) play.push_back(ms);
      if (settledLastFrame) afterSettleWall = std::max(afterSettleWall, live.lastStepWallSeconds() * 1000);
      settledLastFrame = before == LiveSession::kPlay && after != LiveSession::kPlay;
      if (settledLastFrame) {
        settleFrame = std::max(settleFrame, ms);
        settleFrameWall = std::max(settleFrameWall, live.lastStepWallSeconds() * 1000);
      }
      if (before == LiveSession::kPrepare) buildFrame = std::max(buildFrame, ms);
    }
    if (live.hasSession()) {
      perfect = live.session().score().counts[kPerfect];
      notes = live.session().chart().noteCount;
    }
  }
  // The nearest floor: a director frame of an empty scene.
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->runWithScene(engine::Scene::create());
  for (int i = 0; i < 2000; ++i) {
    const double before = threadCpuSeconds();
    director->step(1.0f / 60);
    empty.push_back((threadCpuSeconds() - before) * 1000);
  }
  director->reset();
  state.counters["play_frames"] = static_cast<double>(play.size());
  state.counters["median_ms"] = percentile(play, 0.5);
  state.counters["p99_ms"] = percentile(play, 0.99);
  state.counters["max_ms"] = percentile(play, 1.0);
  state.counters["build_frame_ms"] = buildFrame;
  state.counters["settle_frame_ms"] = settleFrame;
  state.counters["settle_frame_wall_ms"] = settleFrameWall;
  state.counters["after_settle_frame_wall_ms"] = afterSettleWall;
  state.counters["empty_frame_median_ms"] = percentile(empty, 0.5);
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["notes"] = notes;
  state.counters["perfect"] = perfect;
}
void BM_PlayStep(benchmark::State& state) { playDense(state, false); }
void BM_PlayStepWithScreen(benchmark::State& state) { playDense(state, true); }
BENCHMARK(BM_PlayStep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStepWithScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
