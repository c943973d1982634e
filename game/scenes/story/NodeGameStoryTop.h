// The story top's menu: main, side, personal and event stories, each an entry that slides
// the menu out and tells the story top which family to open. The entries carry the title of
// the main stage to read next, the story points and how many event stages are still locked.
#pragma once

#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameStoryTop : public BaseNode {
 public:
  static NodeGameStoryTop* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateMainTitle();
  void updateStoryPoint();
  void updateEventLbl();

  engine::Label* mainTitleLabel = nullptr;
  engine::Label* personalPointLabel = nullptr;
  engine::Label* eventCountLabel = nullptr;
  engine::Label* sidePointLabel = nullptr;

 private:
  friend class BaseNode;
  NodeGameStoryTop() = default;
  void setUpUi();
  void openBySubMode();
  void onEntry(engine::Ref* sender, const std::string& family);

  bool isSetUp_ = false;
};
