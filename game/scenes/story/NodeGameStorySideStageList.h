// The stages of one side-story chapter. They open one after the other with story points;
// an opened one plays. Tells the story top "onStageSelect", "onOpenSideStory" (the
// confirmation's yes), "hideCharaImg" and "backToSideChapter".
#pragma once

#include "scenes/story/StoryStageList.h"

class NodeGameStorySideStageList : public StoryStageList {
 public:
  static NodeGameStorySideStageList* createWithParent(Base* scene);
  void onEnter() override;
  void openSideStory() { openSelected(); }

  int subId = 0;
  int storyId = 0;

 protected:
  const char* header() const override { return "image/story/header_sidestory.png"; }
  float windowDrop() const override { return 320; }
  FieldMapList stageRows() const override;
  RowState stateOf(const FieldMap& stage, int index) override;
  std::string rowPicture(const FieldMap& stage, const RowState& state) const override;
  std::string lockedPicture(const FieldMap& stage) const override;
  bool mayOpen(const FieldMap& stage, const RowState& state, int index) override;
  void select(const FieldMap& stage) override;
  const char* openSelector() const override { return "onOpenSideStory"; }
  void writeOpened(const FieldMap& stage) override;
  StoryLockKey* makeKey() override;
  bool hidesCharaOnBack() const override { return true; }
  const char* backEvent() const override { return "backToSideChapter"; }

 private:
  friend class BaseNode;
  NodeGameStorySideStageList() = default;
  int statusOf(int index) const;
  bool isSetUp_ = false;
};
