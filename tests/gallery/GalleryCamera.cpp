/*
 * Holds a headless window for its lifetime and, on request, saves the running scene as a numbered
 * PNG or hands back its pixels with the viewport and window size.
 */
#include "GalleryCamera.h"

#include <cstdio>
#include <filesystem>

#include "engine/Director.h"

namespace {
engine::sdl::SdlOptions offscreen(engine::Size frame) {
  engine::sdl::SdlOptions options;
  options.headless = true;
  options.frameSize = frame;
  return options;
}
}  // namespace

// Frame drawing is switched off on the shared Director, beyond this object, until the destructor
// switches it on again.
GalleryCamera::GalleryCamera(engine::Size frame) : window_(offscreen(frame)) { engine::Director::getInstance()->setFrameDrawing(false); }

GalleryCamera::~GalleryCamera() { engine::Director::getInstance()->setFrameDrawing(true); }

std::string GalleryCamera::folder() { return std::string(VL_BINARY_DIR) + "/gallery/"; }

std::string GalleryCamera::shoot(int number, const std::string& screen, const std::string& state) {
  char name[16];
  // Pads to three digits: 7 gives "007-", while 1234 stays whole as "1234-".
  std::snprintf(name, sizeof name, "%03d-", number);
  const std::string path = folder() + name + screen + "-" + state + ".png";
  // With an error code the call reports failure without throwing, so the result rests on the save
  // alone.
  std::error_code error;
  std::filesystem::create_directories(folder(), error);
  return window_.saveScreenshot(path) ? path : std::string();
}

ScreenFrame GalleryCamera::draw() {
  engine::sdl::SdlRenderer* renderer = window_.getRenderer();
  if (!renderer) return {};
  engine::Director* director = engine::Director::getInstance();
  // Must come before drawScene, as the request applies to the next frame drawn.
  renderer->captureNextFrame();
  director->drawScene();
  SDL_Surface* frame = renderer->getCapturedFrame();
  return frame ? ScreenFrame(frame, director->getViewport(), director->getWinSize()) : ScreenFrame();
}
