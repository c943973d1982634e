// Two players on two devices (two data folders) against one local game server: one finds the
// other by id and asks for friendship, the other accepts it from the received requests, and
// the first then takes the new friend along as the guest of a live. Back home, the new
// friendship clears its panel mission, whose reward waits in the present box with the rest;
// she receives one present, then all, and the day's mission the live cleared, then looks at
// the song's rankings and at her past event ranks.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/social/GameFriendTopScene.h"
#include "scenes/social/GameMissionTopScene.h"
#include "scenes/social/GamePanelMissionTopScene.h"
#include "scenes/social/GamePresentListScene.h"
#include "scenes/social/NodeGameFriendSearch.h"
#include "scenes/social/NodeGameFriendTop.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "scenes/social/NodeGamePanelMissionTop.h"
#include "scenes/social/NodeGamePresentList.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "support/RankingWalk.h"
#include "widgets/NodeCommonFriendButton.h"
#include "widgets/PressTracker.h"

#include "FriendWalk.h"

namespace {

constexpr int kFirstBoard = 1;
constexpr int kFriendTask = 6;
constexpr int kFirstLiveMission = 1;
constexpr int kMissionPopupTag = 99999993;

class FriendJourney : public RankingWalk<FriendWalk<GameJourney>> {
 protected:
  // Moves to the device's data folder, as if the player took up that phone.
  void useDevice(const std::string& folder) {
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance().setWritablePath(folder);
    DataUser::getInstance()->initialize();
    DataServer::getInstance()->clearGuestList();
    DataServer::getInstance()->clearMultiSearchResult();
  }
  // A later start of the game on this device, through the title to home.
  bool reachHomeAgain() {
    constexpr engine::Vec2 kAnywhere{568, 400};
    launch();
    const bool home = stepUntil([this] {
      if (running<Top>()) {
        if (running<Top>()->getChildByTag(overlay::kInfoTag)) tapPicture("image/another/btn_close.png");
        return running<Top>()->presentButton != nullptr && !running<Top>()->getChildByTag(overlay::kInfoTag);
      }
      if (running<LoginEventScene>()) {
        tapPicture("image/system/btn_home.png");
      } else if (!tapPicture("image/another/btn_security_no.png") &&
                 (running<MovieScene>() || running<TitleScene>() || running<LoginScene>())) {
        // The title offers the data saving again until it is taken.
        tapAt(kAnywhere);
      }
      return false;
    });
    settle(30);
    return home;
  }
  bool reachHomeFromAnywhere() {
    // The live select shows its home button once its server check has passed.
    if (!running<Top>() && !stepUntil([this] { return tapPicture("image/system/btn_home.png"); })) return false;
    return stepUntil([] { return running<Top>() && running<Top>()->presentButton; }) && (settle(30), true);
  }
  static NodeGamePanelMissionTop* board() {
    auto* scene = running<GamePanelMissionTopScene>();
    return scene ? scene->panel : nullptr;
  }
  // The board's clears, each reward popup taken with OK, until the chain has gone through.
  bool clearTheBoard() {
    if (!stepUntil([] { return board() && !board()->boardBusy; })) return false;
    // One reward popup a task at most: more would mean the chain stands still.
    const size_t tasks = board()->tasks.size();
    for (size_t popup = 0; popup < tasks && board()->checkIndex < static_cast<int>(tasks); ++popup) {
      if (!stepUntil([this] { return hasText("ミッションクリア"); }, Seconds(20))) return false;
      settle(20);
      if (!tapPicture("image/system/btn_ok.png")) return false;
    }
    return board()->checkIndex >= static_cast<int>(tasks);
  }
  static NodeGamePresentList* box() {
    auto* scene = running<GamePresentListScene>();
    return scene ? scene->panel : nullptr;
  }
  // The receipt popup's OK reloads the box.
  // The old list is held until its successor stands, so the new one cannot take its address.
  bool closeReceipt() {
    const engine::RefPtr<NodeGamePresentList> before(box());
    return tapPicture("image/system/btn_ok1.png") && stepUntil([&before] { return box() && box() != before.get(); }) &&
           (settle(40), true);
  }
  static NodeGameMissionTop* missions() {
    auto* scene = running<GameMissionTopScene>();
    return scene ? scene->panel : nullptr;
  }
  static std::string ownId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }

  TempDir annaDevice;
};

}  // namespace

TEST_F(FriendJourney, a_friend_made_across_two_devices_joins_a_live_then_presents_missions_and_rankings_follow) {
  const std::string benDevice = engine::FileUtils::getInstance().getWritablePath();
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string ben = ownId();
  ASSERT_FALSE(ben.empty());

  // Anna finds Ben by his id and asks him.
  useDevice(annaDevice.path());
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string anna = ownId();
  ASSERT_TRUE(reachFriends());
  ASSERT_TRUE(tapPicture("image/friend/btn_menu4.png"));
  ASSERT_NE(friends()->topPanel->searchBox, nullptr);
  friends()->topPanel->searchBox->setText(ben);
  ASSERT_TRUE(tapPicture("image/friend/btn_kensaku.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->searchPanel && !friends()->searchPanel->shownRows().empty(); }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_offer.png"));
  ASSERT_TRUE(waitWhileLoading());
  EXPECT_EQ(server->friendshipStatus(anna, ben), 1);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png")) << "the request's result popup";

  // Ben sees one request waiting and accepts it.
  useDevice(benDevice);
  ASSERT_TRUE(reachHomeAgain());
  ASSERT_TRUE(reachFriends());
  ASSERT_TRUE(tapPicture("image/friend/btn_menu3.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->requestedList && friends()->requestedList->shownRows().size() == 1; }));
  settle(40);
  EXPECT_EQ(fieldOf(friends()->requestedList->shownRows()[0], "USER_ID").asString(), anna);
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_ok.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(waitWhileLoading());
  EXPECT_EQ(server->friendshipStatus(anna, ben), 2);
  EXPECT_EQ(server->friendshipStatus(ben, anna), 2);

  // Anna's next live offers Ben among the guests, as her friend and the guest she registered
  // (found by the song select's search of registered guests); sorted by the last login, he
  // who just played comes first.
  useDevice(annaDevice.path());
  ASSERT_TRUE(reachHomeAgain());
  DataUser::getInstance()->userBestFriend_insert({{"FRIEND_ID", ben}});
  AppData::setInt("GUEST_SORT_TYPE_INDEX", 0);
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(0));
  ASSERT_TRUE(stepUntil([this] {
    if (!takeMultiplierOffer()) tapCentredDisc();
    waitWhileLoading();
    auto* select = running<GameLiveSelectScene>();
    return select && select->guestSelectPanel && !select->guestSelectPanel->sortedGuests.empty() &&
           !select->guestSelectPanel->isAnimating;
  }));
  settle();
  const FieldMap first = running<GameLiveSelectScene>()->guestSelectPanel->sortedGuests[0];
  EXPECT_EQ(fieldOf(first, "USER_ID").asString(), ben);
  EXPECT_EQ(fieldOf(first, "FRIEND_TYPE").asInt(), 1) << "a registered guest";
  // His leader's figures stand in their colours, as the friend lists show them.
  const std::string life = std::to_string(fieldOf(first, "LEADER_CHARA_LIFE").asInt());
  EXPECT_NE(engine::findNode(running<GameLiveSelectScene>()->guestSelectPanel, [&](engine::Node* n) {
              auto* label = dynamic_cast<engine::Label*>(n);
              return label && label->getString() == life && label->getTextColor() == engine::Color4B{231, 255, 243, 255} &&
                     label->getEffectColor() == engine::Color4B{39, 130, 85, 255};
            }),
            nullptr)
      << "the life in mint on its green edge";
  // His icon is the friend button: held, it opens his profile.
  auto* benIcon = findNode<NodeCommonFriendButton>();
  ASSERT_NE(benIcon, nullptr);
  EXPECT_EQ(fieldOf(benIcon->profileParams(), "userid").asString(), ben);
  const engine::Rect iconBox = benIcon->getWorldBoundingBox();
  backend.touchBegan(0, {iconBox.getMidX(), iconBox.getMidY()});
  backend.stepFrames(PressTracker::kLongPressFrames + 2);
  backend.touchEnded(0, {iconBox.getMidX(), iconBox.getMidY()});
  settle();
  ASSERT_TRUE(running<GameLiveSelectScene>()->isProfilePopupOpen);
  ASSERT_TRUE(waitWhileLoading());
  running<GameLiveSelectScene>()->closeProfilePopup();
  EXPECT_EQ(running<GameLiveSelectScene>()->unitSelectPanel, nullptr) << "a held icon chooses no guest";
  // A friend not taken along before has the new friend's frame.
  ASSERT_TRUE(tapPicture("image/live/frame_info_friend_0_3p.png"));
  ASSERT_TRUE(stepUntil([] {
    auto* select = running<GameLiveSelectScene>();
    return select && select->unitSelectPanel && !select->unitSelectPanel->isAnimating;
  }));
  settle();
  const FieldMap guest = DataUser::getInstance()->selectedGuest;
  EXPECT_EQ(fieldOf(guest, "USER_ID").asString(), ben);
  EXPECT_EQ(fieldOf(guest, "IS_FRIEND").asString(), "1");
  // The unit's guest icon opens his profile at a tap.
  auto* guestIcon = dynamic_cast<NodeCommonFriendButton*>(engine::findNode(
      running<GameLiveSelectScene>()->unitSelectPanel,
      [](engine::Node* node) { return dynamic_cast<NodeCommonFriendButton*>(node) != nullptr; }));
  ASSERT_NE(guestIcon, nullptr);
  const engine::Rect guestBox = guestIcon->getWorldBoundingBox();
  tapAt({guestBox.getMidX(), guestBox.getMidY()});
  settle();
  ASSERT_TRUE(running<GameLiveSelectScene>()->isProfilePopupOpen);
  ASSERT_TRUE(waitWhileLoading());
  running<GameLiveSelectScene>()->closeProfilePopup();
  ASSERT_TRUE(tapPicture("image/live/btn_play.png"));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  ASSERT_TRUE(walkResultPanels());

  // Home: the friendship clears its panel, and the reward goes to the present box.
  ASSERT_TRUE(reachHomeFromAnywhere());
  ASSERT_NE(running<Top>()->panelMissionButton, nullptr);
  ASSERT_TRUE(tapPicture("image/home/new/btn_first_mission.png"));
  ASSERT_TRUE(clearTheBoard());
  DataUser* user = DataUser::getInstance();
  EXPECT_EQ(fieldOf(user->userPanelMissionHistory_get(kFirstBoard, kFriendTask), "STATUS").asInt(), 3);
  const FieldMapList friendReward = user->userPresent_get("PANEL_MISSION_1", std::to_string(kFriendTask));
  ASSERT_EQ(friendReward.size(), 1u);

  // The present box: one present, then all of them.
  ASSERT_TRUE(reachHomeFromAnywhere());
  user->setUserStatus();
  const int coins = user->userCoin;
  const size_t waiting = user->userPresent_get().size();
  ASSERT_GE(waiting, 2u) << "the panel's reward and the first start's presents";
  ASSERT_TRUE(tapPicture("image/home/new/btn_present.png"));
  ASSERT_TRUE(stepUntil([] { return box() != nullptr; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/present/btn_receive.png", 0));
  ASSERT_TRUE(closeReceipt());
  EXPECT_EQ(user->userPresent_get().size(), waiting - 1);
  // Each round takes at least one present; a round that takes none would go on for ever.
  for (size_t round = 0; round < waiting && !user->userPresent_get().empty(); ++round) {
    ASSERT_TRUE(tapPicture("image/present/btn_receive_all.png"));
    ASSERT_TRUE(closeReceipt());
  }
  ASSERT_TRUE(user->userPresent_get().empty()) << "receiving them all leaves presents waiting";
  const FieldMapList received = user->userPresent_get("PANEL_MISSION_1", std::to_string(kFriendTask));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(fieldOf(received.front(), "STATUS").asInt(), 9) << "received";
  user->setUserStatus();
  EXPECT_GE(user->userCoin, coins + fieldOf(friendReward.front(), "ITEM_NUM").asInt());

  // The day's first mission, cleared by the live, gives its reward once.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(reachHomeFromAnywhere());
  ASSERT_TRUE(tapPicture("image/home/new/btn_mission.png"));
  ASSERT_TRUE(stepUntil([] { return missions() != nullptr; }));
  settle(40);
  ASSERT_FALSE(missions()->lists[0].empty());
  EXPECT_EQ(fieldOf(missions()->lists[0].front(), "ID").asInt(), kFirstLiveMission);
  user->setUserStatus();
  const int jewels = user->userFreeCandy;
  ASSERT_TRUE(tapPicture("image/mission/btn_receive.png", 0));
  ASSERT_TRUE(stepUntil([] { return missions()->getChildByTag(kMissionPopupTag) != nullptr; }, Seconds(10)));
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  user->setUserStatus();
  EXPECT_GT(user->userFreeCandy, jewels);
  EXPECT_EQ(fieldOf(user->userMissionHistory_get(0, 0, kFirstLiveMission), "STATUS").asInt(), 3);

  // The song of the live ranks her; then her past event ranks from the menu's profile.
  const int song = user->selectedMusicId;
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(reachHomeFromAnywhere());
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(answerMusicSelectPopups());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(song));
  settle(30);
  ASSERT_TRUE(openSongRanking());
  EXPECT_EQ(fieldOf(user->rankingRequest, "MUSIC_ID").asInt(), song);
  EXPECT_GT(fieldOf(DataServer::getInstance()->getNormalHighScoreRankingMetaData(), "highscoreranking").asInt(), 0);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(30);
  ASSERT_TRUE(reachHomeFromAnywhere());
  ASSERT_NO_FATAL_FAILURE(openPastRanks());
  EXPECT_TRUE(pastRanksShown());
}
