// What a scout slot's label says in each state.
#include <gtest/gtest.h>

#include "scenes/gacha/ScoutScene.h"

// Feeds the same slot to statusText and isOpen at a fixed time. Time left is rounded down, so 61
// seconds reads as 1 minute, and a time already past reads as 0. Only STATUS 1 opens, once its
// time has come or a jewel was used.
TEST(ScoutSlotLabel, says_waiting_time_left_open_or_nothing) {
  constexpr int64_t kNow = 1'800'000'000;
  const struct {
    int status;
    int64_t openIn;
    bool shortened;
    const char* label;
  } cases[] = {
      {0, 0, false, "開放まち"},
      {1, 3600, false, "あと1時間"},
      {1, 61, false, "あと1分"},
      {1, 0, false, "あと0分開放かのう！"},
      {1, -30, false, "あと0分開放かのう！"},
      {1, 3600, true, "あと0分\nコアジュエル使ったので開放かのう！"},
      {99, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const FieldMap slot{{"STATUS", std::to_string(c.status)},
                        {"OPEN_TIME", std::to_string(kNow + c.openIn)},
                        {"IS_USE_JEWEL", c.shortened ? "1" : "0"}};
    EXPECT_EQ(ScoutScene::statusText(slot, kNow), c.label);
    EXPECT_EQ(ScoutScene::isOpen(slot, kNow), c.status == 1 && (c.openIn <= 0 || c.shortened));
  }
}
