/*
 * Tests the counting label and the love meter, both frame by frame and through their static
 * calculations. The label tests build it from a parameter map, step the backend and read the texts
 * of its child labels by tag. Depending on its TYPE the count starts by itself after DELAY or
 * waits for startCountUp. The meter tests check first the cut of each heart's picture, then where
 * the hearts stand.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/Label.h"
#include "widgets/NodeCommonCustomLabel.h"
#include "widgets/NodeCommonLoveMeter.h"

namespace {

class CountUp : public WidgetFixture {
 protected:
  NodeCommonCustomLabel* make(FieldMap params) {
    NodeCommonCustomLabel* label = NodeCommonCustomLabel::createWithParams(std::move(params));
    owner->addChild(label);
    return label;
  }
  // "(none)" marks a missing label, so it cannot be confused with one that exists but still shows
  // "".
  static std::string text(NodeCommonCustomLabel* label, int tag) {
    auto* l = dynamic_cast<engine::Label*>(label->getChildByTag(tag));
    return l ? l->getString() : "(none)";
  }
  // The values shown, one entry per change, over n frames.
  std::vector<std::string> run(NodeCommonCustomLabel* label, int frames) {
    // Each frame is stepped before its text is read, so the first entry is the text after one
    // frame. Equal neighbours are merged, which keeps the counting pace out of the result.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      backend.stepFrames(1);
      const std::string now = text(label, NodeCommonCustomLabel::kValueLabelTag);
      if (shown.empty() || shown.back() != now) {
        shown.push_back(now);
      }
    }
    return shown;
  }
};

}  // namespace

TEST(CountUpStep, digits_roll_up_from_the_right) {
  std::vector<int> seen;
  // The units roll until they match the target, then the tens, and so on: 4, 14, 24, 34, 134. The
  // loop ends only when the target is hit exactly.
  for (int v = 0; v != 1234; v = NodeCommonCustomLabel::digitStep(v, 1234, false)) {
    seen.push_back(NodeCommonCustomLabel::digitStep(v, 1234, false));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 14, 24, 34, 134, 234, 1234}));
  std::vector<int> hundred;
  for (int v = 0; v != 100; v = NodeCommonCustomLabel::digitStep(v, 100, false)) {
    hundred.push_back(NodeCommonCustomLabel::digitStep(v, 100, false));
  }
  // Without padding, 0 has no tens digit to match, so the tens roll through 10 to 90 before
  // reaching 100. With four digits, 0000 already agrees with 0100 except in the hundreds, so one
  // step is enough.
  EXPECT_EQ(hundred, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(NodeCommonCustomLabel::digitStep(0, 100, true), 100) << "four digits: the zeros already match";
}

TEST_F(CountUp, type_zero_waits_for_its_delay_then_counts_every_second_frame) {
  NodeCommonCustomLabel* label = make({{"TYPE", 0}, {"VALUE", 7}, {"DELAY", 30}});
  // Nothing shows through frame 32 and the 1 appears on frame 33. One step every second frame then
  // brings the 7 on frame 45, which is the 12 frames stepped below.
  backend.stepFrames(32);
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kValueLabelTag), "");
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kZeroLabelTag), "0000");
  const engine::Node* value = label->getChildByTag(NodeCommonCustomLabel::kValueLabelTag);
  const engine::Node* zeros = label->getChildByTag(NodeCommonCustomLabel::kZeroLabelTag);
  const auto top = [](const engine::Node* n) { return n->getPositionY() + n->getContentSize().height; };
  const auto right = [](const engine::Node* n) { return n->getPositionX() + n->getContentSize().width; };
  EXPECT_FLOAT_EQ(right(value), right(zeros)) << "the digits end where the four zeros end";
  backend.stepFrames(1);
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kValueLabelTag), "1");
  // The padding gives up one zero for each digit shown, so both labels together stay four digits
  // wide.
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kZeroLabelTag), "000");
  backend.stepFrames(12);
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kValueLabelTag), "7");
  EXPECT_TRUE(label->isEnd());
  EXPECT_FLOAT_EQ(top(value), top(zeros)) << "the digits continue the zeros on one line";
}

TEST_F(CountUp, a_target_of_zero_ends_after_the_first_step) {
  NodeCommonCustomLabel* label = make({{"TYPE", 2}, {"VALUE", 0}, {"DELAY", 0}});
  EXPECT_EQ(run(label, 6), (std::vector<std::string>{"", "0"}));
  EXPECT_TRUE(label->isEnd());
}

TEST_F(CountUp, fixed_steps_wait_for_start_and_never_pass_the_target) {
  NodeCommonCustomLabel* label = make({{"TYPE", 8}, {"VALUE", 1000}, {"DELAY", 0}, {"INC_VALUE", 300}});
  // This type does not start on its own: even with no delay, five frames leave the text empty.
  EXPECT_EQ(run(label, 5), std::vector<std::string>{""});
  label->startCountUp();
  // The fourth step would reach 1200 and is held at the target of 1000.
  EXPECT_EQ(run(label, 8), (std::vector<std::string>{"", "300", "600", "900", "1000"}));
}

TEST_F(CountUp, pause_keeps_the_delay_and_to_end_jumps) {
  NodeCommonCustomLabel* label = make({{"TYPE", 2}, {"VALUE", 5000}, {"DELAY", 10}});
  backend.stepFrames(5);
  label->pauseCountUp();
  // Five of the ten delay frames are used up, and the 20 paused ones must not count. The six after
  // resuming cover the remaining five and begin the count.
  backend.stepFrames(20);
  EXPECT_FALSE(label->isCounting());
  label->resumeCountUp();
  backend.stepFrames(6);
  EXPECT_TRUE(label->isCounting());
  label->toEnd();
  EXPECT_TRUE(label->isEnd());
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kValueLabelTag), "5000");
}

TEST_F(CountUp, a_start_value_shows_at_once) {
  NodeCommonCustomLabel* label = make({{"TYPE", 5}, {"VALUE", 120}, {"DELAY", 0}, {"START", 80}});
  backend.stepFrames(1);
  EXPECT_EQ(text(label, NodeCommonCustomLabel::kValueLabelTag), "80");
  EXPECT_EQ(label->getCurrentValue(), 80);
}

TEST(LoveMeterFill, hearts_fill_from_the_bottom_by_thirds) {
  struct Case {
    int value;
    int max;
    float heights[3];
  };
  // With a maximum of 90 each heart holds 30. A value of 45 fills the first to its full height of
  // 26 and the second by 15 of 30, giving 13; 200 fills no more than 90 does.
  const Case cases[] = {
      {0, 90, {0, 0, 0}},      {90, 90, {26, 26, 26}}, {200, 90, {26, 26, 26}},
      {45, 90, {26, 13, 0}},   {15, 90, {13, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (int i = 0; i < 3; ++i) {
      const engine::Rect rect = NodeCommonLoveMeter::heartRect(i, c.value, c.max);
      EXPECT_NEAR(rect.size.height, c.heights[i], 0.01);
      // The cut is measured from the picture's top, so a height of 13 starts at 13 and runs down
      // to the bottom edge at 26.
      EXPECT_NEAR(rect.origin.y, 26 - c.heights[i], 0.01) << "the lower part of the picture";
    }
  }
}

TEST_F(CountUp, the_love_meter_keeps_each_heart_standing_on_its_bottom) {
  NodeCommonLoveMeter* meter = NodeCommonLoveMeter::createWithParams({{"VALUE", 45}, {"MAX", 90}, {"IS_SHOW_BG", true}});
  owner->addChild(meter);
  backend.stepFrames(1);
  EXPECT_EQ(meter->getChildrenCount(), 6u);
  // The second heart is half full, 13 high. Centred at -6.5 its bottom lies at -13, the same as
  // for a full heart of 26 centred at 0.
  EXPECT_FLOAT_EQ(meter->getChildByTag(101)->getPositionY(), -6.5f);
  meter->setValue(90);
  EXPECT_FLOAT_EQ(meter->getChildByTag(101)->getPositionY(), 0);
  EXPECT_FLOAT_EQ(meter->getChildByTag(102)->getPositionX(), 60);
}
