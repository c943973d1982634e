// One girl's personal stages over her background and stand picture, with the button to her
// profile sheet. Chain stages open one after the other with story points; day stages show
// once the login days have released them. Tells the story top "onStageSelect",
// "onOpenPersonalStory", "onProfile", "hideCharaImg" and "backToPersonalChapter".
#pragma once

#include <optional>

#include "scenes/story/StoryStageList.h"

class NodeGameStoryPersonalStageList : public StoryStageList {
 public:
  static NodeGameStoryPersonalStageList* createWithParent(Base* scene);
  bool init() override;
  void openPersonalStory() { openSelected(); }
  void onProfile(engine::Ref* sender);
  void eventFromView(std::string name, engine::Ref* sender) override;

  int girl = 0;
  engine::Node* standPicture = nullptr;

 protected:
  const char* header() const override { return "image/story/header_personalstory.png"; }
  FieldMapList stageRows() const override;
  bool isHidden(const FieldMap& stage) const override;
  RowState stateOf(const FieldMap& stage, int index) override;
  std::string rowPicture(const FieldMap& stage, const RowState& state) const override;
  std::string lockedPicture(const FieldMap& stage) const override;
  bool mayOpen(const FieldMap& stage, const RowState& state, int index) override;
  void select(const FieldMap& stage) override;
  const char* openSelector() const override { return "onOpenPersonalStory"; }
  void writeOpened(const FieldMap& stage) override;
  StoryLockKey* makeKey() override;
  bool hidesCharaOnBack() const override { return true; }
  const char* backName() const override { return "backToPersonalChapter"; }
  const char* backEvent() const override { return "backToPersonalChapter"; }

 private:
  friend class BaseNode;
  NodeGameStoryPersonalStageList() = default;
  void addOwnParts() override;
  int statusOf(const FieldMap& stage) const;
  // The status of the nearest earlier stage that no login day opens; nullopt when none.
  std::optional<int> chainStatusBefore(int index) const;
};
