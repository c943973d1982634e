#include "support/EngineFixture.h"

#include <thread>

EngineFixture::EngineFixture() {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(1136, 640);
  director->setAnimationInterval(1.0 / 60);
}

EngineFixture::~EngineFixture() { engine::Director::getInstance()->reset(); }

engine::Scene* EngineFixture::runScene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  backend.stepFrames(1);
  return scene;
}

bool EngineFixture::stepUntilWithin(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    backend.stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
