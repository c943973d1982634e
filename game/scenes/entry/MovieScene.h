// MovieScene: plays the title movie of the current period once, between the splash and the
// title. The file is downloaded on first use; a tap, the end or a pause moves on.
#pragma once

#include <memory>
#include <string>

#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class MovieScene : public Base {
 public:
  static engine::Scene* createScene();
  static MovieScene* create();

  ~MovieScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setUpUi();

  std::string movieName;
  std::string moviePath;
  std::string movieBaseName;
  std::string movieExtension;
  std::string movieServerPath;

 private:
  void leave();

  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
  bool hasLeft_ = false;
};
