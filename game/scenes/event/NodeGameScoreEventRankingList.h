// NodeGameScoreEventRankingList: the score event's two rankings, by points and by high
// score, one page of the server's ranking at a time. The scene keeps the offsets and sends
// the requests; the list draws the page it kept and reports the arrows and jumps.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameScoreEventRankingList : public BaseNode {
 public:
  static NodeGameScoreEventRankingList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setUpEventPointRankingList();
  void setUpHighScoreRankingList();
  void onTabBtn(engine::Ref* sender);

  bool isFirstTabChange = true;
  FieldMap scoreEvent;
  std::array<engine::Node*, 2> pages{};
  std::array<engine::Node*, 2> tabs{};

 private:
  void setUpUi();
  void buildPage(int tab, const FieldMap& header, const FieldMapList& rows);
  bool isSetUp_ = false;
};
