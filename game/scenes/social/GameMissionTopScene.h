// GameMissionTopScene: the mission screen. The selected party's leader slides in at the left
// with a greeting, and the mission panel's four tabs stand on the right.
#pragma once

#include "framework/Base.h"

class NodeGameMissionTop;

class GameMissionTopScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void showLeaderCharaImg();
  void hideLeaderCharaImg();

  NodeGameMissionTop* panel = nullptr;
  engine::Node* leaderImage = nullptr;

 private:
  void setUpUi();
  bool isBuilt_ = false;
};
