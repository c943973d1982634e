// Judgement accuracy: a sample-pack chart played headless with touches injected through the
// director at the exact note times and at known offsets, on the scripted audio clock, at a
// steady 60 fps and with frame hitches (one 100 ms frame every two seconds). Reports the
// judged error (clock at the judgement minus the note's time) and the judgement counts; the
// frame time is the resolution limit beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "LiveCharts.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

constexpr float kBpm = 120;
constexpr int kBars = 32;
constexpr int kHitchEvery = 120;
constexpr float kHitch = 0.1f;

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void BM_Accuracy(benchmark::State& state) {
  const float offset = static_cast<float>(state.range(0)) / 1000;
  const bool hitches = state.range(1) != 0;
  const livecharts::Chart chart = livecharts::makeChart({LiveHarness::kMusicId, kBpm, kBars}, 4);
  const double seconds = (livecharts::kLeadInBars + kBars) * 4 * 60.0 / kBpm + 2;
  std::vector<double> errors;
  std::array<int, 5> counts{};
  for (auto _ : state) {
    WritableDirFixture dir;
    LiveHarness live(dir.path());
    live.primeLive(chart.json, seconds, kBpm);
    // Life enough to play through every miss: the run measures timing, not survival.
    live.start({100, 100, 100, 0, 100000});
    live.playPerfectly(offset);
    const int limit = static_cast<int>(seconds * 60) + 60 * 20;
    for (int i = 1; i <= limit && live.host.scene < 0; ++i) {
      live.frame(hitches && i % kHitchEvery == 0 ? kHitch : LiveHarness::kFrame);
    }
    for (float error : live.judgedErrors()) errors.push_back(error * 1000 - offset * 1000);
    counts = live.session().score().counts;
  }
  std::vector<double> magnitudes;
  double sum = 0;
  for (double error : errors) {
    magnitudes.push_back(std::fabs(error));
    sum += error;
  }
  const char* names[] = {"perfect", "great", "good", "bad", "miss"};
  for (int j = 0; j < 5; ++j) state.counters[names[j]] = counts[j];
  state.counters["hits"] = static_cast<double>(errors.size());
  state.counters["mean_error_ms"] = errors.empty() ? 0 : sum / static_cast<double>(errors.size());
  state.counters["p50_abs_error_ms"] = percentile(magnitudes, 0.5);
  state.counters["p99_abs_error_ms"] = percentile(magnitudes, 0.99);
  state.counters["max_abs_error_ms"] = percentile(magnitudes, 1.0);
  state.counters["frame_ms"] = 1000.0 / 60;
}
// Offset in ms, hitches on or off.
BENCHMARK(BM_Accuracy)
    ->ArgsProduct({{0, -30, 30, 60}, {0, 1}})
    ->ArgNames({"offset_ms", "hitches"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
