// NodeGameTeamScoreEventTeamSelect: where the player joins a team of a running team-score
// event: a start picture with its tap-to-start button, then one button per team with the
// ranking, reward and rule buttons; a team tapped asks for confirmation, and the confirmed
// team goes to the scene as "onTeamDecided".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameTeamScoreEventTeamSelect : public BaseNode {
 public:
  static NodeGameTeamScoreEventTeamSelect* createWithParent(Base* scene, FieldMap params);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void setUpUi();
  void tapToStart(engine::Ref* sender);
  void onTeam(engine::Ref* sender);

  FieldMap params;
  int eventId = 0;
  int phase = 999;
  FieldMapList teams;
  FieldMap teamScoreEvent;
  int chosenTeamId = 0;
  engine::Node* startPicture = nullptr;
  engine::Node* teamLayer = nullptr;

 private:
  void addButtons(engine::Node* layer);
  void addTeamButtons(engine::Node* layer);
  void tap(engine::Ref* sender, const char* name);
  bool isSetUp_ = false;
};
