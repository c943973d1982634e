// GalleryCamera: the gallery's screenshots. It draws the running scene with the desktop
// backend's software renderer (no display needed) only when a picture is taken, and writes
// it to build*/gallery/NNN-screen-state.png.
#pragma once

#include <string>

#include "ScreenFrame.h"
#include "backend/sdl/SdlBackend.h"

class GalleryCamera {
 public:
  // The frame (the device's screen, in pixels); the design size's when empty.
  explicit GalleryCamera(engine::Size frame = {});
  ~GalleryCamera();
  GalleryCamera(const GalleryCamera&) = delete;
  GalleryCamera& operator=(const GalleryCamera&) = delete;

  // Draws the frame and writes it as NNN-screen-state.png; the path written, or empty when
  // it could not be.
  std::string shoot(int number, const std::string& screen, const std::string& state);
  // The running scene drawn as it stands (time does not move), read back for the audit.
  ScreenFrame draw();
  // The folder the pictures go to, ending with '/'.
  static std::string folder();

 private:
  engine::sdl::SdlBackend window_;
};
