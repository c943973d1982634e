// NodeDailyEventTimer: the small panel of the song select that counts down to the next
// time-slot daily event ("%s開始まで") or to the end of the daily event in force
// ("%s終了まで"), every frame; its bell on the next-event frame sets how the player is
// reminded of daily events (off, the next one, every slot, every slot but the first kind).
#pragma once

#include <array>
#include <cstdint>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeDailyEventTimer : public BaseNode {
 public:
  enum Mode { kNothing = 0, kUntilStart = 1, kUntilEnd = 2 };
  static constexpr int kReminderModes = 4;

  static NodeDailyEventTimer* createWithParent(Base* scene);
  void onEnter() override;

  void initValues();
  void setUpUi();
  void setDailyEventData();
  void step();
  void onNotify(engine::Ref* sender);

  int mode = kNothing;
  FieldMap shownRow;
  int64_t startTime = 0;
  int64_t endTime = 0;
  std::string nextTitle;
  // The next-event frame (0) and the running-event frame (1) with their labels.
  std::array<engine::Node*, 2> frames{};
  std::array<engine::Node*, 2> titleLabels{};
  std::array<engine::Node*, 2> timeLabels{};
  engine::Node* bell = nullptr;

 private:
  static std::string bellPicture(int reminderMode);
  bool isSetUp_ = false;
};
