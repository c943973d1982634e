// The character-model runtime's global start and stop.
#pragma once

namespace live2d {

class Live2D {
 public:
  static void init();
  static void dispose();
  static bool isInitialized();
};

}  // namespace live2d
