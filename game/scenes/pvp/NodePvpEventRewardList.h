// NodePvpEventRewardList: the PvP event's rewards side by side: on the right the personal
// rewards by points (marked when reached), on the left the rewards by final rank in brackets.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodePvpEventRewardList : public BaseNode {
 public:
  static constexpr float kViewWidth = 530;
  static constexpr float kViewHeight = 392;
  static constexpr float kRowHeight = 114;

  struct Bracket {
    int firstRank;
    int lastRank;
    FieldMapList rows;
  };
  // Runs of consecutive rows of one "RANK_NUM"; each covers the ranks after the previous one.
  static std::vector<Bracket> bracketsOf(const FieldMapList& rows);

  static NodePvpEventRewardList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMap eventRow;
  FieldMap pvpEvent;
  int eventPhase = 0;
  int totalEventPoint = 0;
  int pointRanking = 0;
  engine::Node* listLayer = nullptr;

 private:
  NodePvpEventRewardList() = default;
  friend class BaseNode;
  bool initValues();
  void setUpPersonalRewadList();
  void setUpEventPointRankingList();
};
