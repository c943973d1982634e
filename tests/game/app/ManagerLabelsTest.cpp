/*
 * Checks the labels and count badges that Manager builds for screens. Each factory's label is
 * compared with a table of font kind, box, alignment and kerning, then a row of labels is laid out
 * from one point, and badges are added to a bare node and inspected through its children.
 * EngineFixture supplies the surroundings in which the nodes are created.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Manager.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"

namespace {

// Adds nothing to EngineFixture; it gives these tests a suite name of their own.
class StandardLabels : public EngineFixture {};

struct LabelCase {
  const char* what;
  // A function instead of a finished label, so each label is made only when the loop reaches its
  // row.
  std::function<engine::Label*()> make;
  bool bitmap;
  engine::TextHAlignment alignment;
  engine::Size box;
  float kerning;
};

}  // namespace

TEST_F(StandardLabels, each_factory_gives_its_font_box_alignment_and_kerning) {
  using engine::TextHAlignment;
  const LabelCase cases[] = {
      {"common", [] { return Manager::getCommonLbl(); }, false, TextHAlignment::LEFT, {240, 30}, 0},
      {"common 2", [] { return Manager::getCommonLbl2(18); }, false, TextHAlignment::LEFT, {240, 30}, 0},
      {"disc", [] { return Manager::getBMCommonLbl(); }, true, TextHAlignment::LEFT, {240, 30}, -6},
      {"rank", [] { return Manager::getBMRankLbl(); }, true, TextHAlignment::CENTER, {240, 30}, -7},
      {"type", [] { return Manager::getBMTypeLbl(2); }, true, TextHAlignment::CENTER, {240, 60}, -6},
      {"named", [] { return Manager::getBMLbl("font_lvupevent_bonus"); }, true, TextHAlignment::CENTER, {240, 60}, -6},
  };
  for (const LabelCase& c : cases) {
    engine::Label* label = c.make();
    EXPECT_TRUE(label->isIgnoreAnchorPointForPosition()) << c.what;
    EXPECT_EQ(label->getString(), "") << c.what;
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE) << c.what;
    EXPECT_EQ(label->getHorizontalAlignment(), c.alignment) << c.what;
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP) << c.what;
    EXPECT_EQ(label->getDimensions(), c.box) << c.what;
    EXPECT_EQ(label->getAdditionalKerning(), c.kerning) << c.what;
    // Only the TrueType rows carry a font file in their TTF configuration, so bitmap rows skip
    // this check.
    if (!c.bitmap) {
      EXPECT_FALSE(label->getTTFConfig().fontFilePath.empty()) << c.what;
    }
  }
  EXPECT_EQ(Manager::getCommonLbl()->getTTFConfig().fontFilePath, "font/FOT-HummingStd-E.otf");
  EXPECT_EQ(Manager::getCommonLbl2()->getTTFConfig().fontFilePath, "font/FOT-CometStd-B.otf");
  EXPECT_EQ(Manager::getCommonLbl(30)->getSystemFontSize(), 30);
  // Without an argument the size is 24.
  EXPECT_EQ(Manager::getCommonLbl()->getSystemFontSize(), 24);
}

TEST_F(StandardLabels, labels_line_up_from_the_point_by_alignment) {
  // Alignment 0 starts the row at the point, 1 centres it there and 2 ends it there. For a total
  // width of 120 and the point at x 500, the first label would start at 500, 440 or 380.
  for (int alignment : {0, 1, 2}) {
    std::vector<engine::Label*> labels = {Manager::getCommonLbl(), Manager::getCommonLbl(), Manager::getCommonLbl()};
    labels[0]->setString("あと");
    labels[1]->setString("12345");
    labels[2]->setString("pt");
    Manager::setTextAlignMultiLbl(labels, engine::Vec2(500, 100), alignment);
    float total = 0;
    for (engine::Label* label : labels) {
      // The layout replaces the factory's box width of 240 with 0, so the content width follows
      // the text and the labels can sit edge to edge. The height of 30 stays.
      EXPECT_EQ(label->getDimensions().width, 0);
      EXPECT_EQ(label->getDimensions().height, 30);
      total += label->getContentSize().width;
    }
    // With a total of zero the three alignments would give the same start and the checks would
    // prove nothing.
    ASSERT_GT(total, 0);
    const float start = alignment == 0 ? 500 : alignment == 1 ? 500 - total / 2 : 500 - total;
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), start) << alignment;
    EXPECT_FLOAT_EQ(labels[1]->getPositionX(), start + labels[0]->getContentSize().width) << alignment;
    EXPECT_FLOAT_EQ(labels[2]->getPositionX(), labels[1]->getPositionX() + labels[1]->getContentSize().width);
    EXPECT_FLOAT_EQ(labels[2]->getPositionY(), 100);
  }
}

TEST_F(StandardLabels, count_badges_cap_at_99_and_skip_zero) {
  struct Case {
    int kind, count;
    const char* picture;  // nullptr: no badge
    const char* text;
  };
  // Counts above 99 show as 99. Kind 0 changes to the wider picture from 10 on, while kind 10 has
  // one frame. Zero, negative counts and the unlisted kind 3 give no badge.
  const Case cases[] = {
      {0, 120, "image/system/icon_frame_num2.png", "99"}, {0, 10, "image/system/icon_frame_num2.png", "10"},
      {0, 9, "image/system/icon_frame_num1.png", "9"},    {10, 150, "image/system/frame_ato.png", "99"},
      {0, 0, nullptr, nullptr},                            {10, -3, nullptr, nullptr},
      {3, 5, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    engine::Node* node = engine::Node::create();
    Manager::addCountBadge(c.kind, node, c.count, engine::Vec2(40, 50));
    // Looked up before the case is known; the result is used only once the rows without a badge
    // have been left.
    auto* badge = node->getChildByTag<engine::Sprite*>(Manager::kCountBadgeTag);
    if (!c.picture) {
      EXPECT_EQ(node->getChildrenCount(), 0u) << c.kind << " " << c.count;
      continue;
    }
    ASSERT_NE(badge, nullptr) << c.kind << " " << c.count;
    EXPECT_EQ(badge->getLocalZOrder(), 10);
    EXPECT_EQ(badge->getTexture()->getName(), c.picture);
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(badge->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    const float height = badge->getContentSize().height;
    if (c.kind == 0) {
      EXPECT_EQ(badge->getAnchorPoint(), engine::Vec2(0.5f, 0));
      // The anchor is the middle of the lower edge, so moving it down by half the height centres
      // the badge on the point (40, 50).
      EXPECT_EQ(badge->getPosition(), engine::Vec2(40, 50 - height / 2));
      EXPECT_EQ(label->getPosition(), engine::Vec2(-2, -11));
    } else {
      EXPECT_EQ(badge->getPosition(), engine::Vec2(40, 50));
      EXPECT_EQ(label->getPosition(), engine::Vec2(12, -14));
    }
  }
  engine::Node* node = engine::Node::create();
  // The optional last argument replaces the default tag, so several badges can be told apart on
  // one node.
  Manager::addCountBadge(0, node, 3, engine::Vec2(), 77);
  EXPECT_NE(node->getChildByTag(77), nullptr);
}
