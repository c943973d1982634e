// The stages of one event's story. A stage opens with story points, on its login day, or
// only through the event's reward; an opened one plays. Tells the story top "onStageSelect",
// "onOpenEventStory" (the confirmation's yes) and "backToEventChapter".
#pragma once

#include "scenes/story/StoryStageList.h"

class NodeGameStoryEventStageList : public StoryStageList {
 public:
  static NodeGameStoryEventStageList* createWithParent(Base* scene);
  void onEnter() override;
  void openEventStory() { openSelected(); }

  int eventId = 0;

 protected:
  const char* header() const override { return "image/story/header_eventstory.png"; }
  FieldMapList stageRows() const override;
  RowState stateOf(const FieldMap& stage, int index) override;
  std::string rowPicture(const FieldMap& stage, const RowState& state) const override;
  std::string lockedPicture(const FieldMap& stage) const override;
  bool showsUnreadBadge(const RowState& state) const override { return state.status == 1; }
  std::pair<std::string, std::string> costTexts(const FieldMap& stage, const RowState& state) const override;
  OpenButton openButton(const FieldMap& stage, const RowState& state) const override;
  bool mayOpen(const FieldMap&, const RowState& state, int) override { return state.openable; }
  void select(const FieldMap& stage) override;
  const char* openSelector() const override { return "onOpenEventStory"; }
  void writeOpened(const FieldMap& stage) override;
  StoryLockKey* makeKey() override;
  const char* backEvent() const override { return "backToEventChapter"; }

 private:
  friend class BaseNode;
  NodeGameStoryEventStageList() = default;
  bool isSetUp_ = false;
};
