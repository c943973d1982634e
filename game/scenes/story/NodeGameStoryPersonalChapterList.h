// The eight girls of the personal stories: per girl how many of her stages are opened, how
// many are available and how much of her profile sheet is uncovered, and the story points.
// Choosing a girl sets DataUser::personalStoryId and tells the story top "showCharaImg" and
// "onPersonalChapterSelect"; back tells it "showLeaderCharaImg" and "backToTopFromPersonal".
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameStoryPersonalChapterList : public BaseNode {
 public:
  static constexpr int kGirls = 8;

  static NodeGameStoryPersonalChapterList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateData();
  void onSelect(engine::Ref* sender);
  void onBack();

  FieldMapList girls;
  std::vector<engine::Label*> openedLabels;
  std::vector<engine::Label*> availableLabels;
  std::vector<engine::Label*> percentLabels;
  engine::Label* storyPointLabel = nullptr;

 private:
  friend class BaseNode;
  NodeGameStoryPersonalChapterList() = default;
  void setUpUi();
  void addGirl(int index);
  bool isSetUp_ = false;
};
