// The chapters of the main story reached so far, newest on top, and the next one greyed.
// Choosing a chapter sets DataUser::mainStoryId and tells the story top "onChapterSelect";
// back tells it "backToTop".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameStoryMainChapterList : public BaseNode {
 public:
  static NodeGameStoryMainChapterList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList chapters;

 private:
  friend class BaseNode;
  NodeGameStoryMainChapterList() = default;
  void setUpUi();
};
