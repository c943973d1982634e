// GameTeamScoreEventTopScene: the top of a team-score event (scene 3000). Like the score
// event's top it fetches the song, asks for the summary and keeps it in the history row; it
// shows the team choice while the player has no team and the event runs, else the top
// panel; it opens the ranking (teams, one team's points, high scores) and reward lists,
// keeps the team shown and both offsets, and tells the server the chosen team.
#pragma once

#include "core/Variant.h"
#include "scenes/event/EventTopScene.h"

class NodeGameTeamScoreEventTop;
class NodeGameTeamScoreEventTeamSelect;

class GameTeamScoreEventTopScene : public EventTopScene {
 public:
  static engine::Scene* createScene();
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues() override;
  void checkServerData() override;
  void setUpUi();

  int phase = 0;
  FieldMap teamScoreEvent;
  FieldMapList teams;
  bool isFirstSummary = true;
  int teamIndex = 0;
  NodeGameTeamScoreEventTop* topPanel = nullptr;
  NodeGameTeamScoreEventTeamSelect* teamSelect = nullptr;

 protected:
  void requestPointRanking() override;
  void requestHighScoreRanking() override;
  std::vector<BaseNode*> panels() const override;
  BaseNode* makeRewardList() override;
  void showResult() override;

 private:
  void onSummary();
  void stepTeam(int step);
  void onTeamDecided();
};
