// NodeGameTeamScoreEventTop: the team-score event's top panel, the score event's twin: the
// first three teams of the server's summary, the player's rank among all players, inside the
// team and by high score, and a settlement that grants the final rewards by those ranks
// (the team's own by the team's rank) once.
#pragma once

#include "scenes/event/NodeGameScoreEventTop.h"

class NodeGameTeamScoreEventTop : public NodeGameScoreEventTop {
 public:
  static constexpr int kShownTeams = 3;

  static NodeGameTeamScoreEventTop* createWithParent(Base* scene);

  int allPointRank = 0;
  int teamRank = 0;
  int teamTotal = 0;

 protected:
  const char* folder() const override { return "team_score"; }
  void readEvent() override;
  void readSummary() override;
  FieldMap checkLogin() override;
  void settle() override;
  void addTotalBoard(engine::Node* layer) override;
  void addRanks(engine::Node* board) override;
  std::string personalFrame(int board) const override;
};
