// The player library's global settings.
#pragma once

namespace ss {

class SS5Manager {
 public:
  static SS5Manager* getInstance();
  // Room for particle effects; the stand-in draws none, so only the size is kept.
  void createEffectBuffer(int size) { effectBufferSize_ = size; }
  int effectBufferSize() const { return effectBufferSize_; }

 private:
  int effectBufferSize_ = 0;
};

}  // namespace ss
