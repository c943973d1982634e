// The skills as the player sees them, on a bare scene: each member's icon at its lane, the
// cut-in's picture on its way across by side, the rising pieces by rarity, the skill's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/Manager.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scenes/live/CharaSkill.h"
#include "scenes/live/LiveLanes.h"
#include "scenes/live/LiveSkillEffects.h"
#include "support/EngineFixture.h"

namespace {

// Half of this is 568 by 320, the centre from which the expected cut-in stops and the piece bounds
// below are worked out.
constexpr engine::Size kScreen(1136, 640);
constexpr int kCharaId = 7;
constexpr int kFramesPerSecond = 60;

class LiveSkillEffectsTest : public EngineFixture {
 protected:
  engine::Scene* scene = runScene();

  LiveSkillEffects effects(bool lightPictures) const {
    LiveSkillEffects::Setup setup;
    setup.size = kScreen;
    // Buttons are spaced 142 apart starting at half of that, so lane 3 sits at x 497 and lane 7 at
    // 1065, which is 71 short of the right edge of the 1136 wide screen.
    for (int lane = 0; lane < LiveLanes::kLanes; ++lane) setup.buttons[static_cast<size_t>(lane)] = {71.0f + 142 * lane, 300};
    setup.lightPictures = lightPictures;
    setup.showIndicator = [](int, bool) {};
    return LiveSkillEffects(scene, setup);
  }
  static CharaSkill skill(int kind) {
    CharaSkill made;
    made.kind = kind;
    made.charaId = kCharaId;
    return made;
  }
  // The rising pieces on the scene: the member's three effect pictures.
  size_t pieces() const {
    // Pieces are told apart by texture name, since other sprites hang on the same scene. Pictures
    // 201 to 203 count; the cut-in's own picture, 20 or 21, does not. Only direct children of the
    // scene are counted, so a piece placed under another node would be missed.
    std::array<std::string, 3> pictures;
    for (int i = 0; i < 3; ++i) pictures[static_cast<size_t>(i)] = Manager::getPathServerCharaImage(kCharaId, 0, 201 + i);
    return engine::findNodes(scene, [&](engine::Node* node) {
             auto* sprite = dynamic_cast<engine::Sprite*>(node);
             const std::string name = sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
             return node->getParent() == scene && std::find(pictures.begin(), pictures.end(), name) != pictures.end();
           }).size();
  }
  // Adding a half before the cast rounds to the nearest frame: 1.6 seconds becomes 96 frames even
  // if the float product lands just under it. Truncating alone could lose a frame.
  void seconds(float s) { backend.stepFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
};

TEST_F(LiveSkillEffectsTest, each_member_s_icon_waits_hidden_below_its_lane_button) {
  LiveSkillEffects view = effects(false);
  // Slot 1 plays on the middle lane 3, slot 8 on the outer lane 7.
  for (const auto& [index, slot] : {std::pair{0, 1}, std::pair{1, 8}}) {
    view.addMember(index, slot, skill(CharaSkill::kComboUp));
    const engine::Node* icon = view.icon(index);
    const float laneX = 71.0f + 142 * static_cast<float>(LiveLanes::laneOfSlot(slot));
    EXPECT_EQ(icon->getPosition(), engine::Vec2(laneX, 300 - LiveSkillEffects::kIconDrop)) << slot;
    EXPECT_FALSE(icon->isVisible());
  }
}

TEST_F(LiveSkillEffectsTest, a_cut_in_crosses_by_its_side_and_frees_its_side_in_two_steps) {
  const float w = kScreen.width;
  const float y = kScreen.height / 2 - LiveSkillEffects::kCutInY;
  // The stops are x positions at 0, 0.1, 1.6 and 1.7 seconds. Alone from the left they are -568,
  // 448, 688 and 1704, and the right side mirrors them. With both shown, the start stays the same
  // but each later stop moves 210 further in the direction of travel, so the left runs -568, 658,
  // 898, 1914, and the order drops from 3 to 2.
  const struct {
    bool isLeft;
    bool bothShown;
    std::array<float, 4> stops;
    int z;
  } cases[] = {
      {true, false, {w / 2 - w, w / 2 - 120, w / 2 + 120, 1.5f * w}, 3},
      {false, false, {1.5f * w, w / 2 + 120, w / 2 - 120, w / 2 - w}, 3},
      {true, true, {w / 2 - w, w / 2 + 90, w / 2 + 330, 1.5f * w + 210}, 2},
      {false, true, {1.5f * w, w / 2 - 90, w / 2 - 330, w / 2 - w - 210}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.isLeft ? "left" : "right") + (c.bothShown ? ", both shown" : ""));
    // A new view per case puts the picture back at its start and gives the callbacks flags that
    // are still false.
    LiveSkillEffects view = effects(false);
    view.addMember(0, 1, skill(CharaSkill::kScoreUp));
    bool shownEnded = false;
    bool busyEnded = false;
    view.showSkillEffect(0, 1, c.isLeft, c.bothShown, [&] { shownEnded = true; }, [&] { busyEnded = true; });
    const engine::Node* picture = view.cutIn(0);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(c.stops[0], y));
    EXPECT_EQ(picture->getLocalZOrder(), c.z);
    // These 6 frames cover 1016 units in the single case, about 169 a frame, so with a tolerance
    // of 1 a step count that is off by one frame fails the check.
    seconds(0.1f);
    EXPECT_NEAR(picture->getPositionX(), c.stops[1], 1);
    seconds(1.5f);
    EXPECT_NEAR(picture->getPositionX(), c.stops[2], 1);
    EXPECT_TRUE(shownEnded) << "the side shows free once the picture has crossed";
    // The two callbacks must stay apart: the picture is still on screen at 1.6 seconds, and busy
    // ends only with the last 0.1 second, when it has gone past the edge.
    EXPECT_FALSE(busyEnded);
    seconds(0.1f);
    EXPECT_NEAR(picture->getPositionX(), c.stops[3], 1);
    EXPECT_FLOAT_EQ(picture->getPositionY(), y);
    EXPECT_TRUE(busyEnded) << "and is free once it has left";
  }
}

TEST_F(LiveSkillEffectsTest, the_light_setting_shows_the_small_standing_picture_at_double_scale) {
  for (const bool light : {false, true}) {
    SCOPED_TRACE(light ? "light" : "full");
    LiveSkillEffects view = effects(light);
    view.addMember(0, 1, skill(CharaSkill::kScoreUp));
    auto* picture = dynamic_cast<const engine::Sprite*>(view.cutIn(0));
    ASSERT_NE(picture, nullptr);
    // Picture 21 replaces 20 under the light setting and is doubled in scale. Number and scale
    // have to change together, which is why both are checked in each round.
    EXPECT_EQ(picture->getTexture()->getName(), Manager::getPathServerCharaImage(kCharaId, 0, light ? 21 : 20));
    EXPECT_FLOAT_EQ(picture->getScale(), light ? 2.0f : 1.0f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(-9999, -9999)) << "parked until its skill fires";
  }
}

TEST_F(LiveSkillEffectsTest, rarer_members_raise_more_pieces_in_the_lower_half_and_the_skill_s_name_fades_in_above) {
  // The factor stretches the random scale range of 0.5 to 1.0, so rarities 3 and 4 give 0.6 to
  // 1.2. The counts do not climb all the way: rarity 5 is expected to match rarity 1, with 6
  // pieces at factor 1.
  const struct {
    int rare;
    size_t pieces;
    float factor;
  } cases[] = {{1, 6, 1.0f}, {2, 8, 1.0f}, {3, 9, 1.2f}, {4, 12, 1.2f}, {5, 6, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rare);
    LiveSkillEffects view = effects(false);
    view.addMember(0, 1, skill(CharaSkill::kScoreUp));
    // Counted before the effect so that the check rests on the difference, whatever sprites with
    // these pictures are already on the scene.
    const size_t before = pieces();
    view.showSkillEffect(0, c.rare, true, false, [] {}, [] {});
    ASSERT_EQ(pieces() - before, c.pieces);
    for (engine::Node* node : scene->getChildren()) {
      // No frame has run since the effect began, so the pieces are still at their starting place,
      // scale and opacity. Order 4, a running action and the sprite type pick them out. The loop
      // by itself would pass with nothing found; the count asserted above shows that the pieces
      // exist.
      if (node->getLocalZOrder() != 4 || node->getNumberOfRunningActions() == 0 || !dynamic_cast<engine::Sprite*>(node)) continue;
      EXPECT_GE(node->getPositionX(), 0);
      EXPECT_LT(node->getPositionX(), kScreen.width);
      EXPECT_GE(node->getPositionY(), 0);
      EXPECT_LT(node->getPositionY(), kScreen.height / 2);
      // The small allowance covers float rounding at the lower end, which a piece may reach
      // exactly; the upper end is exclusive.
      EXPECT_GE(node->getScale(), 0.5f * c.factor - 1e-4f);
      EXPECT_LT(node->getScale(), 1.0f * c.factor);
      EXPECT_EQ(node->getOpacity(), 0) << "each piece fades in";
    }
    const engine::Node* name = view.skillText(0);
    EXPECT_EQ(name->getPosition(), engine::Vec2(kScreen.width / 2, kScreen.height - LiveSkillEffects::kTextDrop));
    EXPECT_EQ(name->getOpacity(), 0);
    seconds(0.2f);
    EXPECT_EQ(name->getOpacity(), 255) << "the skill's name after a short wait";
    // This brings the case to 108 frames in all. The count is back where it began, so no piece is
    // carried over into the next rarity.
    seconds(1.6f);
    EXPECT_EQ(pieces(), before) << "the pieces rise off and go";
  }
}

}  // namespace
