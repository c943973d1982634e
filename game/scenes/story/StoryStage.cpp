/*
 * Turns the player's current story selection into a small value object and answers questions about
 * it by switching on its kind. selected copies the kind and ids once, so an instance keeps naming
 * the same stage when the selection in DataUser changes later. The rows are not cached: master and
 * status data are looked up again on every call.
 */
#include "scenes/story/StoryStage.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"

namespace {
constexpr int kOpenedUnread = 1;
constexpr int kRead = 2;
// Stands in for a status when the kind names no stage, and differs from the two statuses above.
constexpr int kNoStage = -1;
}  // namespace

StoryStage StoryStage::selected() {
  const DataUser* user = DataUser::getInstance();
  StoryStage stage;
  stage.kind_ = user->storyKind;
  // The ids mean different things per kind, and the lookups below must pass them in the order
  // stored here. Only a side stage needs the third one; for the other kinds it stays 0.
  switch (user->storyKind) {
    case Main:
      stage.first_ = user->mainStoryId;
      stage.second_ = user->mainStageId;
      break;
    case Personal:
      stage.first_ = user->personalStoryId;
      stage.second_ = user->personalStageId;
      break;
    case Event:
      stage.first_ = user->eventStoryEventId;
      stage.second_ = user->eventStageId;
      break;
    case Side:
      stage.first_ = user->sideStorySubId;
      stage.second_ = user->sideStoryId;
      stage.third_ = user->sideStageId;
      break;
    // An unknown kind is still kept in kind_, with ids of 0, and the default branches of the
    // lookups catch it.
    default:
      break;
  }
  return stage;
}

FieldMap StoryStage::masterRow() const {
  DataMaster* master = DataMaster::getInstance();
  switch (kind_) {
    case Main: return master->getMainStory(first_, second_);
    case Personal: return master->getPersonalStory(first_, second_);
    case Event: return master->getEventStory(first_, second_);
    case Side: return master->getSideStoryBySubIdAndStoryId(first_, second_, third_);
    default: return {};
  }
}

FieldMapList StoryStage::scriptRows() const {
  DataMaster* master = DataMaster::getInstance();
  switch (kind_) {
    case Main: return master->getMainStoryDetail(first_, second_);
    case Personal: return master->getPersonalStoryDetail(first_, second_);
    case Event: return master->getEventStoryDetail(first_, second_);
    case Side: return master->getSideStoryDetail(first_, second_, third_);
    default: return {};
  }
}

std::string StoryStage::resourceName() const {
  const FieldMap row = masterRow();
  const std::string voice = fieldOf(row, "VOICE").asString();
  return voice.empty() ? fieldOf(row, "STORY_CSV").asString() : voice;
}

FieldMap StoryStage::statusRow() const {
  DataUser* user = DataUser::getInstance();
  switch (kind_) {
    case Main: return user->userMainStoryStatus_get(first_, second_);
    case Personal: return user->userPersonalStoryStatus_get(first_, second_);
    case Event: return user->userEventStoryStatus_get(first_, second_);
    case Side: return user->userSideStoryStatus_get(first_, second_, third_);
    // Gives status() a -1 to return, which also makes markRead stop before it reaches its own
    // switch.
    default: return {{"STATUS", kNoStage}};
  }
}

int StoryStage::status() const { return fieldOf(statusRow(), "STATUS").asInt(); }

void StoryStage::markRead() const {
  FieldMap row = statusRow();
  // Only status 1 moves on, so calling this for a stage already at 2, or for an unknown kind,
  // writes nothing.
  if (fieldOf(row, "STATUS").asInt() != kOpenedUnread) return;
  // Changes one field of the fetched row and hands the whole row back, so its keys and other
  // fields go along with the update.
  row["STATUS"] = std::to_string(kRead);
  DataUser* user = DataUser::getInstance();
  switch (kind_) {
    case Main: user->userMainStoryStatus_update(row); break;
    case Personal: user->userPersonalStoryStatus_update(row); break;
    case Event: user->userEventStoryStatus_update(row); break;
    case Side: user->userSideStoryStatus_update(row); break;
    default: break;
  }
}
