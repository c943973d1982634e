// The live screen's read-outs, lane buttons, positions and overlays, built on a bare scene.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/NodeQuery.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "scenes/live/LiveHud.h"
#include "scenes/live/LiveLanes.h"
#include "scenes/live/LivePositions.h"
#include "scenes/live/LiveScreen.h"
#include "support/EngineFixture.h"

namespace {

// The normal screen; eight lanes of 142 fill its width of 1136.
constexpr engine::Size kScreen(1136, 640);

// Supplies one running scene and ready-made setups. The tests build a part of the live screen on
// that scene, then ask the part itself or search the scene's nodes.
class LiveScreenTest : public EngineFixture {
 protected:
  engine::Scene* scene = runScene();

  // The last four numbers are the scores at which ranks 1 to 4 are reached.
  LiveHud::Layout hudLayout() const { return {kScreen, livePositions(kScreen, false), {100, 200, 300, 400}}; }

  LiveLanes::Setup lanesSetup(bool effects) const {
    LiveLanes::Setup setup;
    // Buttons stand at their lane centres, 71, 213, 355 and so on, so a node's position tells its
    // lane.
    for (int lane = 0; lane < LiveLanes::kLanes; ++lane) setup.buttons[lane] = {71.0f + 142 * lane, 300};
    for (int lane = 0; lane < LiveLanes::kLanes; ++lane) setup.cards[lane] = {lane + 1, 0, 1, 1};
    setup.effects = effects;
    return setup;
  }

  size_t count(const std::function<bool(engine::Node*)>& test) const { return engine::findNodes(scene, test).size(); }
};

TEST_F(LiveScreenTest, the_rank_meter_follows_the_thresholds_and_a_threshold_reached_counts) {
  const LiveHud hud(scene, hudLayout());
  const struct {
    float score;
    int rank;
    float width;
  } cases[] = {{0, 0, 0},       {50, 0, 181},   {100, 1, 362},   {150, 1, 419.5f},
               {200, 2, 477},   {250, 2, 517},  {300, 3, 557},   {350, 3, 586.5f},
               {400, 4, 616},   {5000, 4, 616}};
  // The width runs evenly between the stops 0, 362, 477, 557 and 616. A score of 150 is halfway
  // from 100 to 200: 362 + 115 / 2 = 419.5. Past the last threshold the meter stays full at 616.
  for (const auto& c : cases) {
    EXPECT_EQ(hud.rankOf(c.score), c.rank) << c.score;
    EXPECT_FLOAT_EQ(hud.meterWidth(c.score), c.width) << c.score;
  }
}

TEST_F(LiveScreenTest, read_outs_keep_the_best_rank_show_low_life_at_a_fifth_and_no_combo_of_one) {
  LiveHud hud(scene, hudLayout());
  // The arguments are score, combo, life and full life.
  hud.updateLabels(350, 1, 10, 10);
  EXPECT_EQ(hud.rank(), 3);
  EXPECT_TRUE(hud.meter(3)->isVisible());
  EXPECT_FALSE(hud.comboLabel()->isVisible());
  hud.updateLabels(150, 2, 2, 10);
  EXPECT_EQ(hud.rank(), 3);  // the best rank stays; the meter follows the score
  EXPECT_TRUE(hud.meter(1)->isVisible());
  EXPECT_FALSE(hud.meter(3)->isVisible());
  EXPECT_TRUE(hud.comboLabel()->isVisible());
  // Life 2 of 10 is exactly a fifth and already counts as low; 3 of 10 below brings the normal
  // gauge back.
  EXPECT_TRUE(hud.lifeGauge(true)->isVisible());
  EXPECT_FALSE(hud.lifeGauge(false)->isVisible());
  EXPECT_FLOAT_EQ(hud.lifeGauge(true)->getContentSize().width, 259 * 0.2f);
  hud.updateLabels(150, 2, 3, 10);
  EXPECT_TRUE(hud.lifeGauge(false)->isVisible());
}

TEST_F(LiveScreenTest, party_slots_fill_the_lanes_from_the_middle_out) {
  // Odd slots go left from lane 3 and even slots right from lane 4: slot 5 gets lane 1, slot 6
  // lane 6.
  const int lanes[] = {3, 4, 2, 5, 1, 6, 0, 7};
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(LiveLanes::laneOfSlot(slot), lanes[slot - 1]) << slot;
}

TEST_F(LiveScreenTest, each_lane_button_shows_its_card_and_effects_off_leave_the_lane_particles_out) {
  const auto particles = [](engine::Node* node) { return dynamic_cast<engine::ParticleSystem*>(node) != nullptr; };
  const auto atButton = [](engine::Node* node) { return node->getPosition() == engine::Vec2(71 + 142 * 2, 300); };
  {
    LiveLanes lanes(scene, lanesSetup(false));
    EXPECT_EQ(count(particles), 0u);
    EXPECT_EQ(count(atButton), 3u);  // frame back, card, frame front
  }
  // The first lanes object is gone with its block; its nodes are cleared from the scene as well so
  // that the counts below see only the second one.
  scene->removeAllChildren();
  LiveLanes lanes(scene, lanesSetup(true));
  // Two particle systems for each of the eight lanes.
  EXPECT_EQ(count(particles), 16u);
  EXPECT_EQ(count(atButton), 3u + 3u);  // and the two particle systems and the glow
  // Holding the lane shows its glow, the fourth visible node beside the three pictures once
  // particles are left out.
  lanes.hold(2, true);
  EXPECT_EQ(count([](engine::Node* node) {
              return node->getPosition() == engine::Vec2(71 + 142 * 2, 300) && node->isVisible() &&
                     !dynamic_cast<engine::ParticleSystem*>(node);
            }),
            4u);
}

TEST_F(LiveScreenTest, a_wide_screen_moves_the_edge_read_outs_inward) {
  const auto normal = livePositions(kScreen, false);
  const auto wide = livePositions({1386, 640}, true);
  EXPECT_EQ(normal.at("life_pos"), engine::Vec2(181, 594));
  // The left edge moves in by 76. Read-outs on the right are measured from the right edge, and the
  // skill picture from the middle, 693 - 186 = 507.
  EXPECT_EQ(wide.at("life_pos"), engine::Vec2(257, 594));
  EXPECT_EQ(wide.at("combo_pos"), engine::Vec2(1386 - 262, 470));
  EXPECT_EQ(wide.at("menu_btn_pos"), engine::Vec2(1386 - 170, 590));
  EXPECT_EQ(wide.at("img_skill_score_up"), engine::Vec2(1386 / 2 - 186, 546));
}

TEST_F(LiveScreenTest, a_pvp_live_keeps_the_pause_rectangle_without_its_picture) {
  LiveScreen::Setup setup;
  setup.pvp = true;
  setup.hud = hudLayout();
  setup.lanes = lanesSetup(false);
  LiveScreen screen(scene, kScreen, setup);
  const engine::Vec2 pause(1136 - 94, 640 - 50);
  EXPECT_TRUE(screen.pauseRect().containsPoint(pause));
  // The rectangle still takes in the button's spot, while no visible node stands there.
  EXPECT_EQ(count([&](engine::Node* node) { return node->getPosition() == pause && node->isVisible(); }), 0u);
}

// One row per other member, the own row left out; the combos go to their members by user id,
// so an answer in another order cannot swap them, and a combo below two shows nothing.
TEST_F(LiveScreenTest, a_pvp_live_shows_each_other_members_combo_in_that_members_row) {
  LiveScreen::Setup setup;
  setup.pvp = true;
  setup.hud = hudLayout();
  setup.lanes = lanesSetup(false);
  setup.ownUserId = "own";
  // The own member sits between the others, so a gap left for the skipped row would move ben's.
  setup.pvpMembers = {{{"uid", "ann"}, {"upcid", "1"}, {"upcst", "0"}},
                      {{"uid", "own"}, {"upcid", "2"}, {"upcst", "0"}},
                      {{"uid", "ben"}, {"upcid", "3"}, {"upcst", "0"}}};
  LiveScreen screen(scene, kScreen, setup);
  // A reference taken once and read after each answer, so the combos have to arrive in these same
  // labels.
  const auto& labels = screen.pvpRows()->comboLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels.count("own"), 0u);
  // The rows go down from 160 below the top, 60 apart, at the PvP base's x.
  EXPECT_EQ(labels.at("ann")->getPosition(), engine::Vec2(35 + 27, 640 - 160 - 43));
  // ben is the third member but takes the second row, 60 below ann's; the label sits 27 right of
  // and 43 below its row's point.
  EXPECT_EQ(labels.at("ben")->getPosition(), engine::Vec2(35 + 27, 640 - 220 - 43));
  EXPECT_EQ(count([](engine::Node* node) { return node->getPosition() == engine::Vec2(35, 640 - 220); }), 3u);

  const struct {
    FieldMapList answer;
    std::string ann, ben;
  } cases[] = {
      {{{{"uid", "ben"}, {"mv1", "12"}}, {{"uid", "own"}, {"mv1", "40"}}, {{"uid", "ann"}, {"mv1", "5"}}}, "5\nc", "12\nc"},
      {{{{"uid", "ann"}, {"mv1", "1"}}, {{"uid", "ben"}, {"mv1", "13"}}}, "", "13\nc"},
      {{{{"uid", "ann"}, {"mv1", ""}}, {{"uid", "cara"}, {"mv1", "9"}}}, "", "13\nc"},
  };
  // The cases run on one screen and build on each other. In the last, ben is absent from the
  // answer and keeps his 13, ann's empty value shows nothing, and the unknown cara is passed over.
  for (const auto& c : cases) {
    screen.showPvpCombos(c.answer);
    EXPECT_EQ(labels.at("ann")->getString(), c.ann);
    EXPECT_EQ(labels.at("ben")->getString(), c.ben);
  }
}

TEST_F(LiveScreenTest, the_clear_particles_play_once_a_live_also_with_effects_off) {
  LiveScreen::Setup setup;
  setup.effects = false;
  setup.hud = hudLayout();
  setup.lanes = lanesSetup(false);
  LiveScreen screen(scene, kScreen, setup);
  const auto particles = [](engine::Node* node) { return dynamic_cast<engine::ParticleSystem*>(node) != nullptr; };
  int ended = 0;
  screen.runEndAnimation(4, [&ended] { ++ended; });
  screen.runEndAnimation(5, [&ended] { ++ended; });
  // Effects are off and the lanes have no particles, so both systems belong to the clear; the
  // second call added none.
  EXPECT_EQ(count(particles), 2u);
  backend.stepFrames(60 * 4);
  // Each call still reports its end, even the one that played no particles.
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(scene->getChildByTag(LiveScreen::kFullComboTag), nullptr);
}

}  // namespace
