// NodeGameTeamScoreEventRewardList: the team-score event's rewards, the score event's list's
// twin: by points, by rank among all players, by rank inside the team under the bars of the
// team ranks they belong to, and by high-score rank.
#pragma once

#include "scenes/event/NodeGameScoreEventRewardList.h"

class NodeGameTeamScoreEventRewardList : public NodeGameScoreEventRewardList {
 public:
  static NodeGameTeamScoreEventRewardList* createWithParent(Base* scene);

  int allPointRank = 0;
  int teamRank = 0;

 protected:
  void readSummary() override;
  FieldMap eventRowOf(int eventId) const override;
  std::string tabPicture(int tab, bool on) const override;
  std::string pageFrame(int tab) const override;
  const char* tabBar() const override { return "image/event/team_score/frame_team_reward_top.png"; }
  float tabBarX() const override { return 129.5f; }
  void fillPages() override;
  FieldMapList mainRewards() const override;
};
