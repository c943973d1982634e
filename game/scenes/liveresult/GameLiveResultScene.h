// GameLiveResultScene: the result screen (scene 30). Shows the party leader and the success
// banner behind one result panel at a time, walks the panels by the events they send, plays
// the two after-live songs and leaves for the live select (or the tutorial, or the PvP top).
#pragma once

#include <string>

#include "framework/Base.h"

class BaseNode;

class GameLiveResultScene : public Base {
 public:
  static engine::Scene* createScene();
  GameLiveResultScene();
  ~GameLiveResultScene() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  BaseNode* currentPanel() const { return panel_; }
  int bgmHandle = -1;
  bool waitFirstBgm = false;
  bool secondBgmStarted = false;
  engine::Node* leaderImage = nullptr;
  engine::Node* successBanner = nullptr;
  BaseNode* backgroundAnim = nullptr;

 private:
  void initValues();
  void setUpUi();
  void showScorePanel();
  void showPanel(BaseNode* panel);
  void removePanel();
  void hideCharaImg();
  void hideHeaderImg();
  void enterLeader();
  void enterBanner();
  void onFriendRequestDone();
  void gotoTop();

  BaseNode* panel_ = nullptr;
};
