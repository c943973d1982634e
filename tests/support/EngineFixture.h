// A clean headless director for one test: design 1136 x 640, 60 fps, no scenes left behind.
#pragma once

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Director.h"
#include "engine/Scene.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Runs a fresh scene and steps one frame so that it is the running scene.
  engine::Scene* runScene();

  engine::headless::HeadlessBackend backend;
};
