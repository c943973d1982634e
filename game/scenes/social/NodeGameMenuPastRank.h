// NodeGameMenuPastRank: the player's results in past score and team-score events, one line
// per event (the song's disc, the points, the best score, the final rank and the period),
// over the profile in the menu. Before the list is built every team-score event gets its
// final personal rank: one whose stored rank is still 0 is asked of the server's event
// summary first, once per event and visit.
#pragma once

#include <set>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameMenuPastRank : public BaseNode {
 public:
  static NodeGameMenuPastRank* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBack(engine::Ref* sender);

  FieldMapList rows;
  int checkIndex = 0;
  int charaId = 0;
  int charaStatus = 0;
  engine::Node* backgroundSprite = nullptr;

 private:
  void initValues();
  void checkTeamrank();
  void storeTeamRanks();
  void setUpUi();
  engine::Node* addLine(engine::Node* container, const FieldMap& row, float y);
  std::set<int> askedEvents_;
  bool isSetUp_ = false;
};
