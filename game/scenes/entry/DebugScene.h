// DebugScene: a developer's test screen. It fetches a fixed title movie afresh and plays it,
// and offers four buttons that drive the host's advertising commands; the movie's end, a pause
// or a tap leads home.
#pragma once

#include <memory>
#include <string>

#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class DebugScene : public Base {
 public:
  static engine::Scene* createScene();

  ~DebugScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setUpUi();
  void gotoDebug(engine::Ref* sender);

  std::string moviePath;
  std::string movieName;
  std::string movieBaseName;
  std::string movieExtension;
  std::string movieServerPath;

 private:
  void addButtons();
  void leave();

  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
  bool hasLeft_ = false;
};
