// GamePresentListScene: the present box. It first fetches the server's support presents into
// the local box, then lays the box panel over the home background of the hour; every receipt
// and every change of view reloads the scene.
#pragma once

#include "framework/Base.h"

class NodeGamePresentList;

class GamePresentListScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  NodeGamePresentList* panel = nullptr;

 private:
  void setUpUi();
  bool isBuilt_ = false;
};
