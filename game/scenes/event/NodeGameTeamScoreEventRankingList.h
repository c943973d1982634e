// NodeGameTeamScoreEventRankingList: the team-score event's rankings on three tabs: the
// teams with their totals (the player's own marked), one team's players by points (arrows
// step through the teams) and all players by high score. The scene keeps the team shown and
// the offsets and sends the requests; the list draws the pages it is handed.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameTeamScoreEventRankingList : public BaseNode {
 public:
  static constexpr int kTabCount = 3;

  static NodeGameTeamScoreEventRankingList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setUpTeamRankingList();
  void setUpEventPointRankingList();
  void setUpHighScoreRankingList();
  void onTabBtn(engine::Ref* sender);

  FieldMapList teams;
  FieldMap teamScoreEvent;
  bool isFirstPointTab = true;
  bool isFirstHighScoreTab = true;
  std::array<engine::Node*, kTabCount> pages{};
  std::array<engine::Node*, kTabCount> tabs{};

 private:
  void setUpUi();
  int shownTeamId() const;
  bool isSetUp_ = false;
};
