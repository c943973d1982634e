// PvP as a player plays it: from the home screen's event banner to the PvP top, a private
// room made and named, filled by computer members, a song proposed and drawn by the
// roulette, a party chosen, the PvP live played, and its results and points on the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

#include "core/GameConfig.h"
#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "scenes/pvp/NodePvpEventResultAnimation.h"
#include "scenes/pvp/NodePvpMemberWaiting.h"
#include "scenes/pvp/NodePvpMusicSelect.h"
#include "scenes/pvp/NodePvpPartySelect.h"
#include "scenes/pvp/NodePvpRoomCreate.h"
#include "scenes/pvp/NodePvpRoomSelect.h"
#include "scenes/pvp/NodePvpTop.h"
#include "scenes/pvp/PvpTopScene.h"
#include "scenes/top/Top.h"
#include "server/ComputerPlayers.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventParts.h"

namespace {

constexpr int kPvpEventId = 1;
// How far into the song the computer members' combos may take to show, and the wall-clock
// pause between the live's steps while they do.
constexpr float kLastComboCheckSeconds = 30;
constexpr std::chrono::milliseconds kComboWait{200};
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
  // A PvP top made anew: no room, the top panel shown.
  static bool freshPvpTop() {
    PvpTopScene* scene = running<PvpTopScene>();
    return scene && scene->roomId.empty() && scene->topPanel && scene->currentPanel == PvpTopScene::PvpPanel::Top;
  }
  static bool hasTimeOutPopup() {
    return fieldOf(running<PvpTopScene>()->popupParams, "message").asString() == "タイムアウトになりました";
  }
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
  // From the complete room on: a random song proposed, the party sent, the live played and
  // its result panels walked back to the PvP top.
  void playRoomToItsResults() {
    ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelect, Seconds(240)));
    ASSERT_TRUE(tapUntil("image/pvp/btn_random.png", [] { return !inPanel(PvpTopScene::PvpPanel::MusicSelect); }));
    ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect, Seconds(240)));
    ASSERT_TRUE(decideDifficulty());
    ASSERT_TRUE(sendParty());
    ASSERT_TRUE(reach<GameLiveScene>(Seconds(240)));
    ASSERT_TRUE(playLiveToTheEnd());
    ASSERT_TRUE(reach<GameLiveResultScene>(Seconds(300)));
    EXPECT_EQ(DataUser::getInstance()->pvpResults.size(), 4u) << "both players and the two computer members";
    EXPECT_GE(fieldOf(DataUser::getInstance()->liveResult, "pvpMyOrder").asInt(), 1);
    ASSERT_TRUE(walkResultPanels());
    EXPECT_TRUE(reach<PvpTopScene>());
  }

  // From a first start into a private room of its own, where computer members join and
  // choose a second apart (settings: as the server has them).
  void waitInPrivateRoom() {
    ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
    settings.computerJoinSeconds = 1;
    settings.computerPaceSeconds = 1;
    server->setPvpSettings(settings);
    ASSERT_TRUE(openPvpTop());
    settle(30);
    ASSERT_EQ(openPrivateRoom().size(), 5u);
  }
  devserver::PvpSettings settings;

  bool decideDifficulty() {
    settle(30);
    if (!tapPicture("image/pvp/btn_determine.png")) return false;
    settle(30);
    return true;
  }
  // The party shown goes to the room, confirmed.
  bool sendParty() {
    settle(30);
    if (!tapPicture("image/live/btn_play.png")) return false;
    settle(30);
    return tapPicture("image/system/btn_yes.png") && reachPanel(PvpTopScene::PvpPanel::PartySelectWaiting);
  }

  bool reachPanel(PvpTopScene::PvpPanel panel, Seconds limit = Seconds(180)) {
    return stepUntil([panel] { return running<PvpTopScene>() && running<PvpTopScene>()->currentPanel == panel; }, limit);
  }
};

TEST_F(PvpJourney, a_private_room_with_computer_members_plays_a_pvp_live_to_its_results_and_points) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  settings.computerJoinSeconds = 1;
  settings.computerPaceSeconds = 1;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  EXPECT_EQ(DataUser::getInstance()->eventId, kPvpEventId);
  settle(30);
  // The first computer member to join is a friend already: the results offer it no request.
  const std::string friendId = devserver::computerPlayers().front().userId;
  DataServer::getInstance()->postFriendRequest(friendId);
  ASSERT_TRUE(stepUntil([this] { return hasText("友達申請が完了しました"); }));
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", [] { return !running<PvpTopScene>()->isPopupOpen; }));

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
  ASSERT_TRUE(decideDifficulty());
  // A member held on the party frame opens its card's detail; a short tap opens nothing.
  auto* partyPanel = shownPanel<NodePvpPartySelect>();
  ASSERT_NE(partyPanel, nullptr);
  auto* member = dynamic_cast<NodeCommonCharaButton*>(engine::findNode(
      partyPanel->partyLayer, [](engine::Node* node) { return dynamic_cast<NodeCommonCharaButton*>(node) != nullptr; }));
  ASSERT_NE(member, nullptr);
  const engine::Vec2 onMember = member->convertToWorldSpace({0, 0});
  tapAt(onMember);
  EXPECT_EQ(running<PvpTopScene>()->getChildByTag(overlay::kCharaDetailTag), nullptr);
  backend.touchBegan(0, onMember);
  backend.stepFrames(PressTracker::kLongPressFrames + 2);
  backend.touchEnded(0, onMember);
  settle();
  EXPECT_NE(running<PvpTopScene>()->getChildByTag(overlay::kCharaDetailTag), nullptr);
  EXPECT_EQ(fieldOf(running<PvpTopScene>()->popupParams, "userCharaId").asInt(), member->userCharaId);
  running<PvpTopScene>()->closeCharaDetailPopup();
  ASSERT_TRUE(sendParty());

  ASSERT_TRUE(reach<GameLiveScene>());
  EXPECT_EQ(DataUser::getInstance()->pvpRoomId, room);
  // Some seconds in, the other three members' rows show the combos the room reported. The
  // computer members count their combos in real seconds, which the live's frames outrun here:
  // the live goes on a second at a time, with a pause of the wall clock, until they show.
  ASSERT_TRUE(playLiveUntil(10));
  const auto& combos = running<GameLiveScene>()->screen()->pvpRows()->comboLabels();
  const auto allShown = [&combos] {
    return std::all_of(combos.begin(), combos.end(), [](const auto& row) { return !row.second->getString().empty(); });
  };
  for (float songSeconds = 11; songSeconds <= kLastComboCheckSeconds && !allShown(); ++songSeconds) {
    std::this_thread::sleep_for(kComboWait);
    ASSERT_TRUE(playLiveUntil(songSeconds));
  }
  EXPECT_EQ(combos.size(), 3u);
  EXPECT_TRUE(allShown());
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

  // A member met in the room is asked for friendship from the result's boxes; the friend's
  // box has no such button.
  ASSERT_TRUE(stepUntil([] {
    auto* result = running<GameLiveResultScene>();
    auto* panel = result ? dynamic_cast<NodeGameLiveResultPvp*>(result->currentPanel()) : nullptr;
    return panel && panel->state == NodeGameLiveResultPvp::kDone;
  }));
  const auto friendRow = std::find_if(user->pvpResults.begin(), user->pvpResults.end(),
                                      [&](const FieldMap& row) { return fieldOf(row, "uid").asString() == friendId; });
  ASSERT_NE(friendRow, user->pvpResults.end());
  EXPECT_EQ(fieldOf(*friendRow, "requestingstatus").asInt(), 2);
  EXPECT_EQ(countPictures("image/live/btn_friend.png"), 2u);
  const int requestsBefore = server->requestCount("/api/v1/friend/request/");
  ASSERT_TRUE(tapPicture("image/live/btn_friend.png"));
  EXPECT_EQ(countPictures("image/live/btn_friend.png"), 1u);
  ASSERT_TRUE(stepUntil([&] { return server->requestCount("/api/v1/friend/request/") > requestsBefore; }));
  ASSERT_TRUE(stepUntil([this] { return hasText("友達申請が完了しました"); }));
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", [] { return !running<GameLiveResultScene>()->isPopupOpen; }));

  // On from the boxes: the PvP gain panel, the score panel and what follows, then back to
  // the PvP top.
  // The room's result has its own title and its boxes stand where the leader would: the
  // banner and the leader come back with the points.
  std::vector<std::string> seen;
  ASSERT_TRUE(walkResultPanels([&seen](const std::string& name) {
    seen.push_back(name);
    auto* result = running<GameLiveResultScene>();
    if (!result || (name != "pvp" && name != "pvp-gain")) return;
    EXPECT_EQ(result->successBanner->isVisible(), name == "pvp-gain") << name;
    EXPECT_EQ(result->leaderImage->isVisible(), name == "pvp-gain") << name;
  }));
  std::vector<std::string> panels;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(panels), [](const std::string& name) { return name.find('-', 4) == std::string::npos; });
  ASSERT_GE(panels.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(panels.begin(), panels.begin() + 3), (std::vector<std::string>{"pvp", "pvp-gain", "score"}));
  EXPECT_TRUE(reach<PvpTopScene>());
}

// The other members never finish their live: once the room gives up on them, the live's
// results are the player's own, and the result panels follow.
TEST_F(PvpJourney, a_live_whose_other_members_never_finish_ends_with_those_who_did) {
  ASSERT_NO_FATAL_FAILURE(waitInPrivateRoom());
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect));
  ASSERT_TRUE(decideDifficulty());
  ASSERT_TRUE(sendParty());
  ASSERT_TRUE(reach<GameLiveScene>());
  settings.computerPaceSeconds = 1000;
  settings.liveTimeoutSeconds = 5;
  server->setPvpSettings(settings);
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  DataUser* user = DataUser::getInstance();
  ASSERT_EQ(user->pvpResults.size(), 1u);
  EXPECT_EQ(fieldOf(user->pvpResults[0], "uid").asString(), fieldOf(user->userInfo_get(), "USER_ID").asString());
  EXPECT_EQ(fieldOf(user->liveResult, "pvpMyOrder").asInt(), 1);
}

// A member leaves once the songs are being proposed: the song waiting finds the room one
// short, names who left and ends the room with a fresh PvP top.
TEST_F(PvpJourney, a_member_who_leaves_during_the_song_choice_is_named_and_the_room_ends) {
  settings.computerLeavesAt = 300;
  ASSERT_NO_FATAL_FAILURE(waitInPrivateRoom());
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelect));
  const std::string leaving = fieldOf(running<PvpTopScene>()->roomMembers.back(), "un").asString();
  ASSERT_FALSE(leaving.empty());
  ASSERT_TRUE(tapUntil("image/pvp/btn_random.png", [] { return running<PvpTopScene>()->isPopupOpen; }));
  EXPECT_EQ(running<PvpTopScene>()->currentPanel, PvpTopScene::PvpPanel::MusicSelectWaiting);
  EXPECT_EQ(fieldOf(running<PvpTopScene>()->popupParams, "message").asString(), leaving + "さんの接続がきれました");
  EXPECT_FALSE(running<PvpTopScene>()->isRoomCheck);
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", freshPvpTop));
}

// Random matching that finds no open room asks five times, one span apart, then opens a
// public room of its own; alone in it, back leaves it. A number no room has is refused and
// the number panel stays with what was typed.
TEST_F(PvpJourney, random_matching_opens_a_room_of_its_own_and_a_wrong_number_is_refused) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  settings.computerJoinSeconds = -1;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  settle(30);
  ASSERT_TRUE(tapUntil("image/event/pvp/common/1/btn_random_live.png", [] { return inPanel(PvpTopScene::PvpPanel::MemberWaiting); }));
  EXPECT_EQ(server->requestCount("/api/v1/pvp/autojoin/"), 5);
  EXPECT_EQ(server->requestCount("/api/v1/pvp/create/"), 1);
  EXPECT_EQ(DataServer::getInstance()->isPrivate(), 0);
  const std::string room = running<PvpTopScene>()->roomId;
  const auto rows = server->pvpRoom(room);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("rst"), "100");
  ASSERT_TRUE(waitForMembers(1, Seconds(60)));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil(freshPvpTop));
  ASSERT_TRUE(stepUntil([this] { return server->requestCount("/api/v1/pvp/cancel/") == 1; }));
  EXPECT_TRUE(server->pvpRoom(room).empty());

  settle(30);
  ASSERT_TRUE(tapUntil("image/event/pvp/common/1/btn_add_live.png", [] { return shownPanel<NodePvpRoomSelect>() != nullptr; }));
  settle(30);
  shownPanel<NodePvpRoomSelect>()->numberBox->setText("00000");
  ASSERT_TRUE(tapPicture("image/pvp/btn_add.png"));
  ASSERT_TRUE(stepUntil([] { return running<PvpTopScene>()->isPopupOpen; }));
  EXPECT_EQ(fieldOf(running<PvpTopScene>()->popupParams, "message").asString(), "指定したルームが見つかりません");
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", [] { return !running<PvpTopScene>()->isPopupOpen; }));
  ASSERT_NE(shownPanel<NodePvpRoomSelect>(), nullptr);
  EXPECT_EQ(shownPanel<NodePvpRoomSelect>()->numberBox->getText(), "00000");
}

// A room whose computer members never propose a song times out, and its popup leads to a
// fresh PvP top. In the next room time runs out on the party choice: what the decide button
// opened for want of stamina closes, and difficulty 1 goes with the party.
TEST_F(PvpJourney, a_stalled_room_times_out_and_a_party_choice_out_of_time_goes_alone) {
  ASSERT_NO_FATAL_FAILURE(waitInPrivateRoom());
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::MusicSelect));
  devserver::PvpSettings stalled = settings;
  stalled.computerPaceSeconds = 1000;
  stalled.stepTimeoutSeconds = 8;
  server->setPvpSettings(stalled);
  ASSERT_TRUE(stepUntil([] { return running<PvpTopScene>()->isPopupOpen && hasTimeOutPopup(); }, Seconds(120)));
  EXPECT_FALSE(running<PvpTopScene>()->isRoomCheck);
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", freshPvpTop));

  server->setPvpSettings(settings);
  settle(30);
  const std::string room = openPrivateRoom();
  ASSERT_EQ(room.size(), 5u);
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect));
  DataUser* user = DataUser::getInstance();
  user->userStamina = 0;
  settle(30);
  ASSERT_TRUE(tapPicture("image/pvp/btn_determine.png"));
  settle();
  ASSERT_NE(running<PvpTopScene>()->getChildByTag(overlay::kStaminaRecoverWayTag), nullptr);
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelectWaiting, Seconds(60)));
  EXPECT_EQ(running<PvpTopScene>()->getChildByTag(overlay::kStaminaRecoverWayTag), nullptr);
  const std::string own = fieldOf(user->userInfo_get(), "USER_ID").asString();
  const auto rows = server->pvpRoom(room);
  const auto mine = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.at("uid") == own; });
  ASSERT_NE(mine, rows.end());
  EXPECT_GE(std::stoi(mine->at("rst")), 400);
  EXPECT_EQ(mine->at("mdif"), "1");
}

// Time runs out on the party choice while no party is complete, the main one included: the
// member-short popup opens once and stays, nothing is sent, and the room ends by its time-out.
TEST_F(PvpJourney, a_party_choice_out_of_time_without_a_complete_party_ends_by_the_time_out) {
  settings.stepTimeoutSeconds = 35;
  ASSERT_NO_FATAL_FAILURE(waitInPrivateRoom());
  DataUser* user = DataUser::getInstance();
  for (FieldMap party : user->userParty_get()) {
    party["CHARA_ID_2"] = 0;
    user->userParty_update(party);
  }
  ASSERT_TRUE(reachPanel(PvpTopScene::PvpPanel::PartySelect));
  ASSERT_TRUE(decideDifficulty());
  ASSERT_TRUE(stepUntil([] { return running<PvpTopScene>()->isPopupOpen; }, Seconds(60)));
  EXPECT_EQ(fieldOf(running<PvpTopScene>()->popupParams, "title").asString(), "メンバー不足");
  const engine::Node* popup = running<PvpTopScene>()->getChildByTag(overlay::kPopupTag);
  ASSERT_NE(popup, nullptr);
  settle(30);
  EXPECT_EQ(running<PvpTopScene>()->getChildByTag(overlay::kPopupTag), popup);
  const std::string own = fieldOf(user->userInfo_get(), "USER_ID").asString();
  const auto rows = server->pvpRoom(running<PvpTopScene>()->roomId);
  const auto mine = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.at("uid") == own; });
  ASSERT_NE(mine, rows.end());
  EXPECT_EQ(mine->at("rst"), "300");

  ASSERT_TRUE(stepUntil([] { return running<PvpTopScene>()->isPopupOpen && hasTimeOutPopup(); }, Seconds(120)));
  ASSERT_TRUE(tapUntil("image/system/btn_ok.png", freshPvpTop));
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
// and room; it joins the room by its number, waits there with the first player and plays the
// room to its results.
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
  ASSERT_NO_FATAL_FAILURE(playRoomToItsResults());
}

// Two players, each in a game process of its own, meet in one room that two computer members
// then complete, play its live and reach their results; each is paid the points of the live.
TEST_F(PvpJourney, two_game_processes_play_one_room_to_both_results) {
  const char* serverUrl = std::getenv("VL_PVP_SERVER");
  const char* secondRoom = std::getenv("VL_PVP_ROOM");
  if (serverUrl && secondRoom) return joinAsSecondPlayer(serverUrl, secondRoom);
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  settings.computerJoinSeconds = -1;
  settings.dropOutSeconds = 120;
  settings.waitTimeoutSeconds = 900;
  server->setPvpSettings(settings);
  ASSERT_TRUE(openPvpTop());
  const std::string room = openPrivateRoom();
  ASSERT_EQ(room.size(), 5u);
  // The second process: this test program again, running the second player's test. The
  // room number and the address are this test's own.
  const std::string command = "VL_PVP_SERVER=" + server->baseUrl() + " VL_PVP_ROOM=" + room +
                              " /proc/" + std::to_string(getpid()) + "/exe" +
                              " --gtest_filter=PvpJourney.two_game_processes_play_one_room_to_both_results > " +
                              records.path() + "second.log 2>&1";
  std::future<int> second = std::async(std::launch::async, [command] { return std::system(command.c_str()); });
  // The second's failures, when it fails, as this test's own.
  const auto reportSecond = [this] {
    std::ifstream log(records.path() + "second.log");
    std::string line;
    while (std::getline(log, line)) {
      if (line.find("Failure") != std::string::npos || line.find("Value of") != std::string::npos) ADD_FAILURE() << line;
    }
  };
  const bool met = waitForMembers(2, Seconds(280));
  if (!met) reportSecond();
  ASSERT_TRUE(met);
  const auto rows = server->pvpRoom(room);
  ASSERT_EQ(rows.size(), 2u);
  const std::string first = rows[0].at("uid");
  const std::string other = rows[1].at("uid");
  EXPECT_NE(first, other);
  EXPECT_EQ(rows[1].at("rst"), "100");
  // Two computer members complete the room; both players play it through.
  settings.computerJoinSeconds = 1;
  settings.computerPaceSeconds = 1;
  server->setPvpSettings(settings);
  ASSERT_NO_FATAL_FAILURE(playRoomToItsResults());
  const auto secondDone = [&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  ASSERT_TRUE(stepUntil(secondDone, Seconds(600)));
  const int secondExit = second.get();
  if (secondExit != 0) reportSecond();
  EXPECT_EQ(secondExit, 0);
  // The one live paid each player its points once.
  const auto ranking = server->eventRanking("pvpevent", kPvpEventId);
  for (const std::string& player : {first, other}) {
    const auto row = std::find_if(ranking.begin(), ranking.end(), [&](const auto& r) { return r.at("user_id") == player; });
    ASSERT_NE(row, ranking.end()) << player;
    EXPECT_GT(std::stoi(row->at("total")), 0) << player;
  }
}

}  // namespace
