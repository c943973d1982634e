// Judgement accuracy against an independent truth. The sample pack's song 1 (its own tables
// through DataMaster) plays headless on a scripted sound card whose callbacks pull whole
// 512-frame blocks, each up to 1 ms early or late; the ear's time is what the card has
// pulled, so a note's true moment is known from the card alone. Touches go in at those true
// moments with their event timestamps, at 60 fps, at 30 fps and with a 100 ms hitch every
// two seconds. Reported: the judged error (the input time the live judged at, minus the
// note's time) and the judgement counts; beside them the error of the playback time itself
// (the floor the judgement stands on) and the card's jitter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/CRIUtil.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

constexpr int kSong = 1;
constexpr int kDifficulty = 5;
constexpr double kJitterSeconds = 0.001;
constexpr int kHitchEvery = 120;
constexpr float kHitch = 0.1f;
constexpr int kFrameLimit = 60 * 120;

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

double meanAbs(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += std::fabs(value);
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

void BM_Accuracy(benchmark::State& state) {
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  const bool hitches = state.range(1) != 0;
  std::vector<double> errors;
  std::vector<double> clockErrors;
  std::array<int, 5> counts{};
  for (auto _ : state) {
    WritableDirFixture dir;
    LiveHarness live(dir.path(), AudioTiming{kJitterSeconds, 11});
    if (!live.usePack()) {
      state.SkipWithError("the sample pack is not built");
      return;
    }
    DataUser::getInstance()->selectedMusicId = kSong;
    DataUser::getInstance()->selectedDifficulty = kDifficulty;
    live.start();
    live.playPerfectly();
    for (int i = 1; i <= kFrameLimit && live.host.scene < 0; ++i) {
      live.frame(hitches && i % kHitchEvery == 0 ? kHitch : frameTime);
      const int playback = CRIUtil::getAudioTime(live.session().musicPlaybackId);
      if (live.songOrigin() > 0 && playback >= 0 && live.session().liveState == LiveSession::kPlay) {
        const double truth = engine::Clock::steady() - live.songOrigin();
        clockErrors.push_back(playback - truth * 1000);
      }
    }
    for (const float error : live.judgedErrors()) errors.push_back(error * 1000.0);
    counts = live.session().score().counts;
  }
  double sum = 0;
  for (const double error : errors) sum += error;
  std::vector<double> magnitudes;
  for (const double error : errors) magnitudes.push_back(std::fabs(error));
  const char* names[] = {"perfect", "great", "good", "bad", "miss"};
  for (int j = 0; j < 5; ++j) state.counters[names[j]] = counts[j];
  state.counters["judged"] = static_cast<double>(errors.size());
  state.counters["mean_error_ms"] = errors.empty() ? 0 : sum / static_cast<double>(errors.size());
  state.counters["mean_abs_error_ms"] = meanAbs(errors);
  state.counters["p50_abs_error_ms"] = percentile(magnitudes, 0.5);
  state.counters["p99_abs_error_ms"] = percentile(magnitudes, 0.99);
  state.counters["max_abs_error_ms"] = percentile(magnitudes, 1.0);
  state.counters["playback_time_mean_abs_error_ms"] = meanAbs(clockErrors);
  state.counters["callback_jitter_ms"] = kJitterSeconds * 1000;
  state.counters["frame_ms"] = frameTime * 1000;
}
// Frames a second; a 100 ms hitch every two seconds or none.
BENCHMARK(BM_Accuracy)
    ->Args({60, 0})
    ->Args({30, 0})
    ->Args({60, 1})
    ->Args({30, 1})
    ->ArgNames({"fps", "hitches"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
