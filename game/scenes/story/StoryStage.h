// StoryStage: the stage that the story selection in DataUser names (DataUser::storyKind and
// the ids of that kind): its master row, its script, the name of its voice cue sheet and
// download package, and its status row. Any other kind names no stage.
#pragma once

#include <string>

#include "core/Variant.h"

class StoryStage {
 public:
  enum Kind { Main = 0, Personal = 1, Event = 2, Side = 3 };

  // The stage DataUser's selection names now.
  static StoryStage selected();

  int kind() const { return kind_; }
  bool isKnownKind() const { return kind_ >= Main && kind_ <= Side; }
  FieldMap masterRow() const;
  FieldMapList scriptRows() const;
  // "VOICE" of the master row, or "STORY_CSV" when that is empty.
  std::string resourceName() const;
  // An opened, unread stage (status 1) becomes read (2); any other status stays.
  void markRead() const;
  int status() const;

 private:
  FieldMap statusRow() const;

  int kind_ = -1;
  int first_ = 0;
  int second_ = 0;
  int third_ = 0;
};
