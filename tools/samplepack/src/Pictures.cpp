#include "Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

namespace pictures {

namespace {

struct SizeRule {
  const char* prefix;
  int width;
  int height;
};

// Longest prefixes first.
constexpr SizeRule kSizes[] = {
    {"image/chara/card640/", 640, 800},   {"image/chara/card160/", 160, 200}, {"image/chara/icon/", 127, 127},
    {"image/chara/icon_frame/", 127, 127}, {"image/chara/stand/stand_small", 200, 300},
    {"image/chara/stand/", 400, 900},      {"image/chara/large/", 640, 960},  {"image/chara/effect/", 256, 256},
    {"image/item/item94_", 94, 94},        {"image/item/item40_", 40, 40},    {"image/item/", 90, 90},
    {"image/bg/", 1136, 640},              {"image/story/", 256, 256},        {"image/system/icon_", 40, 40},
    {"live2d/", 64, 64},
};

}  // namespace

void sizeFor(const std::string& relativePath, int& width, int& height) {
  width = 64;
  height = 64;
  for (const SizeRule& rule : kSizes) {
    if (relativePath.rfind(rule.prefix, 0) == 0) {
      width = rule.width;
      height = rule.height;
      return;
    }
  }
}

bool writePng(const std::string& path, int width, int height) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const size_t hash = std::hash<std::string>{}(std::filesystem::path(path).filename().string());
  const Uint32 fill = SDL_MapRGBA(surface->format, 80 + hash % 150, 80 + (hash >> 8) % 150, 80 + (hash >> 16) % 150, 255);
  const Uint32 edge = SDL_MapRGBA(surface->format, 30, 30, 30, 255);
  SDL_FillRect(surface, nullptr, edge);
  const int border = std::max(1, std::min(width, height) / 32);
  SDL_Rect inner{border, border, width - 2 * border, height - 2 * border};
  SDL_FillRect(surface, &inner, fill);
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace pictures
