// The player library's global settings.
#pragma once

namespace ss {

class SS5Manager {
 public:
  static SS5Manager* getInstance();
  // Room for particle effects; the stand-in draws none, so there is nothing to make.
  void createEffectBuffer(int) {}
};

}  // namespace ss
