// The side-story groups. Choosing one sets DataUser::sideStorySubId and tells the story top
// "onSideSubIdSelect"; back tells it "backToTopFromSide". The story top always opens group
// 1's chapters itself, so no screen shows this list yet.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameStorySideMasterList : public BaseNode {
 public:
  static NodeGameStorySideMasterList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateData() {}
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList groups;

 private:
  friend class BaseNode;
  NodeGameStorySideMasterList() = default;
  void setUpUi();
  bool isSetUp_ = false;
};
