// Drawing a busy screen (sprites and labels) through the engine's SDL renderer with the
// software renderer offscreen, beside submitting the same number of textured quads to
// SDL_RenderGeometry directly, the floor that any drawing on SDL pays. A frame at 60 fps
// has 16.7 ms.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

constexpr int kSprites = 200;
constexpr int kLabels = 40;
constexpr const char* kLabelText = "Score 123456";

std::string writeSpritePicture() {
  const std::string path = (std::filesystem::temp_directory_path() / "vivlune-bench-render.png").string();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return path;
}

struct Screen {
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  std::string picture = writeSpritePicture();
  int quads = 0;

  Screen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    backend = std::make_unique<engine::sdl::SdlBackend>(engine::sdl::SdlOptions{true, {}, "bench"});
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
      engine::Sprite* sprite = engine::Sprite::create(picture);
      sprite->setPosition(static_cast<float>(i * 37 % 1136), static_cast<float>(i * 53 % 640));
      sprite->setRotation(static_cast<float>(i % 90));
      scene->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
      engine::Label* label = engine::Label::createWithTTF(kLabelText, "font/FOT-HummingStd-E.otf", 24);
      label->enableOutline(engine::Color4B{0, 0, 0, 255}, 1);
      label->setPosition(static_cast<float>(100 + i * 23 % 900), static_cast<float>(i * 16 % 640));
      scene->addChild(label);
    }
    quads = kSprites + kLabels * static_cast<int>(std::string(kLabelText).size()) * 2;
    engine::Director::getInstance()->runWithScene(scene);
    backend->run(2);
  }
};

Screen& screen() {
  static Screen s;
  return s;
}

void BM_EngineFrame(benchmark::State& state) {
  Screen& s = screen();
  for (auto _ : state) engine::Director::getInstance()->drawScene();
  state.counters["quads"] = s.quads;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same number of quads of one texture, submitted one call each as the engine does.
void BM_RawGeometryFloor(benchmark::State& state) {
  Screen& s = screen();
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1));
  SDL_Texture* texture = IMG_LoadTexture(renderer, s.picture.c_str());
  const int indices[] = {0, 1, 2, 2, 1, 3};
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    for (int i = 0; i < s.quads; ++i) {
      const float x = static_cast<float>(i * 37 % 1100), y = static_cast<float>(i * 53 % 600);
      const SDL_Color c{255, 255, 255, 255};
      const SDL_Vertex v[] = {{{x, y}, c, {0, 0}}, {{x + 30, y}, c, {1, 0}}, {{x, y + 30}, c, {0, 1}},
                              {{x + 30, y + 30}, c, {1, 1}}};
      SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
    }
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  state.counters["quads"] = s.quads;
}
BENCHMARK(BM_RawGeometryFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
