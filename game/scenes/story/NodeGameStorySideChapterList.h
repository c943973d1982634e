// The chapters of one side-story group, the last chapter of the master on top. Choosing one
// sets DataUser::sideStoryId and tells the story top "onSideChapterSelect"; back tells it
// "backToSideMaster".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameStorySideChapterList : public BaseNode {
 public:
  static NodeGameStorySideChapterList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // Nothing changes on this list when a stage opens.
  void updateData() {}
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList chapters;

 private:
  friend class BaseNode;
  NodeGameStorySideChapterList() = default;
  void setUpUi();
  bool isSetUp_ = false;
};
