// A new player's first start from the splash through the whole tutorial to home, against the
// local game server serving the sample pack as built.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "support/GameJourney.h"

namespace {

using TutorialJourney = GameJourney;

// Records the stations that walkTutorial reports in one long run, then checks their order, the two
// draws and what the run left in DataUser, AppData and on the server. The helpers read the user
// store at the moment they are called, so leaderCard and drawnCard are compared inside the
// callback, while the draw's result is the current station. The draws and card counts gathered
// there are judged only after the walk has ended.
int presents(const std::string& event) {
  int count = 0;
  for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) count += fieldOf(present, "EVENT").asString() == event;
  return count;
}

// The stations in the order they came, each kept once.
bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
  // The search goes on from the last match and passes over stations that are not expected: {a, b}
  // is found in {a, x, b} but not in {b, a}. Neighbouring names in the lists differ, so the second
  // "gacha-result" has to come after the first one.
  auto at = seen.begin();
  for (const std::string& station : expected) {
    at = std::find(at, seen.end(), station);
    if (at == seen.end()) return false;
  }
  return true;
}

// The store's first party counts, and its first place is the leader; 0 stands for no party.
int leaderCard() {
  const FieldMapList parties = DataUser::getInstance()->userParty_get();
  return parties.empty() ? 0 : fieldOf(parties.front(), "CHARA_ID_1").asInt();
}

int drawnCard() {
  const FieldMapList& drawn = DataUser::getInstance()->gachaResults;
  return drawn.empty() ? 0 : fieldOf(drawn.front(), "USER_CHARA_ID").asInt();
}

TEST_F(TutorialJourney, a_first_start_plays_the_real_tutorial_and_ends_home_with_the_player_registered_by_name) {
  std::vector<std::string> seen;
  DataUser* user = DataUser::getInstance();
  std::vector<int> draws;
  std::vector<size_t> cardCounts;
  ASSERT_NO_FATAL_FAILURE(reachTutorialOnFirstStart());
  ASSERT_NO_FATAL_FAILURE(walkTutorial([&](const std::string& station) {
    seen.push_back(station);
    // Every station is recorded, but the checks and the tap below belong to the draw's result
    // alone.
    if (station != "gacha-result") return;
    // The first card is drawn again once; the second is kept.
    draws.push_back(drawnCard());
    cardCounts.push_back(user->userChara_get().size());
    EXPECT_EQ(leaderCard(), draws.back()) << "the drawn card leads the party";
    // The tap on retry is what brings "gacha-animation" and "gacha-result" a second time in the
    // list below. A failing ASSERT leaves only this lambda; the ASSERT_NO_FATAL_FAILURE around the
    // walk then ends the test.
    if (draws.size() == 1) {
      ASSERT_TRUE(tapPicture("image/gacha/btn_retry.png"));
    }
  }));

  EXPECT_TRUE(inOrder(seen, {"overlay-1", "overlay-10", "practice", "practice-end", "story-1", "songs", "guests", "unit",
                             "live", "story-2", "result-score-tutorial-1", "result-gain-tutorial-2",
                             "result-love-tutorial-7", "story-3", "gacha-balloon-1", "gacha-balloon-2", "gacha",
                             "gacha-confirm", "gacha-animation", "gacha-result", "gacha-animation", "gacha-result",
                             "gacha-balloon-3"}))
      << ::testing::PrintToString(seen);
  // Both sizes are fatal checks because the lines below index the second entry.
  ASSERT_EQ(draws.size(), 2u);
  ASSERT_EQ(cardCounts.size(), 2u);
  // Had the first card stayed beside the second, the later count would be one higher.
  EXPECT_EQ(cardCounts[1], cardCounts[0]) << "the card drawn again is gone";
  EXPECT_EQ(leaderCard(), draws[1]);
  EXPECT_EQ(server->progressPosts("gacha_result").size(), 2u);
  EXPECT_EQ(user->jumpTargetId, 0) << "the draw's way back to its tab is not left for the next screen";
  EXPECT_TRUE(user->isTutorialEnd);
  EXPECT_TRUE(AppData::getBool("isTutorialEnd"));
  const FieldMap info = user->userInfo_get();
  EXPECT_FALSE(fieldOf(info, "USER_ID").asString().empty()) << "registered in the first story";
  EXPECT_EQ(fieldOf(info, "USER_NAME").asString(), kPlayerName);
  // Status 3 is a stage that has been read; the tutorial plays stages 1 to 3 of story 1.
  for (int stage = 1; stage <= 3; ++stage) EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(1, stage), "STATUS").asInt(), 3) << stage;
  EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u) << "no story or tutorial left under home";
  const std::vector<std::string> reported = analytics();
  EXPECT_TRUE(inOrder(reported, {"endTutorial/id_1", "endTutorial/id_1_2", "endTutorial/id_2", "endTutorial/id_3", "endTutorial/id_4",
                                 "endTutorial/id_5", "endTutorial/id_6", "endTutorial/id_7", "endTutorial/id_7_2",
                                 "endTutorial/id_7_1", "endTutorial/id_8", "endTutorial/id_9"}))
      << ::testing::PrintToString(reported);
  // The tutorial ends on the day's first home visit: one login day, one bonus.
  ASSERT_NO_FATAL_FAILURE(reachHomeNews());
  EXPECT_EQ(presents("LOGIN"), 1);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "LAST_LOGIN_DAY").asInt(), 1);
}

}  // namespace
