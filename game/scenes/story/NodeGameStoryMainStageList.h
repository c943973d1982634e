// The opened stages of the chosen main chapter, newest on top, and in the chapter being
// played the next stage with the lives still to play before it opens. Choosing a stage sets
// the main-story selection and tells the story top "onStageSelect" (after a warning when an
// earlier opened stage is still unread); back tells it "backToChapter".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class ScrollView;
}

class NodeGameStoryMainStageList : public BaseNode {
 public:
  static NodeGameStoryMainStageList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList stages;
  engine::ScrollView* list = nullptr;

 private:
  friend class BaseNode;
  NodeGameStoryMainStageList() = default;
  void initValues();
  void setUpUi();
  engine::Node* nextStageRow(const FieldMap& stage);
  engine::Node* stageRow(const FieldMap& stage, int index);
  void scrollToStart(float lowestUnreadY);

  FieldMap progress_;
};
