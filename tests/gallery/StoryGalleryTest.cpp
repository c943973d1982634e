// The stories as a player reads them after the first start, against the local game server
// and the sample pack as built: the story top with its help, every list, the player
// mid-scene, the profile and the memorial stories are photographed for the gallery and held
// against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "scenes/story/GameStoryScene.h"
#include "scenes/story/GameStoryTopScene.h"
#include "scenes/story/MemorialCard.h"
#include "scenes/story/MemorialStoryScene.h"
#include "scenes/story/NodeMemorialStoryTop.h"
#include "widgets/story/NodeMemorialStory.h"
#include "widgets/story/NodeMemorialStoryDetail.h"

namespace {

constexpr engine::Vec2 kAnywhere{568, 400};
constexpr int kStoryTopScene = 40;
constexpr int kMemorialScene = 260;
// The player's line asking for a name: the one line of a script that waits for an answer.
constexpr int kNameInputLine = 4;
// Main 1-1's second line: two girls on stage, the second speaking.
constexpr int kTwoGirlsLine = 1;
constexpr int kMovieLine = 6;
constexpr int kSlideFrames = 40;
// A line whose letters are all typed, its voice under way.
constexpr int kLineFrames = 90;

class StoryGallery : public GalleryWalk {
 protected:
  void slides() { backend.stepFrames(kSlideFrames); }
  bool tapAndSlide(const std::string& picture) {
    const bool tapped = tapPicture(picture);
    slides();
    return tapped;
  }
  // Two back buttons: from a family's stage list to the story top.
  bool backToTheTop() { return tapAndSlide("image/system/btn_back.png") && tapAndSlide("image/system/btn_back.png"); }
  GameStoryScene* story() const { return running<GameStoryScene>(); }
  // Taps through the story until it has returned to the story top.
  bool readToTheEnd() {
    return stepUntil([this] {
      if (running<GameStoryTopScene>()) return true;
      if (story() && story()->lineState == GameStoryScene::kWaitingTap) tapAt(kAnywhere);
      return false;
    });
  }
  // Taps through the story (fetched first) until it shows that line.
  bool readUntilLine(int line) {
    return stepUntil([this, line] {
      if (!story()) return false;
      if (story()->lineIndex >= line) return true;
      if (story()->lineState == GameStoryScene::kWaitingTap) tapAt(kAnywhere);
      return false;
    });
  }
  NodeMemorialStoryDetail* memorialDetail() const {
    engine::Node* layer = running<MemorialStoryScene>()->getChildByTag(overlay::kMemorialDetailTag);
    return layer ? dynamic_cast<NodeMemorialStoryDetail*>(layer->getChildByTag(overlay::kMemorialDetailTag)) : nullptr;
  }
  NodeMemorialStory* memorialPlayer() const {
    engine::Node* layer = running<MemorialStoryScene>()->getChildByTag(overlay::kMemorialStoryTag);
    return layer ? dynamic_cast<NodeMemorialStory*>(layer->getChildByTag(overlay::kMemorialStoryTag)) : nullptr;
  }

};

TEST_F(StoryGallery, the_story_top_every_list_the_player_the_profile_and_the_memorial_stories) {
  reachHomeOnFirstStart();
  if (HasFatalFailure()) return;
  // The tutorial read the first main stage: it stands opened and unread again, for its reward.
  DataUser* user = DataUser::getInstance();
  FieldMap first = user->userMainStoryStatus_get(1, 1);
  ASSERT_FALSE(first.empty());
  first["STATUS"] = 1;
  user->userMainStoryStatus_update(first);
  // The home's story button switches through the scene table.
  Manager::gotoScene(kStoryTopScene);
  slides();
  shoot(700, "story", "help");
  for (int page = 0; page < 3; ++page) ASSERT_TRUE(tapPicture("image/tutorial/btn_tutorial_next.png"));
  slides();
  shoot(701, "story", "top");

  ASSERT_TRUE(tapAndSlide("image/story/btn_main.png"));
  shoot(710, "story", "main-chapters");
  ASSERT_TRUE(tapAndSlide("image/story/btn_main1.png"));
  shoot(711, "story", "main-stages");
  ASSERT_TRUE(tapText("第1話：はじまりのステージ"));
  ASSERT_TRUE(readUntilLine(kTwoGirlsLine));
  backend.stepFrames(kLineFrames);
  shoot(720, "story", "player-two-girls");
  // The name is asked while the tutorial still runs, as its first story plays.
  user->isTutorialEnd = 0;
  user->tutorialPhase = 3;
  ASSERT_TRUE(readUntilLine(kNameInputLine));
  backend.stepFrames(kLineFrames);
  shoot(721, "story", "player-name-input");
  story()->nameField->setText("ハル");
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  user->isTutorialEnd = 1;
  ASSERT_TRUE(readUntilLine(kMovieLine));
  backend.stepFrames(kLineFrames);
  shoot(722, "story", "player-movie");
  ASSERT_TRUE(readToTheEnd());
  slides();
  shoot(723, "story", "main-reward");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  ASSERT_TRUE(backToTheTop());

  ASSERT_TRUE(tapAndSlide("image/story/btn_personal.png"));
  shoot(730, "story", "personal-chapters");
  ASSERT_TRUE(tapAndSlide("image/story/btn_girl1.png"));
  shoot(731, "story", "personal-stages");
  ASSERT_TRUE(tapAndSlide("image/story/btn_prof.png"));
  shoot(732, "story", "profile");
  ASSERT_TRUE(tapPicture("image/story/profile/girl1/frame1.png"));
  shoot(733, "story", "profile-open");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  ASSERT_TRUE(tapAndSlide("image/system/btn_ok.png"));
  ASSERT_TRUE(backToTheTop());

  ASSERT_TRUE(tapAndSlide("image/story/btn_event.png"));
  shoot(740, "story", "event-chapters");
  ASSERT_TRUE(tapAndSlide("image/story/btn_event1.png"));
  shoot(741, "story", "event-stages");
  ASSERT_TRUE(backToTheTop());

  ASSERT_TRUE(tapAndSlide("image/story/btn_side.png"));
  // The side entry opens side group 1's chapters.
  shoot(750, "story", "side-chapters");
  ASSERT_TRUE(tapAndSlide("image/story/side/btn_side1_1.png"));
  shoot(751, "story", "side-stages");

  // The album's memorial button switches through the scene table; card 1 is in the album.
  user->userAlbum_update({{"CHARA_ID", 1}, {"STATUS", 0}, {"STATUS_EVO_LV_MAX", 0}, {"STATUS_EVO_LOVE_MAX", 0}});
  Manager::gotoScene(kMemorialScene);
  ASSERT_TRUE(stepUntil([this] { return running<MemorialStoryScene>() && running<MemorialStoryScene>()->list; }));
  slides();
  shoot(760, "memorial", "cards");
  ASSERT_TRUE(tapPicture("image/another/btn_sort_up1.png"));
  shoot(761, "memorial", "sort");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  auto* card = dynamic_cast<MemorialCard*>(engine::findNode(running<MemorialStoryScene>()->list, [](engine::Node* node) {
    auto* shown = dynamic_cast<MemorialCard*>(node);
    return shown && fieldOf(shown->row, "CARD_ID").asInt() == 1;
  }));
  ASSERT_NE(card, nullptr);
  tapAt(card->getParent()->convertToWorldSpace(card->getPosition()));
  ASSERT_TRUE(stepUntil([this] { return memorialDetail() && memorialDetail()->photoStage == 2; }));
  slides();
  shoot(762, "memorial", "chapters");
  // Both chapters' photos lie lifted off their frames, the second under its cover.
  for (const char* photo : {"image/chara/large/photo1_1.png", "image/chara/large/photo1_2.png"}) {
    expectPhotoLiftedOn("image/memorial/photo_shadow.png", photo);
  }
  const engine::Node* cell = memorialDetail()->cells[0];
  tapAt(cell->getParent()->convertToWorldSpace(cell->getPosition()));
  ASSERT_TRUE(stepUntil([this] { return memorialPlayer() && memorialPlayer()->step == NodeMemorialStory::kWaitingTap; }));
  shoot(763, "memorial", "player");
  ASSERT_TRUE(tapPicture("image/story/btn_skip.png"));
  shoot(764, "memorial", "reward");

  expectNothingMissing();
}

}  // namespace
