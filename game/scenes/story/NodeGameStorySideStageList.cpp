/*
 * Supplies the side-story part of StoryStageList: the rows of one chapter, their state and
 * pictures, the rule for opening one and the record of it. onEnter copies both ids from DataUser
 * before setUpUi, since the row, status and picture lookups all use that pair. Status and progress
 * are read from DataUser on each call and not kept here.
 */
#include "scenes/story/NodeGameStorySideStageList.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "scenes/story/StoryLockKey.h"

namespace {
constexpr int kRewarded = 3;
constexpr int kStoryKind = 3;
}  // namespace

NodeGameStorySideStageList* NodeGameStorySideStageList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStorySideStageList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStorySideStageList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  subId = DataUser::getInstance()->sideStorySubId;
  storyId = DataUser::getInstance()->sideStoryId;
  setUpUi();
}

FieldMapList NodeGameStorySideStageList::stageRows() const {
  return DataMaster::getInstance()->getSideStoryBySubIdAndStoryId(subId, storyId);
}

// Takes a position in stages, but looks the status up by that row's STAGE number; the two need not
// be equal.
int NodeGameStorySideStageList::statusOf(int index) const {
  const FieldMap& stage = stages[static_cast<size_t>(index)];
  return intOf(DataUser::getInstance()->userSideStoryStatus_get(subId, storyId, intOf(stage, "STAGE")), "STATUS");
}

// With CURRENT_STAGE 2, stages 1 and 2 count as opened. Stage 3 at index 2 is openable once the
// status of index 1 is above 0.
StoryStageList::RowState NodeGameStorySideStageList::stateOf(const FieldMap& stage, int index) {
  const int current = intOf(DataUser::getInstance()->userSideStoryProgress_get(subId, storyId), "CURRENT_STAGE");
  RowState row;
  row.status = statusOf(index);
  row.opened = current >= intOf(stage, "STAGE");
  // The index == 0 test comes first so that statusOf is not called with -1.
  row.openable = !row.opened && (index == 0 || statusOf(index - 1) > 0);
  row.showsReward = row.status == 1 || row.status == -1 || row.openable;
  return row;
}

std::string NodeGameStorySideStageList::rowPicture(const FieldMap&, const RowState& state) const {
  // The plain picture needs both an opened stage and a status of 3 or more. For group 1, chapter 2
  // that is sell_side1_2.png; any other state gives sell_side1_2_new.png.
  const char* pattern = state.opened && state.status >= kRewarded ? "image/story/side/sell_side%d_%d.png"
                                                                   : "image/story/side/sell_side%d_%d_new.png";
  return picture(engine::formatText(pattern, subId, storyId));
}

std::string NodeGameStorySideStageList::lockedPicture(const FieldMap&) const {
  return picture(engine::formatText("image/story/side/sell_side%d_%d_off.png", subId, storyId));
}

// With DAY_OPEN values 0, 0, 5, 0, index 3 skips index 2 and depends on the status of index 1. If
// every earlier stage has a nonzero DAY_OPEN, the answer is false.
bool NodeGameStorySideStageList::mayOpen(const FieldMap&, const RowState&, int index) {
  if (index == 0) return true;
  // The stage it waits for: the nearest earlier one that no login day opens.
  for (int earlier = index - 1; earlier >= 0; --earlier) {
    if (intOf(stages[static_cast<size_t>(earlier)], "DAY_OPEN") == 0) return statusOf(earlier) > 0;
  }
  return false;
}

void NodeGameStorySideStageList::select(const FieldMap& stage) {
  DataUser* user = DataUser::getInstance();
  user->sideStageId = intOf(stage, "STAGE");
  user->storyKind = kStoryKind;
}

void NodeGameStorySideStageList::writeOpened(const FieldMap& stage) {
  const int stageId = intOf(stage, "STAGE");
  // Passes the current status row together with both the insert and the update function, so the
  // shared helper can work with either. The master's STAGE value is stored under STAGE_ID.
  writeOpenedRow(DataUser::getInstance()->userSideStoryStatus_get(subId, storyId, stageId),
                 {{"SUB_ID", std::to_string(subId)}, {"STORY_ID", std::to_string(storyId)}, {"STAGE_ID", std::to_string(stageId)}},
                 &DataUser::userSideStoryStatus_insert, &DataUser::userSideStoryStatus_update);
}

StoryLockKey* NodeGameStorySideStageList::makeKey() { return NodeSideLockKey::createWithParent(this); }
