// GameLessonTopScene: the lesson hub (scene ids 60, 62 to 64). The main party's leader stands
// beside the lesson menu; the party editor, the member list in its modes, the lesson, the
// evolution, the limit break, their animation and the result open over it as panels. The
// scene alone creates and removes them, and runs the server chain that follows a growth.
#pragma once

#include <string>

#include "framework/LeaderHubScene.h"

class BaseNode;
class NodeGameLessonTop;
class NodeGameLessonPartyTop;
class NodeGameLessonPartyPosChange;
class NodeGameLessonCharaList;
class NodeGameLessonLessonBase;
class NodeGameLessonEvolveList;
class NodeGameLessonAnimation;
class NodeGameLessonMemberList;
class NodeGameLessonLimitBreak;
class NodeGameLessonLimitBreakItemList;

class GameLessonTopScene : public LeaderHubScene {
 public:
  // Which panel is in front, for the growth chain's completions.
  enum Panel { kMenu = 0, kParty = 1, kPosChange = 2, kCharaList = 3, kLesson = 4, kMaterials = 5, kEvolve = 7,
               kMemberList = 9, kLimitBreak = 10 };

  static engine::Scene* createScene();
  GameLessonTopScene() = default;
  ~GameLessonTopScene() override;
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onCharaFavorite(bool favorite, int userCharaId) override;

  // A growth panel has stored its card and sent the chain's first request; only then does
  // the chain's last completion start an animation, and only while that panel still stands.
  void beginGrowthChain() { growthChainPanel = currentPanel; }

  int currentPanel = kMenu;
  int growthChainPanel = -1;
  NodeGameLessonTop* menu = nullptr;
  NodeGameLessonPartyTop* partyTop = nullptr;
  NodeGameLessonPartyPosChange* posChange = nullptr;
  NodeGameLessonCharaList* charaList = nullptr;
  NodeGameLessonCharaList* materialList = nullptr;
  NodeGameLessonLessonBase* lessonBase = nullptr;
  NodeGameLessonEvolveList* evolveList = nullptr;
  NodeGameLessonAnimation* animation = nullptr;
  NodeGameLessonMemberList* memberList = nullptr;
  NodeGameLessonLimitBreak* limitBreak = nullptr;
  NodeGameLessonLimitBreakItemList* limitBreakItemList = nullptr;

 private:
  void setUpUi() override;
  static void slideIn(BaseNode* panel);
  void menuComesBack();
  void openCharaList(int mode);
  void onPostPartyInfoComplete();
  void onTeamReset();
  void setGrowthPanelVisible(bool visible);
  bool routeMenu(const std::string& name);
  bool routeParty(const std::string& name);
  bool routeLesson(const std::string& name);
  bool routeGrowth(const std::string& name);
};
