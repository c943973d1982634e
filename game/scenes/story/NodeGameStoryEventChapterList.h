// The events with a story, newest first, each with how many of its stages are opened and
// how many it has. Choosing one sets DataUser::eventStoryEventId and tells the story top
// "onEventChapterSelect"; back tells it "backToTopFromEvent".
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameStoryEventChapterList : public BaseNode {
 public:
  static NodeGameStoryEventChapterList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateData();
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList events;
  std::vector<engine::Label*> openedLabels;

 private:
  friend class BaseNode;
  NodeGameStoryEventChapterList() = default;
  void setUpUi();
  bool isSetUp_ = false;
};
