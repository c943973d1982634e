// PvP as a player meets it: the PvP top, the room creation and the number entry, the member,
// song and party waiting, the song choice and the roulettes, the party choice, the PvP result
// and gain panels, and the event's ranking and reward lists, photographed for the gallery
// and held against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "scenes/liveresult/NodeGameLiveResultPvpGain.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "scenes/pvp/NodePvpEventResultAnimation.h"
#include "scenes/pvp/NodePvpMemberWaiting.h"
#include "scenes/pvp/NodePvpMusicSelectDecision.h"
#include "scenes/pvp/NodePvpRoomCreate.h"
#include "scenes/pvp/NodePvpRoomSelect.h"
#include "scenes/pvp/PvpRoomPanel.h"
#include "scenes/pvp/PvpTopScene.h"
#include "scenes/top/Top.h"

namespace {

constexpr int kMostBanners = 12;

class PvpGallery : public GalleryWalk {
 protected:
  void SetUp() override {
    GalleryWalk::SetUp();
    retriesFailedRequests = true;
  }

  // How far the drawn colours in the shown picture's box stray from grey, on average.
  double colourfulness(const ScreenFrame& frame, const std::string& picture) const {
    engine::Node* shown = shownPicture(picture);
    if (!shown) return 0;
    const PixelBox box = frame.pixelsOf(worldBox(shown));
    double sum = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const Rgb c = frame.at(x, y);
        sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      }
    }
    return box.empty() ? 0 : sum / ((box.right - box.left) * (box.bottom - box.top));
  }

  // The chosen difficulty stands out from the others: its mark is in colour, theirs muted.
  void expectChosenDifficultyStandsOut(int chosen, int other) {
    constexpr double kStandsOut = 2;
    const ScreenFrame frame = camera.draw();
    const double lit = colourfulness(frame, "image/live/icon_deff" + std::to_string(chosen) + "_on.png");
    const double muted = colourfulness(frame, "image/live/icon_deff" + std::to_string(other) + "_off.png");
    EXPECT_GT(lit, kStandsOut * muted) << "difficulty " << chosen << " looks as chosen as " << other;
  }

  bool openPvpTop() {
    if (!stepUntil([] { return running<Top>() && running<Top>()->liveButton; })) return false;
    settle();
    for (int i = 0; i < kMostBanners && !tapPicture("image/home/img_topbanner_10.png"); ++i) {
      if (!tapPicture("image/home/btn_banner_right.png")) return false;
      settle(30);
    }
    return stepUntil([] { return running<PvpTopScene>() && running<PvpTopScene>()->topPanel; }) && waitWhileLoading();
  }

  static PvpTopScene* scene() { return running<PvpTopScene>(); }

  // The start confirmation's text lies under the disc (the picture's upper half) and clear of
  // the frame, which the pack's popup pictures draw some 22 px above their lower edge.
  static void expectConfirmationClearOfTheFrame() {
    constexpr float kFrameClearance = 28;
    auto* message = dynamic_cast<engine::Label*>(engine::findNode(scene(), [](engine::Node* node) {
      auto* label = dynamic_cast<engine::Label*>(node);
      return label && label->getString().find("チーム選択に間違いはありませんか？") != std::string::npos;
    }));
    ASSERT_NE(message, nullptr);
    const engine::Rect box = message->getBoundingBox();
    const float textHeight = message->getLineHeight() * static_cast<float>(message->getStringNumLines());
    const float textBottom = box.getMinY() + (box.size.height - textHeight) / 2;
    EXPECT_GE(textBottom, kFrameClearance);
    EXPECT_LE(textBottom + textHeight, message->getParent()->getContentSize().height / 2);
  }

  // The result's room plate names the room the waiting panels named.
  void expectResultNamesTheRoom() const {
    const std::string& name = DataUser::getInstance()->pvpRoomName;
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(hasText(name)) << "no room name on the result's plate";
  }

  bool reachPanel(PvpTopScene::PvpPanel panel, Seconds limit = Seconds(90)) {
    return stepUntil([panel] { return scene() && scene()->currentPanel == panel; }, limit);
  }
};

TEST_F(PvpGallery, the_pvp_flow_from_its_top_to_the_results_shows_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = 2;
  settings.computerPaceSeconds = 2;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  settle(30);
  shoot(850, "pvp-top", "top");

  ASSERT_TRUE(tapPicture("image/event/pvp/common/1/btn_add_live.png"));
  ASSERT_TRUE(stepUntil([] { return dynamic_cast<NodePvpRoomSelect*>(scene()->roomPanel) != nullptr; }));
  dynamic_cast<NodePvpRoomSelect*>(scene()->roomPanel)->numberBox->setText("12345");
  shoot(851, "pvp-room-number", "typed");
  ASSERT_TRUE(tapPicture("image/pvp/btn_back.png"));
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::Top));
  settle(30);

  ASSERT_TRUE(tapPicture("image/event/pvp/common/1/btn_make_live.png"));
  ASSERT_TRUE(stepUntil([] {
    auto* create = dynamic_cast<NodePvpRoomCreate*>(scene()->roomPanel);
    return create && create->nameBox;
  }));
  shoot(852, "pvp-room-create", "created");
  ASSERT_TRUE(tapPicture("image/pvp/btn_make.png"));
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MemberWaiting));
  ASSERT_TRUE(stepUntil([] {
    auto* waiting = dynamic_cast<NodePvpMemberWaiting*>(scene()->roomPanel);
    return waiting && waiting->boxes && waiting->boxes->shownRows().size() >= 2;
  }));
  shoot(853, "pvp-member-waiting", "joining");

  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelect));
  settle(30);
  shoot(854, "pvp-song-choice", "countdown");
  // The computer members now take longer over each choice, so the party waiting panel
  // shows them still choosing.
  settings.computerPaceSeconds = 15;
  server->setPvpSettings(settings);
  ASSERT_TRUE(tapPicture("image/pvp/btn_random.png"));
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelectWaiting));
  ASSERT_TRUE(stepUntil([] { return scene() && scene()->roomPanel && !scene()->roomPanel->keptRows.empty(); }));
  settle(30);
  shoot(855, "pvp-song-waiting", "proposals");
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicDecision));
  ASSERT_TRUE(stepUntil([] {
    auto* decision = dynamic_cast<NodePvpMusicSelectDecision*>(scene()->roomPanel);
    return decision && decision->rouletteState == NodePvpMusicSelectDecision::kSpinning;
  }));
  shoot(856, "pvp-decision", "roulette");
  ASSERT_TRUE(stepUntil([] {
    auto* decision = dynamic_cast<NodePvpMusicSelectDecision*>(scene()->roomPanel);
    return !decision || decision->rouletteState >= NodePvpMusicSelectDecision::kStopped;
  }));
  shoot(857, "pvp-decision", "room-song");

  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect));
  settle(30);
  shoot(858, "pvp-party-choice", "difficulty");
  expectNumbersCaptioned("image/live/frame_info_music_5.png");
  expectChosenDifficultyStandsOut(1, 2);
  ASSERT_TRUE(tapPicture("image/pvp/btn_determine.png"));
  settle(30);
  shoot(859, "pvp-party-choice", "party");
  ASSERT_TRUE(tapPicture("image/live/btn_play.png"));
  settle(30);
  shoot(862, "pvp-party-choice", "confirm");
  ASSERT_NO_FATAL_FAILURE(expectConfirmationClearOfTheFrame());
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelectWaiting));
  ASSERT_TRUE(stepUntil([] { return scene() && scene()->roomPanel && !scene()->roomPanel->keptRows.empty(); }));
  shoot(860, "pvp-party-waiting", "choosing");

  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(stepUntil([] {
    auto* result = running<GameLiveResultScene>();
    auto* panel = result ? dynamic_cast<NodeGameLiveResultPvp*>(result->currentPanel()) : nullptr;
    return panel && panel->state == NodeGameLiveResultPvp::kDone;
  }, Seconds(180)));
  shoot(861, "pvp-result", "places");
  expectResultNamesTheRoom();
  // On to the gain panel: the points counted into the event total, each reward passed
  // announced on the way.
  ASSERT_TRUE(stepUntil([this] {
    auto* result = running<GameLiveResultScene>();
    if (!result) return false;
    auto* gain = dynamic_cast<NodeGameLiveResultPvpGain*>(result->currentPanel());
    // A corner away from the members' boxes and their friend buttons.
    if (!gain) tapAt({40, 40});
    if (gain && gain->state == NodeGameLiveResultPvpGain::kPopup) tapPicture("image/system/btn_ok.png");
    return gain && gain->state == NodeGameLiveResultPvpGain::kDone;
  }));
  shoot(863, "pvp-gain", "counted");
  // The next reward, at 100 points, gives one jewel: its count stands beside its icon.
  expectIconBefore("×1");
  expectNothingMissing();
}

TEST_F(PvpGallery, the_pvp_ranking_and_reward_lists_show_every_picture_at_their_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  for (int i = 0; i < 6; ++i) {
    server->setEventStanding("90000000000" + std::to_string(i + 1), "pvpevent", 1, 900 - 100 * i, 0, 0);
  }
  ASSERT_TRUE(openPvpTop());
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->listPanel != nullptr; }));
  settle(30);
  shoot(870, "pvp-ranking", "first-page");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->listPanel == nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/btn_reward.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->listPanel != nullptr; }));
  settle(30);
  shoot(871, "pvp-rewards", "lists");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return scene()->listPanel == nullptr; }));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/btn_confirm.png"));
  settle(30);
  shoot(872, "pvp-next-reward", "popup");
  // The next reward, at 100 points, gives one jewel: its count stands beside its icon.
  expectIconBefore("×1");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/btn_rule.png"));
  settle(30);
  shoot(873, "pvp-rules", "first-page");
  expectNothingMissing();
}

TEST_F(PvpGallery, the_ended_pvp_events_result_animation_shows_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  server->setEventStanding(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(), "pvpevent", 2, 1200, 0, 0);
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapHomeBanner(11));
  ASSERT_TRUE(stepUntil([] { return findNode<NodePvpEventResultAnimation>() != nullptr; }));
  auto* animation = findNode<NodePvpEventResultAnimation>();
  ASSERT_TRUE(stepUntil([animation] { return animation->state == NodePvpEventResultAnimation::kWaitTap; }));
  settle(20);
  shoot(874, "pvp-event-result", "title");
  tapAt({568, 320});
  ASSERT_TRUE(stepUntil([animation] { return animation->state == NodePvpEventResultAnimation::kWaitClose; }));
  settle(30);
  shoot(875, "pvp-event-result", "rank-and-points");
  expectNothingMissing();
}

}  // namespace
