// GameExchangeEventTopScene: the top of an exchange event (scene 2000). It learns the points
// the server holds by posting a gain of 0, builds the exchange panel, passes the answers of
// the exchanges on to it, and goes back to the screen it came from.
#pragma once

#include "core/Variant.h"
#include "framework/Base.h"

class NodeGameExchangeEventTop;

class GameExchangeEventTopScene : public Base {
 public:
  static engine::Scene* createScene();
  ~GameExchangeEventTopScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void checkServerData();
  void setUpUi();

  int returnSceneId = 0;
  FieldMap exchangeEvent;
  bool isWaitingMusic = false;
  NodeGameExchangeEventTop* panel = nullptr;

 private:
  bool isEntered_ = false;
};
