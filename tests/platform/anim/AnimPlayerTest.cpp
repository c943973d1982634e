/*
 * Drives an ss::Player through a small JSON project by stepping the director a counted number of
 * frames, and checks which frame shows, when callbacks come and how parts are placed. The fixture
 * writes the project to a temp folder, registers it with the shared ResourceManager and puts each
 * player in a running scene, since it is the scene's stepping that moves the animation. The timing
 * tests rest on one ratio: two director frames to one animation frame, so six to a pass of
 * "pack/once". The last test needs no scene, as it only offers malformed projects to the manager.
 */
#include <gtest/gtest.h>

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

// Three frames at 30 fps: 0.1 s, six frames of a 60 fps director.
constexpr const char* project = R"({
  "images": ["a.png", "sub/b.png"],
  "animations": [
    {"name": "pack/once", "fps": 30, "frames": [
      {"parts": [{"image": 0, "x": 10, "y": 20, "rect": [0, 0, 40, 20]}]},
      {"parts": [{"image": 1, "rotation": 90, "opacity": 0.5}], "userData": "flash"},
      {"parts": []}]},
    {"name": "pack/other", "frames": [{"parts": []}]}
  ]})";

class AnimPlayer : public EngineFixture {
 protected:
  void SetUp() override {
    writeFile(dir_.path() + "ssbp/NewProject.ssbp", project);
    // The name returned is the file's stem, and it is the key that setData and getData take later.
    ASSERT_EQ(ss::ResourceManager::getInstance()->addData(dir_.path() + "ssbp/NewProject.ssbp"), "NewProject");
    scene_ = runScene();
  }
  // The manager outlives the fixture, so the project is taken out here rather than left
  // registered.
  void TearDown() override { ss::ResourceManager::getInstance()->removeAllData(); }

  // A loop of 0 repeats without end, and a positive one is the number of passes. The scene holds
  // the player, so the pointer returned is good only while the player stays in it.
  ss::Player* startPlayer(const std::string& animation, int loop) {
    ss::Player* player = ss::Player::create(nullptr);
    player->setData("NewProject");
    player->play(animation, loop, 0);
    player->setPlayEndCallback([this](ss::Player*) { ++ends_; });
    scene_->addChild(player);
    return player;
  }

  TempDir dir_;
  engine::Scene* scene_ = nullptr;
  // Counts the end reports of players made by startPlayer; a test that sets its own end callback
  // replaces the counting one.
  int ends_ = 0;
};

}  // namespace

TEST_F(AnimPlayer, one_loop_reports_its_end_once_after_the_last_frame) {
  ss::Player* player = startPlayer("pack/once", 1);
  // Five steps are 5/60 s, or 2.5 animation frames, so the last frame (index 2) shows but has not
  // run out; the sixth step completes the 0.1 s.
  backend.stepFrames(5);
  EXPECT_EQ(player->getFrameNo(), 2);
  EXPECT_EQ(ends_, 0);
  backend.stepFrames(1);
  EXPECT_EQ(ends_, 1);
  backend.stepFrames(30);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->getFrameNo(), 2);
}

TEST_F(AnimPlayer, stop_keeps_the_end_from_being_reported) {
  ss::Player* player = startPlayer("pack/once", 1);
  backend.stepFrames(3);
  player->stop();
  backend.stepFrames(30);
  EXPECT_EQ(ends_, 0);
}

TEST_F(AnimPlayer, loop_zero_repeats_forever) {
  ss::Player* player = startPlayer("pack/once", 0);
  // Ten whole passes and one step more, so an end reported at any wrap would have been counted.
  backend.stepFrames(61);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimPlayer, user_data_comes_with_its_frame) {
  ss::Player* player = startPlayer("pack/once", 2);
  std::vector<std::pair<std::string, int>> seen;
  player->setUserDataCallback([&](ss::Player*, const ss::UserData* data) { seen.emplace_back(data->str, data->frameNo); });
  // Two passes take 12 steps, and the thirteenth shows that nothing further is reported. The data
  // comes once a pass, although its frame stays up for two steps.
  backend.stepFrames(13);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"flash", 1}, {"flash", 1}}));
  EXPECT_EQ(ends_, 1);
}

TEST_F(AnimPlayer, the_end_callback_may_remove_the_player_and_release_all_data) {
  const size_t before = scene_->getChildrenCount();
  ss::Player* player = startPlayer("pack/once", 1);
  // The callback runs from within the player's own stepping, so the player has to survive losing
  // its parent and its data there. The steps left after the sixth run without it.
  player->setPlayEndCallback([](ss::Player* p) {
    p->stop();
    p->removeFromParent();
    ss::ResourceManager::getInstance()->removeAllData();
  });
  backend.stepFrames(10);
  EXPECT_EQ(scene_->getChildrenCount(), before);
  EXPECT_EQ(ss::ResourceManager::getInstance()->getData("NewProject"), nullptr);
}

TEST_F(AnimPlayer, parts_place_their_pictures_from_the_frame) {
  ss::Player* player = startPlayer("pack/once", 1);
  auto parts = player->currentParts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(*parts[0].image, dir_.path() + "ssbp/a.png");
  // The middle of the 40 by 20 rect lands on the part's x and y, so a part is placed by its centre
  // and not by a corner.
  const engine::Vec2 centre = parts[0].transform.apply({20, 10});
  EXPECT_FLOAT_EQ(centre.x, 10);
  EXPECT_FLOAT_EQ(centre.y, 20);
  // Two steps reach frame 1. Its part gives no rect, so the placeholder size stands in for the
  // picture's, and no position, so its centre is at the origin.
  backend.stepFrames(2);
  parts = player->currentParts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(*parts[0].image, dir_.path() + "ssbp/sub/b.png");
  // A quarter turn clockwise takes the right-hand edge's midpoint to the bottom.
  const engine::Vec2 right = parts[0].transform.apply({ss::Player::placeholderSize, ss::Player::placeholderSize / 2});
  EXPECT_NEAR(right.x, 0, 1e-3);
  EXPECT_NEAR(right.y, -ss::Player::placeholderSize / 2, 1e-3);
  EXPECT_FLOAT_EQ(parts[0].opacity, 0.5f);
}

TEST_F(AnimPlayer, unknown_projects_and_animations_play_nothing) {
  ss::Player* player = startPlayer("pack/none", 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->currentParts().empty());
  ss::Player* orphan = ss::Player::create();
  orphan->setData("Missing");
  orphan->play("pack/once", 1, 0);
  EXPECT_FALSE(orphan->isPlaying());
}

TEST(AnimProject, broken_projects_are_not_registered) {
  TempDir dir;
  const std::string path = dir.path() + "ssbp/Bad.ssbp";
  // In order: no text, no keys, an image path leading out of the folder, a part naming an image
  // the list lacks, an animation without frames, a zero frame rate, and a rect with one number.
  for (const char* text : {
           "", "{}", R"({"images": ["../../etc/passwd"], "animations": []})",
           R"({"images": [], "animations": [{"name": "a", "frames": [{"parts": [{"image": 0}]}]}]})",
           R"({"images": [], "animations": [{"name": "a", "frames": []}]})",
           R"({"images": [], "animations": [{"name": "a", "fps": 0, "frames": [{"parts": []}]}]})",
           R"({"images": ["a.png"], "animations": [{"name": "a", "frames": [{"parts": [{"image": 0, "rect": [1]}]}]}]})"}) {
    writeFile(path, text);
    EXPECT_EQ(ss::ResourceManager::getInstance()->addData(path), "") << text;
  }
  EXPECT_EQ(ss::ResourceManager::getInstance()->addData(dir.path() + "none.ssbp"), "");
}
