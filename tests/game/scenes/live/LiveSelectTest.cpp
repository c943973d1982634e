#include <gtest/gtest.h>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "support/ScreenFixture.h"

namespace {

engine::Node* labelWithText(const std::string& text) {
  return engine::findNode(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label && label->getString() == text && node->getParent() && node->getParent()->isVisible();
  });
}

engine::Vec2 centreOf(engine::Node* node) {
  const engine::Rect box = node->getWorldBoundingBox();
  return {box.getMidX(), box.getMidY()};
}

class LiveSelect : public ScreenFixture {};

}  // namespace

TEST_F(LiveSelect, the_song_list_shows_the_song_and_a_difficulty_starts_the_live) {
  DataUser::getInstance()->isTutorialEnd = true;
  DataUser::getInstance()->isCheckPlay = false;
  DataMaster::getInstance()->primeTable(
      "master_title.json",
      R"([{}, {"ID": 3, "LEVEL": 1, "TITLE": "はじまりの歌"}, {"ID": 3, "LEVEL": 3, "TITLE": "はじまりの歌"}])");
  // The home screen's way in is the home journey's.
  Manager::gotoScene(10);
  backend.stepFrames(2);
  ASSERT_NE(dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase()), nullptr);
  EXPECT_NE(labelWithText("はじまりの歌"), nullptr);
  EXPECT_EQ(labelWithText("NORMAL"), nullptr);
  engine::Node* hard = labelWithText("HARD");
  ASSERT_NE(hard, nullptr);
  backend.tap(centreOf(hard));
  backend.stepFrames(2);
  EXPECT_EQ(DataUser::getInstance()->selectedMusicId, 3);
  EXPECT_EQ(DataUser::getInstance()->selectedDifficulty, 3);
  EXPECT_NE(dynamic_cast<GameLiveScene*>(Base::getRunningBase()), nullptr);
}
