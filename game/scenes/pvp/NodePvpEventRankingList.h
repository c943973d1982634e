// NodePvpEventRankingList: one page of the PvP event's point ranking in two columns, with
// buttons that ask the scene for other pages.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodePvpEventRankingList : public BaseNode {
 public:
  static constexpr float kViewHeight = 424;

  static NodePvpEventRankingList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMap pvpEvent;
  engine::Node* listLayer = nullptr;

 private:
  NodePvpEventRankingList() = default;
  friend class BaseNode;
  void setUpEventPointRankingList();
};
