// A player's way through the stories on the sample pack, against the local game server that
// hands out the story packages: from home to the story top, a main stage read to its end,
// the model viewer, a personal stage bought with the points the main stage gave, and a
// memorial chapter of a card in the album.
#include <gtest/gtest.h>

#include "StoryTopFixture.h"
#include "engine/FileUtils.h"
#include "framework/Ui.h"
#include "scenes/story/DebugStoryScene.h"
#include "scenes/story/MemorialCard.h"
#include "scenes/story/MemorialStoryScene.h"
#include "scenes/story/NodeMemorialStoryTop.h"
#include "scenes/story/StoryCast.h"
#include "scenes/top/Top.h"
#include "support/HomeVisit.h"
#include "widgets/story/NodeMemorialStory.h"
#include "widgets/story/NodeMemorialStoryDetail.h"

namespace {

constexpr int kMemorialScene = 260;
constexpr int kReadStatus = 3;
constexpr int kMainRewardPoints = 50;
constexpr int kPersonalPrice = 10;

class StoryJourney : public StoryTopFixture {
 protected:
  StoryJourney() { withoutStoryVoices = true; }
  void SetUp() override {
    StoryTopFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(serveSamplePack());
  }
  static bool onDevice(const std::string& storyPackage) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    return files.isFileExist(files.getWritablePath() + "resource/story/" + storyPackage + "/" + storyPackage + ".acb");
  }
  // The story is fetched from the server first, then read.
  void readDownloadedStory() {
    ASSERT_TRUE(stepUntilWithin([this] { return story() && story()->lineState == GameStoryScene::kWaitingTap; },
                                std::chrono::seconds(60)));
    readToTheEnd();
  }
  MemorialStoryScene* memorial() const { return dynamic_cast<MemorialStoryScene*>(Base::getRunningBase()); }
};

}  // namespace

TEST_F(StoryJourney, home_stories_a_main_stage_the_viewer_a_personal_stage_and_a_memorial_chapter) {
  DataUser* user = DataUser::getInstance();
  openMainStage(1, 1);
  // The title movie of the period was seen on the way in; home registers the player with
  // this server first.
  user->toShowTitleMovie(1);
  FieldMap info = user->userInfo_get();
  info["USER_ID"] = "";
  user->userInfo_update(info);
  Top* home = visitHome(backend);
  ASSERT_NE(home, nullptr);
  tap(ui::buttonItem(home->storyButton));
  slides();
  ASSERT_NE(top(), nullptr);

  // A main stage, its package fetched, read to its end: read, rewarded once.
  ASSERT_FALSE(onDevice("story_main_1_1"));
  tap(picture("image/story/btn_main.png"));
  slides();
  tap(picture("image/story/btn_main1.png"));
  slides();
  tap(label("第1話：はじまりのステージ"));
  readDownloadedStory();
  EXPECT_TRUE(onDevice("story_main_1_1"));
  EXPECT_EQ(status(user->userMainStoryStatus_get(1, 1)), kReadStatus);
  EXPECT_EQ(user->userStoryPoint, kMainRewardPoints);
  tapPopupButton();

  // The model viewer, as the development menu opens it over the screen.
  Manager::pushScene(Manager::kDebugStorySceneId);
  settle(DebugStoryScene::kStartFrames + 2);
  auto* viewer = dynamic_cast<DebugStoryScene*>(Base::getRunningBase());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->cast().speaker(), "girl1");
  tap(picture("image/story/btn_skip.png"));
  settle(1);
  ASSERT_NE(top(), nullptr);

  // The main stage's points open a personal stage.
  tap(picture("image/system/btn_back.png"));
  slides();
  tap(picture("image/system/btn_back.png"));
  slides();
  tap(picture("image/story/btn_personal.png"));
  slides();
  tap(picture("image/story/btn_girl1.png"));
  slides();
  tap(label(std::to_string(kPersonalPrice)));
  tapPopupButton(1);
  EXPECT_EQ(user->userStoryPoint, kMainRewardPoints - kPersonalPrice);
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 1)), 1);
  settle(170);
  tap(label("第1話：朝倉ひよりのものがたり 1"));
  readDownloadedStory();
  EXPECT_EQ(status(user->userPersonalStoryStatus_get(1, 1)), kReadStatus);
  tapPopupButton();

  // A card in the album opens its memorial chapter, read once with its reward.
  user->userAlbum_update({{"CHARA_ID", 1}, {"STATUS", 0}, {"STATUS_EVO_LV_MAX", 0}, {"STATUS_EVO_LOVE_MAX", 0}});
  Manager::gotoScene(kMemorialScene);
  ASSERT_TRUE(stepUntilWithin([this] { return memorial() && memorial()->list; }, std::chrono::seconds(30)));
  slides();
  const int pointsBefore = user->userStoryPoint;
  auto* card = dynamic_cast<MemorialCard*>(engine::findNode(memorial()->list, [](engine::Node* node) {
    auto* shown = dynamic_cast<MemorialCard*>(node);
    return shown && fieldOf(shown->row, "CARD_ID").asInt() == 1;
  }));
  ASSERT_NE(card, nullptr);
  tap(card->getChildren().front());
  slides();
  ASSERT_TRUE(stepUntilWithin([this] { return picture("image/memorial/frame_photo.png") != nullptr; }, std::chrono::seconds(30)));
  slides();
  engine::Node* layer = memorial()->getChildByTag(overlay::kMemorialDetailTag);
  auto* detail = dynamic_cast<NodeMemorialStoryDetail*>(layer->getChildByTag(overlay::kMemorialDetailTag));
  tap(ui::buttonItem(detail->cells[0]->getChildren().front()));
  const auto player = [this] {
    engine::Node* frame = memorial()->getChildByTag(overlay::kMemorialStoryTag);
    return frame ? dynamic_cast<NodeMemorialStory*>(frame->getChildByTag(overlay::kMemorialStoryTag)) : nullptr;
  };
  ASSERT_TRUE(backend.stepUntil([&] {
    NodeMemorialStory* shown = player();
    if (shown && shown->step == NodeMemorialStory::kWaitingTap) tapScreen();
    return shown && shown->step == NodeMemorialStory::kEnded;
  }, 3000));
  settle(10);
  tap(picture("image/system/btn_ok.png"));
  settle(2);
  EXPECT_EQ(player(), nullptr);
  EXPECT_EQ(fieldOf(user->getMemorialStoryDataWithCardId(1), "NORMAL_STATUS").asInt(), 10);
  EXPECT_GT(user->userStoryPoint, pointsBefore);
}
