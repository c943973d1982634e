// GameStoryTopScene: the hub of the story menus (scene ids 40, 42 to 45). The main party's
// leader stands beside the menu; each family's chapter and stage lists open over the scene
// as panels, the scene routes all their events, pushes the story player for the chosen
// stage and, when the player returns, grants the stage's reward once and shows it.
#pragma once

#include <string>

#include "framework/LeaderHubScene.h"

class BaseNode;
class NodeGameStoryTop;
class NodeGameStoryMainChapterList;
class NodeGameStoryMainStageList;
class NodeGameStoryPersonalChapterList;
class NodeGameStoryPersonalStageList;
class NodeGameStoryPersonalProfile;
class NodeGameStoryEventChapterList;
class NodeGameStoryEventStageList;
class NodeGameStorySideChapterList;
class NodeGameStorySideStageList;

class GameStoryTopScene : public LeaderHubScene {
 public:
  enum Family { Main = 0, Personal = 1, Event = 2, Side = 3 };
  static constexpr int kHelpPhase = 100;
  static constexpr int kHelpPages = 3;
  static constexpr int kHelpTag = 66666666;

  static engine::Scene* createScene();
  GameStoryTopScene() = default;
  ~GameStoryTopScene() override;
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  int openFamily = Main;
  NodeGameStoryTop* topPanel = nullptr;
  NodeGameStoryMainChapterList* mainChapterList = nullptr;
  NodeGameStoryMainStageList* mainStageList = nullptr;
  NodeGameStoryPersonalChapterList* personalChapterList = nullptr;
  NodeGameStoryPersonalStageList* personalStageList = nullptr;
  NodeGameStoryPersonalProfile* personalProfile = nullptr;
  NodeGameStoryEventChapterList* eventChapterList = nullptr;
  NodeGameStoryEventStageList* eventStageList = nullptr;
  NodeGameStorySideChapterList* sideChapterList = nullptr;
  NodeGameStorySideStageList* sideStageList = nullptr;

 private:
  void setUpUi() override;
  void showHelp();
  void onHelpNext();
  // Shows a hidden panel again and slides it in.
  static void slideIn(BaseNode* panel);
  void backToTop();
  bool routeMain(const std::string& name);
  bool routePersonal(const std::string& name);
  bool routeEvent(const std::string& name);
  bool routeSide(const std::string& name);
  void onEndStory();
  void showReward(const FieldMap& stage, const char* selector);
};
