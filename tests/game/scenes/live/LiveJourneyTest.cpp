// The road to a live and back as a player takes it, against the local game server and the
// sample pack as built: home, the live select with its filter, a guest, the unit, the live
// played on the beat, every result panel, and home again; the store then holds what the live
// settled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/DataUser.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "support/HomeVisit.h"

namespace {

class LiveJourney : public GameJourney {
 protected:
  // The live select's filter: hide one difficulty, then close it.
  bool filterOutExpert() {
    if (!tapPicture("image/live/btn_filter.png")) return false;
    settle();
    if (!tapPicture("image/live/btn_diff_expert_on.png")) return false;
    if (!tapPicture("image/another/btn_close.png")) return false;
    settle();
    return DataUser::getInstance()->isMusicFilterSeted();
  }
};

TEST_F(LiveJourney, home_to_a_live_with_filter_guest_and_unit_through_every_result_panel_and_home_with_the_store_settled) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(filterOutExpert());
  ASSERT_TRUE(turnCarouselTo(0));
  std::vector<std::string> panels;
  ASSERT_TRUE(startLiveOnSong(0, [&](const std::string& panel) { panels.push_back(panel); }));
  EXPECT_EQ(panels, (std::vector<std::string>{"multiplier", "guests", "unit"})) << "the score event offers a multiple";
  DataUser* user = DataUser::getInstance();
  const FieldMap guest = user->selectedGuest;
  EXPECT_FALSE(fieldOf(guest, "USER_ID").asString().empty()) << "a guest of the server's list";
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());

  const FieldMap result = user->liveResult;
  // Coins also come as the rewards of the live missions cleared for the first time.
  int missionCoins = 0;
  for (const FieldMap& reward : user->liveMissionRewards) {
    if (fieldOf(reward, "itemId").asInt() == 1) missionCoins += fieldOf(reward, "itemCount").asInt();
  }
  std::vector<std::string> walked;
  ASSERT_TRUE(walkResultPanels([&](const std::string& panel) { walked.push_back(panel); }));
  for (const char* panel : {"score", "gain", "love"}) {
    EXPECT_NE(std::find(walked.begin(), walked.end(), panel), walked.end()) << panel;
  }
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_NE(waitForHome(backend), nullptr);

  // What the settlement gave, as the store keeps it.
  user->setUserStatus();
  EXPECT_GT(fieldOf(result, "gainExp").asInt(), 0);
  EXPECT_EQ(user->userRank, fieldOf(result, "afterUserRank").asInt());
  EXPECT_EQ(user->userCoin, fieldOf(result, "beforeUserCoin").asInt() + fieldOf(result, "gainCoin").asInt() + missionCoins);
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  for (int n = 0; n < 8; ++n) {
    const int cardId = fieldOf(party, "CHARA_ID_" + std::to_string(n + 1)).asInt();
    if (cardId == 0) continue;
    EXPECT_EQ(fieldOf(user->userChara_get(cardId), "LOVE").asInt(), fieldOf(result, "afterLove" + std::to_string(n)).asInt())
        << "slot " << n + 1;
  }
  const FieldMap record = user->userMusic_get(user->selectedMusicId, user->selectedDifficulty);
  EXPECT_GE(fieldOf(record, "PLAY_COUNT").asInt(), 1);
  EXPECT_EQ(fieldOf(record, "HIGH_SCORE").asInt(), fieldOf(result, "score").asInt());
  EXPECT_EQ(fieldOf(result, "liveMissionPlayC").asInt(), 2) << "the first clear meets the clear-count mission";
  for (const Variant& card : user->liveDropCharaIds) EXPECT_FALSE(user->userChara_get(card.asInt()).empty());
  if (fieldOf(result, "toShowScoreEventGain").asBool()) {
    const auto ranking = server->eventRanking("scoreevent", user->eventId);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(std::stoi(ranking[0].at("total")), fieldOf(result, "goalTotalEventPoint").asInt());
  }
}

}  // namespace
