// GamePanelMissionTopScene: the panel-mission screen. It lays the open board's panel over the
// background with the common header and the home button, which is the way back.
#pragma once

#include "framework/Base.h"

class NodeGamePanelMissionTop;

class GamePanelMissionTopScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  NodeGamePanelMissionTop* panel = nullptr;

 private:
  void setUpUi();
  bool isBuilt_ = false;
};
