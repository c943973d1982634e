/*
 * Resets the shared director before and after a test, sets its size and frame interval anew, and
 * steps frames through the fixture's own backend.
 */
#include "support/EngineFixture.h"

EngineFixture::EngineFixture() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1136, 640);
  director->setAnimationInterval(1.0 / 60);
}

// The body runs before the backend member is destroyed.
EngineFixture::~EngineFixture() { engine::Director::getInstance()->reset(); }

engine::Scene* EngineFixture::runScene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  backend.stepFrames(1);
  return scene;
}

bool EngineFixture::stepUntilWithin(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return backend.stepUntilWithin(done, limit);
}
