// The shooting game's per-frame field step (craft, shots, objects, hits, labels) in the
// headless director: the pack's hardest schedule played through; its largest wave (the
// closing eight enemies ringing out the twelve-shot spiral every 36 frames) held on screen for
// a whole song, the case the 1 ms goal is for; and, as a stress figure, that wave firing
// every frame, the most its patterns allow (some 36,000 shots in play). Median, 99th
// percentile and worst CPU time of a field step and of a whole director frame, beside the
// 60 fps frame budget and an empty director frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "data/master/DataMaster.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/dorm/ShootingField.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kSongSeconds = 53;
constexpr int kHardest = 5;

struct ClockHost : ShootingField::Host {
  float time = 0;
  float currentSongTime() const override { return time; }
  bool isPlaying() const override { return true; }
  void failGame() override {}
};

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

std::string packTable(const std::string& name) {
  std::ifstream in(std::string(VL_SOURCE_DIR) + "/tools/samplepack/source/tables/" + name);
  std::stringstream text;
  text << in.rdbuf();
  const std::string rows = text.str();
  return "[{}," + rows.substr(rows.find('[') + 1);
}

// The closing wave of the hardest schedule, at the start and for the whole song; with a span
// of one frame, each of its enemies rings out a spiral every frame, the most the patterns allow.
std::string heldWave(int span) {
  std::string rows = "[{}";
  for (int i = 0; i < 8; ++i) {
    rows += ",{\"ENEMY_TYPE\":1,\"ENEMY_ID\":3,\"ATTACK_TYPE\":5,\"ATTACK_SPAN\":" + std::to_string(span) + ",\"AT\":0,\"STAY\":" +
            std::to_string(static_cast<int>(kSongSeconds)) + ",\"POSX\":" + std::to_string(700 + 60 * (i % 4)) +
            ",\"POSY\":" + std::to_string(140 + 55 * i) + ",\"BULLET_SPEED\":3,\"BULLET_RADIAN\":1.5}";
  }
  return rows + "]";
}

void play(benchmark::State& state, const std::string& schedule, const std::string& enemies) {
  std::vector<double> step, frame, empty, shots;
  size_t mostShots = 0;
  for (auto _ : state) {
    engine::headless::HeadlessBackend backend;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1136, 640);
    DataMaster* master = DataMaster::getInstance();
    master->clearCache();
    master->primeTable("master_af_enemy.json", enemies);
    master->primeTable("master_af_bg_speed.json", packTable("master_af_bg_speed.json"));
    master->primeTable("master_af_enemy_time5.json", schedule);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    ClockHost host;
    {
      ShootingField field(*layer, host);
      field.buildSchedule(kHardest);
      field.setUpUi();
      field.updateLabels();
      for (int i = 0; i < static_cast<int>(kSongSeconds * 60); ++i) {
        host.time += kFrame;
        // The craft weaves up and down the screen, so that it meets coins, blocks and shots.
        field.dragY = (i / 120) % 2 == 0 ? 3.0f : -3.0f;
        const double before = threadCpuSeconds();
        field.updateStages();
        field.updateObjects(kFrame);
        field.updateLabels();
        const double stepped = threadCpuSeconds();
        director->stepFrame();
        const double after = threadCpuSeconds();
        step.push_back((stepped - before) * 1000);
        frame.push_back((after - before) * 1000);
        const size_t inPlay = field.enemyShots.size() + field.playerShots.size() + field.objects.size();
        mostShots = std::max(mostShots, inPlay);
        shots.push_back(static_cast<double>(inPlay));
      }
    }
    director->reset();
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < 2000; ++i) {
      const double before = threadCpuSeconds();
      director->stepFrame();
      empty.push_back((threadCpuSeconds() - before) * 1000);
    }
    director->reset();
    master->clearCache();
  }
  state.counters["frames"] = static_cast<double>(step.size());
  state.counters["most_objects_and_shots"] = static_cast<double>(mostShots);
  state.counters["median_objects_and_shots"] = percentile(shots, 0.5);
  state.counters["step_median_ms"] = percentile(step, 0.5);
  state.counters["step_p99_ms"] = percentile(step, 0.99);
  state.counters["step_max_ms"] = percentile(step, 1.0);
  state.counters["frame_median_ms"] = percentile(frame, 0.5);
  state.counters["frame_p99_ms"] = percentile(frame, 0.99);
  state.counters["empty_frame_median_ms"] = percentile(empty, 0.5);
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
  state.counters["goal_median_ms"] = 1.0;
}

void BM_HardestSchedule(benchmark::State& state) {
  play(state, packTable("master_af_enemy_time5.json"), packTable("master_af_enemy.json"));
}
// The craft's fire would bring the wave down: here it cannot.
constexpr const char* kUnbeatable = R"([{}, {"ID":3,"EASY_HP":1000000,"NORMAL_HP":1000000,"HARD_HP":1000000,
    "EXPERT_HP":1000000,"MOTHER_HP":1000000}])";
void BM_LargestWaveHeld(benchmark::State& state) { play(state, heldWave(36), kUnbeatable); }
void BM_LargestWaveEveryFrame(benchmark::State& state) { play(state, heldWave(1), kUnbeatable); }
BENCHMARK(BM_HardestSchedule)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestWaveHeld)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestWaveEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
