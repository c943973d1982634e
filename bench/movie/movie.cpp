// A movie at 1136 x 640 and 30 pictures a second (the pack's title movie) played by the engine's
// video player and drawn every frame at 60 fps by SDL's software renderer, offscreen: the CPU
// time of the whole process (the decoder's thread included) for each second of movie, as the
// share of one core that playing it in real time takes. Beside it, in the same iterations,
// FFmpeg decoding the same pictures alone on one thread.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "engine/Director.h"
#include "engine/MovieFile.h"
#include "engine/Scene.h"
#include "engine/VideoPlayer.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kGoalCoreShare = 0.25;

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string titleMovie() { return std::string(VL_BINARY_DIR) + "/pack/resource/image/chara/large/title_movie.mp4"; }

void BM_MovieDecodedAndDrawn(benchmark::State& state) {
  if (!std::filesystem::exists(titleMovie())) {
    state.SkipWithError("the sample pack is not built");
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::sdl::SdlBackend window(engine::sdl::SdlOptions{true, {}, "bench"});
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(1.0 / kFramesPerSecond);
  double movieSeconds = 0, playerCpu = 0, decoderCpu = 0;
  for (auto _ : state) {
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    window.stepFrame();
    auto* player = engine::VideoPlayer::create();
    player->setContentSize(director->getWinSize());
    player->setPosition(director->getWinSize().width / 2, director->getWinSize().height / 2);
    player->setKeepAspectRatioEnabled(true);
    player->setFileName(titleMovie());
    scene->addChild(player);
    const double start = processCpuSeconds();
    player->play();
    int frames = 0;
    while (player->isPlaying()) {
      window.stepFrame();
      ++frames;
    }
    playerCpu += processCpuSeconds() - start;
    movieSeconds += static_cast<double>(frames) / kFramesPerSecond;

    const double decodeStart = processCpuSeconds();
    std::string error;
    const auto movie = engine::MovieFile::open(titleMovie(), error);
    while (movie && movie->nextPicture(error)) {
    }
    decoderCpu += processCpuSeconds() - decodeStart;
  }
  director->reset();
  state.counters["core_share"] = playerCpu / movieSeconds;
  state.counters["decode_only_share"] = decoderCpu / movieSeconds;
  state.counters["goal_share"] = kGoalCoreShare;
}
BENCHMARK(BM_MovieDecodedAndDrawn)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
