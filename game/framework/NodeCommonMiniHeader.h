// NodeCommonMiniHeader: the reduced header (rank and experience only) that the dorm and the
// home screen slide in while experience is granted.
#pragma once

#include "framework/BaseNode.h"
#include "framework/RankExpCountUp.h"
#include "framework/RankExpView.h"

class NodeCommonMiniHeader : public BaseNode {
 public:
  static NodeCommonMiniHeader* createWithParent(Base* scene);

  bool init() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setIncUpdate(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax, int oldExpMax, int newExpMax);
  void stopUpdate();
  void setCommonHeaderPurchaseHide();

  int countUpState = 0;
  RankExpView rankExp;

 private:
  void redraw();
  RankExpCountUp countUp_;
};
