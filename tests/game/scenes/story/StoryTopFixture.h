// The story top on the sample pack, as its tests and the story journey drive it: the top
// opened from the scene table, stories read to their end, popup buttons tapped as a player
// taps them.
#pragma once

#include <algorithm>

#include "PackStoryFixture.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "scenes/story/GameStoryTopScene.h"

class StoryTopFixture : public PackStoryFixture {
 protected:
  void SetUp() override {
    PackStoryFixture::SetUp();
    if (IsSkipped()) return;
    AppData::setBool("IS_SHOW_TUTORIAL_100", true);
    DataUser::getInstance()->userStoryPoint = 0;
    DataUser::getInstance()->updateUserStatus();
  }
  GameStoryTopScene* top() const { return dynamic_cast<GameStoryTopScene*>(Base::getRunningBase()); }
  void openTop() {
    Manager::gotoScene(40);
    slides();
    ASSERT_NE(top(), nullptr);
  }
  // Taps through a story until the player has returned to the story top.
  void readToTheEnd() {
    ASSERT_TRUE(backend.stepUntil([this] { return story() != nullptr; }, 60));
    ASSERT_TRUE(backend.stepUntil([this] {
      if (top()) return true;
      if (story() && story()->lineState == GameStoryScene::kWaitingTap) tapScreen();
      return false;
    }, 3000));
    slides();
  }
  // A button of the general popup, counted from the left, as a player taps it.
  void tapPopupButton(size_t fromLeft = 0) {
    settle(kPopupFrames);
    engine::Node* popup = top()->getChildByTag(overlay::kPopupTag);
    ASSERT_NE(popup, nullptr);
    std::vector<engine::Node*> buttons =
        engine::findNodes(popup, [](engine::Node* node) { return node->getTag() == overlay::kPopupButtonTag; });
    std::sort(buttons.begin(), buttons.end(), [](engine::Node* a, engine::Node* b) {
      return ui::buttonItem(a)->getWorldBoundingBox().getMidX() < ui::buttonItem(b)->getWorldBoundingBox().getMidX();
    });
    ASSERT_LT(fromLeft, buttons.size());
    tap(ui::buttonItem(buttons[fromLeft]));
    slides();
  }
  // A slide out and the next panel's slide in.
  void slides() { settle(kSlideFrames); }
  static constexpr int kSlideFrames = 40;
  // A popup scales in.
  static constexpr int kPopupFrames = 10;
  static int status(const FieldMap& row) { return fieldOf(row, "STATUS").asInt(); }
};

