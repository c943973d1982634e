// The drawing interface that a backend implements. Coordinates are design coordinates
// (y up, origin bottom-left); the backend maps them to its pixels.
#pragma once

#include "engine/Types.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(Color4B clearColor) = 0;
  virtual void endFrame() = 0;
  // A solid rectangle (0, 0, size) in the space that nodeToWorld maps from.
  virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Size& size, Color4B color) = 0;
};

}  // namespace engine
