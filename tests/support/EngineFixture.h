// A clean headless director for one test: design 1136 x 640, 60 fps, no scenes left behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Director.h"
#include "engine/Scene.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Runs a fresh scene and steps one frame so that it is the running scene.
  engine::Scene* runScene();
  // Steps frames, which hand worker completions (HTTP, unpacking) to the main thread, until
  // done holds; false once the limit has passed in the game's time and in wall time.
  bool stepUntilWithin(const std::function<bool()>& done, std::chrono::milliseconds limit);

  engine::headless::HeadlessBackend backend;
};
