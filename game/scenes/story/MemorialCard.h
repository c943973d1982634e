// One card of the memorial grid: the card's picture, greyed while none of its two stories
// is available, with an icon per story that lights once it has been read.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeMemorialStoryTop;

class MemorialCard : public BaseNode {
 public:
  static MemorialCard* createWithParent(Base* scene, NodeMemorialStoryTop* list, FieldMap row);
  void onEnter() override;
  void updateUi();

  FieldMap row;
  NodeMemorialStoryTop* list = nullptr;
  engine::Node* greyOverlay = nullptr;
  engine::Node* normalOff = nullptr;
  engine::Node* evolvedOff = nullptr;
  engine::Node* normalOn = nullptr;
  engine::Node* evolvedOn = nullptr;

 private:
  friend class BaseNode;
  MemorialCard() = default;
  void setUpUi();
  bool isBuilt_ = false;
};
