#include "HostRun.h"

#include "backend/headless/HeadlessBackend.h"
#include "engine/Director.h"

int runHost(const HostOptions& options) {
  engine::headless::HeadlessBackend backend(options.frameSize);
  backend.stepFrames(options.frames.value_or(1));
  engine::Director::getInstance()->reset();
  return 0;
}
