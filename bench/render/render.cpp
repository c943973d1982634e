// Drawing on SDL's software renderer (offscreen), the renderer a machine without a GPU has.
// The busy screen (200 turned sprites, 40 outlined labels) through the engine, standing still
// and with everything moving a pixel every frame, measured in the same iterations as the
// floor: the same picture given to SDL directly, one SDL_RenderCopyEx per sprite at its turn
// and one SDL_RenderCopy per label from a texture made once. Then the live in play on the
// dense chart (lanes, notes, trails, labels, gauges) drawn frame by frame, at 1136 x 640 and
// on the wide device (2436 x 1125, its design 1386 x 640), beside the floor of one copy of a
// design-sized frame scaled onto the whole window. A frame at 60 fps has 16.7 ms.
#include <benchmark/benchmark.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSprites = 200;
constexpr int kLabels = 40;
constexpr const char* kLabelText = "Score 123456";
constexpr float kLabelSize = 24;
constexpr int kOutline = 1;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kDenseSong = 99;
constexpr int kDenseDifficulty = 5;
constexpr int kFrameLimit = 60 * 60 * 3;
constexpr int kFloorCopies = 200;
constexpr engine::Size kDesign{1136, 640};
// The wide device and the design the game draws it at.
constexpr engine::Size kWideFrame{2436, 1125};
constexpr engine::Size kWideDesign{1386, 640};

std::string writeSpritePicture() {
  const std::string path = (std::filesystem::temp_directory_path() / "vivlune-bench-render.png").string();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return path;
}

engine::Vec2 spritePosition(int i) { return {static_cast<float>(i * 37 % 1136), static_cast<float>(i * 53 % 640)}; }
float spriteTurn(int i) { return static_cast<float>(i % 90); }
engine::Vec2 labelPosition(int i) { return {static_cast<float>(100 + i * 23 % 900), static_cast<float>(i * 16 % 640)}; }

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

struct Window {
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  Window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    backend = std::make_unique<engine::sdl::SdlBackend>(engine::sdl::SdlOptions{true, {}, "bench"});
  }
  SDL_Renderer* renderer() const { return SDL_GetRenderer(SDL_GetWindowFromID(1)); }
};

Window& window() {
  static Window w;
  return w;
}

struct BusyScreen {
  std::string picture = writeSpritePicture();
  int quads = 0;
  std::vector<engine::Node*> nodes;

  BusyScreen() {
    window();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
      engine::Sprite* sprite = engine::Sprite::create(picture);
      sprite->setPosition(spritePosition(i));
      sprite->setRotation(spriteTurn(i));
      scene->addChild(sprite);
      nodes.push_back(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
      engine::Label* label = engine::Label::createWithTTF(kLabelText, "font/FOT-HummingStd-E.otf", kLabelSize);
      label->enableOutline(engine::Color4B{0, 0, 0, 255}, kOutline);
      label->setPosition(labelPosition(i));
      scene->addChild(label);
      nodes.push_back(label);
    }
    quads = kSprites + kLabels * static_cast<int>(std::string(kLabelText).size()) * 2;
    engine::Director::getInstance()->runWithScene(scene);
    window().backend->run(2);
  }

  // Everything a pixel to the side, back and forth.
  void move(int frame) {
    const float step = frame % 2 == 0 ? 1.0f : -1.0f;
    for (engine::Node* node : nodes) node->setPositionX(node->getPositionX() + step);
  }
};

BusyScreen& busyScreen() {
  static BusyScreen s;
  return s;
}

// The busy screen's picture given to SDL directly: the sprites copied at their turns, each
// label copied from a texture of its outlined text made once.
class DirectCopies {
 public:
  DirectCopies(SDL_Renderer* renderer, const std::string& picture) : renderer_(renderer) {
    sprite_ = IMG_LoadTexture(renderer, picture.c_str());
    TTF_Font* font = TTF_OpenFont(engine::FontCache::kDefaultFallbackFont, static_cast<int>(kLabelSize));
    if (!font) return;
    TTF_SetFontOutline(font, kOutline);
    SDL_Surface* outline = TTF_RenderUTF8_Blended(font, kLabelText, SDL_Color{0, 0, 0, 255});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, kLabelText, SDL_Color{255, 255, 255, 255});
    SDL_Rect inside{kOutline, kOutline, 0, 0};
    SDL_BlitSurface(fill, nullptr, outline, &inside);
    label_ = SDL_CreateTextureFromSurface(renderer, outline);
    labelWidth_ = outline->w;
    labelHeight_ = outline->h;
    SDL_FreeSurface(fill);
    SDL_FreeSurface(outline);
    TTF_CloseFont(font);
  }
  ~DirectCopies() {
    SDL_DestroyTexture(sprite_);
    SDL_DestroyTexture(label_);
  }
  bool isReady() const { return sprite_ && label_; }

  void drawFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (int i = 0; i < kSprites; ++i) {
      const engine::Vec2 at = spritePosition(i);
      const SDL_FRect dst{at.x - 32, 640 - at.y - 32, 64, 64};
      SDL_RenderCopyExF(renderer_, sprite_, nullptr, &dst, spriteTurn(i), nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < kLabels; ++i) {
      const engine::Vec2 at = labelPosition(i);
      const SDL_FRect dst{at.x - labelWidth_ / 2.0f, 640 - at.y - labelHeight_ / 2.0f, static_cast<float>(labelWidth_),
                          static_cast<float>(labelHeight_)};
      SDL_RenderCopyF(renderer_, label_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* sprite_ = nullptr;
  SDL_Texture* label_ = nullptr;
  int labelWidth_ = 0;
  int labelHeight_ = 0;
};

// Arg 1: everything moves every frame, so no frame opens as the last one did.
void BM_BusyScreenFrame(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  const bool moving = state.range(0) == 1;
  int frame = 0;
  DirectCopies direct(window().renderer(), screen.picture);
  if (!direct.isReady()) {
    state.SkipWithError("the floor's textures could not be made");
    return;
  }
  double best = std::numeric_limits<double>::max();
  double floor = std::numeric_limits<double>::max();
  for (auto _ : state) {
    if (moving) screen.move(frame++);
    const auto start = Clock::now();
    engine::Director::getInstance()->drawScene();
    const double engineMs = millisecondsSince(start);
    state.SetIterationTime(engineMs / 1000);
    best = std::min(best, engineMs);
    const auto floorStart = Clock::now();
    direct.drawFrame();
    floor = std::min(floor, millisecondsSince(floorStart));
  }
  state.counters["quads"] = screen.quads;
  state.counters["best_ms"] = best;
  state.counters["direct_copies_ms"] = floor;
  state.counters["x_direct_copies"] = best / floor;
  state.counters["budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_BusyScreenFrame)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The window at a frame size, with the design the game takes for it (the wide one on the
// wide device), as the game's launch sets them.
void useFrameSize(engine::Size frame) {
  SDL_SetWindowSize(SDL_GetWindowFromID(1), static_cast<int>(frame.width), static_cast<int>(frame.height));
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize(frame);
  const bool wide = frame == kWideFrame;
  const engine::Size design = wide ? kWideDesign : kDesign;
  director->setDesignResolutionSize(design.width, design.height);
  DataUser::getInstance()->isWideScreen = wide ? 1 : 0;
}

// The floor of a frame drawn at the design size: one copy of a design-sized picture onto the
// whole view, scaled, and the frame presented.
double scaledCopyMs() {
  SDL_Renderer* renderer = window().renderer();
  const engine::Size design = engine::Director::getInstance()->getWinSize();
  const engine::Rect view = engine::Director::getInstance()->getViewport();
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(SDL_GetWindowFromID(1)),
                                           SDL_TEXTUREACCESS_TARGET, static_cast<int>(design.width),
                                           static_cast<int>(design.height));
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  const SDL_FRect area{view.origin.x, view.origin.y, view.size.width, view.size.height};
  std::vector<double> copies;
  for (int i = 0; i < kFloorCopies; ++i) {
    const auto start = Clock::now();
    SDL_RenderCopyF(renderer, picture, nullptr, &area);
    SDL_RenderPresent(renderer);
    copies.push_back(millisecondsSince(start));
  }
  SDL_DestroyTexture(picture);
  return percentile(copies, 0.5);
}

// The dense chart played perfectly on the real live screen, every frame drawn by SDL at the
// frame size given; the CPU time of the director's frame (the live's step and its drawing)
// while the notes fall. Beside it the floor of a scaled frame and, past the first size, the
// figure as a multiple of the first size's in the same run.
void BM_LiveDenseChartFrame(benchmark::State& state) {
  static double firstMedian = 0;
  const engine::Size frame(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
  std::vector<double> play;
  double floor = 0;
  for (auto _ : state) {
    WritableDirFixture dir;
    LiveHarness live(dir.path());
    // The harness's headless backend takes the renderer away; the live is drawn here.
    engine::Director::getInstance()->setRenderer(window().backend->getRenderer());
    useFrameSize(frame);
    if (!live.usePack()) {
      state.SkipWithError("the sample pack is not built");
      return;
    }
    DataUser::getInstance()->selectedMusicId = kDenseSong;
    DataUser::getInstance()->selectedDifficulty = kDenseDifficulty;
    floor = scaledCopyMs();
    live.startScene();
    live.playPerfectly();
    for (int i = 0; i < kFrameLimit && live.hasSession() && live.session().liveState != LiveSession::kPostResults; ++i) {
      const bool playing = live.session().liveState == LiveSession::kPlay;
      live.frame();
      if (playing && live.hasSession() && live.session().liveState == LiveSession::kPlay) {
        play.push_back(live.lastStepCpuSeconds() * 1000);
      }
    }
    engine::Director::getInstance()->reset();
  }
  const double median = percentile(play, 0.5);
  if (firstMedian == 0) firstMedian = median;
  state.counters["play_frames"] = static_cast<double>(play.size());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(play, 0.99);
  state.counters["max_ms"] = percentile(play, 1.0);
  state.counters["scaled_copy_ms"] = floor;
  state.counters["x_first_size"] = median / firstMedian;
  state.counters["budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_LiveDenseChartFrame)
    ->Args({1136, 640})
    ->Args({2436, 1125})
    ->ArgNames({"width", "height"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
