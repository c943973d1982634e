// PvP as a player plays it: from the home screen's event banner to the PvP top, a private
// room made and named, filled by computer members, a song proposed and drawn by the
// roulette, a party chosen, the PvP live played, and its results and points on the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

#include "app/GameConfig.h"
#include "data/user/DataUser.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "framework/OverlayTags.h"
#include "scenes/event/EventParts.h"
#include "scenes/pvp/NodePvpEventResultAnimation.h"
#include "scenes/pvp/NodePvpMemberWaiting.h"
#include "scenes/pvp/NodePvpMusicSelect.h"
#include "scenes/pvp/NodePvpPartySelect.h"
#include "scenes/pvp/NodePvpRoomCreate.h"
#include "scenes/pvp/NodePvpRoomSelect.h"
#include "scenes/pvp/NodePvpTop.h"
#include "scenes/pvp/PvpTopScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonRule.h"

namespace {

constexpr int kPvpEventId = 1;
constexpr int kMostBanners = 12;
constexpr const char* kPvpBanner = "image/home/img_topbanner_10.png";

class PvpJourney : public GameJourney {
 protected:
  void SetUp() override {
    GameJourney::SetUp();
    retriesFailedRequests = true;
  }

  // From home, the banner carousel turned to the PvP event's banner and tapped.
  bool openPvpTop() {
    if (!stepUntil([] { return running<Top>() && running<Top>()->liveButton; })) return false;
    settle();
    for (int i = 0; i < kMostBanners && !tapPicture(kPvpBanner); ++i) {
      if (!tapPicture("image/home/btn_banner_right.png")) return false;
      settle(30);
    }
    return stepUntil([] { return running<PvpTopScene>() && running<PvpTopScene>()->topPanel; });
  }

  template <typename Panel>
  static Panel* shownPanel() {
    PvpTopScene* scene = running<PvpTopScene>();
    return scene ? dynamic_cast<Panel*>(scene->roomPanel) : nullptr;
  }

  // Taps the picture until what it leads to has come: a tap that falls while the panel still
  // slides in, or while an answer is awaited, does nothing.
  bool tapUntil(const std::string& picture, const std::function<bool()>& done, Seconds limit = Seconds(180)) {
    return stepUntil([&] {
      if (done()) return true;
      const Base* screen = Base::getRunningBase();
      if (screen && !screen->getChildByTag(overlay::kLoadingTag) && tapPicture(picture)) settle(30);
      return done();
    }, limit);
  }
  static bool namingRoom() { return shownPanel<NodePvpRoomCreate>() && shownPanel<NodePvpRoomCreate>()->nameBox; }
  static bool inPanel(PvpTopScene::PvpPanel panel) {
    return running<PvpTopScene>() && running<PvpTopScene>()->currentPanel == panel;
  }

  // Makes a private room, names it as offered and waits in it; the room's number.
  std::string openPrivateRoom() {
    if (!tapUntil("image/event/pvp/common/1/btn_make_live.png", namingRoom)) return "";
    settle(30);
    if (!tapUntil("image/pvp/btn_make.png", [] { return inPanel(PvpTopScene::PvpPanel::MemberWaiting); })) return "";
    return running<PvpTopScene>()->roomId;
  }

  // The member waiting panel shows that many members.
  bool waitForMembers(size_t count, Seconds limit) {
    return stepUntil([count] {
      auto* waiting = shownPanel<NodePvpMemberWaiting>();
      return waiting && waiting->boxes && waiting->boxes->shownRows().size() == count;
    }, limit);
  }

  void joinAsSecondPlayer(const std::string& serverUrl, const std::string& room);

  bool reachPanel(PvpTopScene::PvpPanel panel, Seconds limit = Seconds(180)) {
    return stepUntil([panel] { return running<PvpTopScene>() && running<PvpTopScene>()->currentPanel == panel; }, limit);
  }
};

TEST_F(PvpJourney, a_private_room_with_computer_members_plays_a_pvp_live_to_its_results_and_points) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = 1;
  settings.computerPaceSeconds = 1;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  EXPECT_EQ(DataUser::getInstance()->eventId, kPvpEventId);
  settle(30);

  ASSERT_TRUE(tapUntil("image/event/pvp/common/1/btn_make_live.png", namingRoom));
  const std::string room = running<PvpTopScene>()->roomId;
  ASSERT_EQ(room.size(), 5u);
  settle(30);
  ASSERT_TRUE(tapUntil("image/pvp/btn_make.png", [] { return inPanel(PvpTopScene::PvpPanel::MemberWaiting); }));
  EXPECT_EQ(DataUser::getInstance()->pvpRoomName, "プライベートライブ");

  // A song filter that keeps no song: the song choice says so, and the time running out
  // proposes a song drawn from them all.
  DataUser* player = DataUser::getInstance();
  player->musicFilterAllOff = player->musicFilterCuteOff = player->musicFilterCoolOff = player->musicFilterFineOff = true;

  // Three computer members join, one by one; the room is complete and the song choice comes.
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelect));
  EXPECT_EQ(running<PvpTopScene>()->roomMembers.size(), 4u);
  ASSERT_NE(shownPanel<NodePvpMusicSelect>(), nullptr);
  EXPECT_TRUE(shownPanel<NodePvpMusicSelect>()->isNoMusic);
  EXPECT_TRUE(running<PvpTopScene>()->isPopupOpen);
  EXPECT_EQ(fieldOf(running<PvpTopScene>()->popupParams, "message").asString(), "該当する楽曲がありません。");
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelectWaiting));
  const auto proposals = server->pvpRoom(room);
  const auto proposal = std::find_if(proposals.begin(), proposals.end(), [&](const auto& row) {
    return row.at("uid") == fieldOf(player->userInfo_get(), "USER_ID").asString();
  });
  ASSERT_NE(proposal, proposals.end());
  EXPECT_EQ(proposal->at("uv2"), "999999");
  EXPECT_NE(proposal->at("uv1"), "0");
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicDecision));
  const int song = DataUser::getInstance()->selectedMusicId;
  EXPECT_NE(song, 0);
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect));
  settle(30);
  ASSERT_TRUE(tapPicture("image/pvp/btn_determine.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/live/btn_play.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelectWaiting));

  ASSERT_TRUE(reach<GameLiveScene>());
  EXPECT_EQ(DataUser::getInstance()->pvpRoomId, room);
  // Some seconds in, the other three members' rows show the combos the room reported.
  ASSERT_TRUE(playLiveUntil(10));
  const auto& combos = running<GameLiveScene>()->screen()->pvpRows()->comboLabels();
  EXPECT_EQ(combos.size(), 3u);
  EXPECT_TRUE(std::all_of(combos.begin(), combos.end(), [](const auto& row) { return !row.second->getString().empty(); }));
  ASSERT_TRUE(playLiveToTheEnd());
  const int progressPosts = server->requestCount("/api/v1/pvp/live/");
  EXPECT_GT(progressPosts, 0);
  ASSERT_TRUE(reach<GameLiveResultScene>());
  // The live's progress posts stopped with its song.
  EXPECT_EQ(server->requestCount("/api/v1/pvp/live/"), progressPosts);
  DataUser* user = DataUser::getInstance();
  EXPECT_EQ(user->pvpResults.size(), 4u);
  EXPECT_GE(fieldOf(user->liveResult, "pvpMyOrder").asInt(), 1);
  const auto ranking = server->eventRanking("pvpevent", kPvpEventId);
  const std::string own = fieldOf(user->userInfo_get(), "USER_ID").asString();
  const auto mine = std::find_if(ranking.begin(), ranking.end(), [&](const auto& row) { return row.at("user_id") == own; });
  ASSERT_NE(mine, ranking.end());
  EXPECT_GT(std::stoi(mine->at("total")), 0);

  // A member met in the room is asked for friendship from the result's boxes.
  ASSERT_TRUE(stepUntil([] {
    auto* result = running<GameLiveResultScene>();
    auto* panel = result ? dynamic_cast<NodeGameLiveResultPvp*>(result->currentPanel()) : nullptr;
    return panel && panel->state == NodeGameLiveResultPvp::kDone;
  }));
  ASSERT_TRUE(tapPicture("image/live/btn_friend.png"));
  ASSERT_TRUE(stepUntil([this] { return server->requestCount("/api/v1/friend/request/") == 1; }));
  ASSERT_TRUE(stepUntil([this] { return hasText("友達申請が完了しました"); }));
}

// An ended PvP event: its first visit grants the rank rewards once and plays the result;
// the top offers the next reward and the rules but no room; the next visit grants nothing.
TEST_F(PvpJourney, the_ended_event_grants_its_rank_rewards_once_and_plays_its_result) {
  constexpr int kEndedEvent = 2;
  constexpr int kEndedEventBanner = 11;
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  server->setEventStanding(fieldOf(user->userInfo_get(), "USER_ID").asString(), "pvpevent", kEndedEvent, 1200, 0, 0);
  const auto rankRewards = [user] {
    const FieldMapList presents = user->userPresent_get();
    return std::count_if(presents.begin(), presents.end(),
                         [](const FieldMap& present) { return fieldOf(present, "EVENT").asString() == "PVP_EVENT_POINT_RANK"; });
  };
  const auto visit = [this] {
    return stepUntil([] { return running<Top>() && running<Top>()->liveButton; }) && (settle(), tapHomeBanner(kEndedEventBanner)) &&
           stepUntil([] { return running<PvpTopScene>() && running<PvpTopScene>()->topPanel; });
  };
  ASSERT_TRUE(visit());
  EXPECT_EQ(running<PvpTopScene>()->topPanel->phase, 2);
  auto* animation = findNode<NodePvpEventResultAnimation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_TRUE(stepUntil([animation] { return animation->state == NodePvpEventResultAnimation::kWaitTap; }));
  tapAt({568, 320});
  ASSERT_TRUE(stepUntil([animation] { return animation->state == NodePvpEventResultAnimation::kWaitClose; }));
  tapAt({568, 320});
  ASSERT_TRUE(stepUntil([] { return findNode<NodePvpEventResultAnimation>() == nullptr; }));
  const FieldMap history = user->userPvpEventHistory_get(kEndedEvent);
  EXPECT_EQ(fieldOf(history, "PRESENT_STATUS").asInt(), 1);
  EXPECT_EQ(fieldOf(history, "FINAL_TOTAL_EVENT_POINT").asInt(), 1200);
  EXPECT_EQ(fieldOf(history, "FINAL_TOTAL_EVENT_POINT_RANK").asInt(), 1);
  const auto granted = rankRewards();
  EXPECT_GT(granted, 0);

  // No room once the event has ended; the next reward's popup and the rules still open.
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/pvp/common/1/btn_make_live.png"));
  settle(30);
  EXPECT_EQ(running<PvpTopScene>()->currentPanel, PvpTopScene::PvpPanel::Top);
  EXPECT_EQ(running<PvpTopScene>()->topPanel->pointsToNextReward, 5000 - 1200);
  ASSERT_TRUE(tapPicture("image/event/btn_confirm.png"));
  settle(30);
  EXPECT_NE(running<PvpTopScene>()->topPanel->getChildByTag(eventparts::kPopupTag), nullptr);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/btn_rule.png"));
  ASSERT_TRUE(stepUntil([] { return findNode<NodeCommonRule>() != nullptr; }));
  for (int page = 0; page < 3; ++page) {
    settle(10);
    ASSERT_TRUE(tapPicture("image/event/rule/btn_next.png")) << page;
  }
  ASSERT_TRUE(stepUntil([] { return findNode<NodeCommonRule>() == nullptr; }));

  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_TRUE(visit());
  settle(60);
  EXPECT_EQ(findNode<NodePvpEventResultAnimation>(), nullptr);
  EXPECT_EQ(rankRewards(), granted);
}

// The second player: this test in a game process of its own, given the first player's server
// and room; it joins the room by its number and waits there with the first player.
void PvpJourney::joinAsSecondPlayer(const std::string& serverUrl, const std::string& room) {
  // The first player's server, from the first start on.
  GameConfig::overrideServer(serverUrl);
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(openPvpTop());
  ASSERT_TRUE(tapUntil("image/event/pvp/common/1/btn_add_live.png", [] { return shownPanel<NodePvpRoomSelect>() != nullptr; }));
  settle(30);
  shownPanel<NodePvpRoomSelect>()->numberBox->setText(room);
  ASSERT_TRUE(tapUntil("image/pvp/btn_add.png", [] { return inPanel(PvpTopScene::PvpPanel::MemberWaiting); }));
  EXPECT_EQ(running<PvpTopScene>()->roomId, room);
  ASSERT_TRUE(waitForMembers(2, Seconds(180)));
}

TEST_F(PvpJourney, two_game_processes_meet_in_one_room) {
  const char* serverUrl = std::getenv("VL_PVP_SERVER");
  const char* secondRoom = std::getenv("VL_PVP_ROOM");
  if (serverUrl && secondRoom) return joinAsSecondPlayer(serverUrl, secondRoom);
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = -1;
  settings.dropOutSeconds = 120;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  const std::string room = openPrivateRoom();
  ASSERT_EQ(room.size(), 5u);
  // The second process: this test program again, running the second player's test. The
  // room number and the address are this test's own.
  const std::string command = "VL_PVP_SERVER=" + server->baseUrl() + " VL_PVP_ROOM=" + room +
                              " /proc/" + std::to_string(getpid()) + "/exe" +
                              " --gtest_filter=PvpJourney.two_game_processes_meet_in_one_room > " + records.path() +
                              "second.log 2>&1";
  std::future<int> second = std::async(std::launch::async, [command] { return std::system(command.c_str()); });
  const bool met = waitForMembers(2, Seconds(280));
  if (!met) {
    std::ifstream log(records.path() + "second.log");
    std::string line;
    while (std::getline(log, line)) {
      if (line.find("Failure") != std::string::npos || line.find("Value of") != std::string::npos) ADD_FAILURE() << line;
    }
  }
  ASSERT_TRUE(met);
  const auto rows = server->pvpRoom(room);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].at("uid"), rows[1].at("uid"));
  EXPECT_EQ(rows[1].at("rst"), "100");
  // Both wait in the room until the second has seen it too.
  ASSERT_TRUE(stepUntil([&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, Seconds(200)));
  EXPECT_EQ(second.get(), 0);
}

}  // namespace
