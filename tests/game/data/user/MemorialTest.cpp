/*
 * Checks how memorial stories open from the state of the player's album, how often one can be
 * bought, and how the story list is put together. The fixture primes a master table in which each
 * story belongs to one card, and the helpers write album and story rows directly.
 * checkAndUpdateUserMemorialStoryStatus() then turns album states into story states, which
 * states() reads back as a normal and evolved pair. The last test runs that update on a second
 * thread while the main thread uses the same data.
 */
#include <thread>

#include "UserFixture.h"
#include "engine/Clock.h"

namespace {

class MemorialTest : public UserFixture {
 protected:
  void SetUp() override {
    newDatabase();
    std::string rows = "[";
    for (int id = 1; id <= kStories; ++id) {
      for (int sub = 1; sub <= 2; ++sub) {
        // Each story gets two rows that differ in SUB_ID, so the tests also show that stories are
        // not counted twice: 80 master rows give 40 stories.
        rows += (rows.size() > 1 ? "," : "") + std::string("{\"ID\":") + std::to_string(id) +
                ",\"SUB_ID\":" + std::to_string(sub) + ",\"CARD_ID\":" + std::to_string(cardOf(id)) + "}";
      }
    }
    prime("master_card_story.json", rows + "]");
  }
  static void ownCard(int charaId, int albumStatus) {
    user().userAlbum_update({{"CHARA_ID", charaId}, {"STATUS", albumStatus}, {"STATUS_EVO_LV_MAX", 0},
                             {"STATUS_EVO_LOVE_MAX", 0}});
  }
  static std::pair<int, int> states(int storyId) {
    const FieldMap row = user().userMemorialStory_get(storyId, cardOf(storyId));
    return {fieldOf(row, "NORMAL_STATUS").asInt(), fieldOf(row, "EVOLVED_STATUS").asInt()};
  }
  // Starts from the row as it is read, so the fields other than the two states are written back
  // unchanged.
  static void setStates(int storyId, int normal, int evolved) {
    FieldMap row = user().userMemorialStory_get(storyId, cardOf(storyId));
    row["NORMAL_STATUS"] = normal;
    row["EVOLVED_STATUS"] = evolved;
    user().userMemorialStory_update(row);
  }
  static constexpr int kStories = 40;
  // Cards far from the ones a new player owns.
  static int cardOf(int storyId) { return 1000 + storyId; }
};

}  // namespace

TEST_F(MemorialTest, the_album_opens_chapters_and_never_lowers_them) {
  ownCard(cardOf(2), 0);
  ownCard(cardOf(3), 1);
  ownCard(cardOf(4), 1);
  setStates(4, 2, 10);
  // 0 stands for all cards, while a card id limits the update to that card's story. Album STATUS 0
  // opens the normal chapter, STATUS 1 the evolved one as well, and story 4 keeps its higher
  // states.
  user().checkAndUpdateUserMemorialStoryStatus(0);
  EXPECT_EQ(states(1), std::make_pair(0, 0));  // never owned, but its row now exists
  EXPECT_EQ(states(2), std::make_pair(1, 0));
  EXPECT_EQ(states(3), std::make_pair(1, 1));
  EXPECT_EQ(states(4), std::make_pair(2, 10));
  EXPECT_EQ(sql("SELECT * FROM userMemorialStory").size(), static_cast<size_t>(kStories));

  ownCard(cardOf(2), 1);
  user().checkAndUpdateUserMemorialStoryStatus(cardOf(3));  // another card: story 2 stays
  EXPECT_EQ(states(2), std::make_pair(1, 0));
  user().checkAndUpdateUserMemorialStoryStatus(cardOf(2));
  EXPECT_EQ(states(2), std::make_pair(1, 1));
}

TEST_F(MemorialTest, one_purchase_per_local_calendar_month) {
  EXPECT_TRUE(user().canBuyMemorialStory());
  EXPECT_EQ(fieldOf(user().userLogData_get(4), "VALUE_1").asInt(), 0);
  user().setMemorialStoryBuy();
  EXPECT_FALSE(user().canBuyMemorialStory());
  engine::Clock::fix(static_cast<double>(tokyoTime(2026, 12, 31, 23, 59)));
  EXPECT_FALSE(user().canBuyMemorialStory());
  // One minute later the purchase is allowed again, because the calendar month decides and not the
  // time elapsed.
  engine::Clock::fix(static_cast<double>(tokyoTime(2027, 1, 1)));
  EXPECT_TRUE(user().canBuyMemorialStory());
  // A clock set back before the purchase does not allow another.
  engine::Clock::fix(static_cast<double>(tokyoTime(2026, 11, 30)));
  EXPECT_FALSE(user().canBuyMemorialStory());
}

TEST_F(MemorialTest, the_list_holds_every_story_and_states_only_where_the_player_has_a_row) {
  setStates(2, 1, 10);
  user().setMemorialStoryData();
  ASSERT_EQ(user().memorialStoryList.size(), static_cast<size_t>(kStories));
  // Without a player row the state field is absent from the entry, not 0.
  EXPECT_EQ(user().memorialStoryList[0].count("NORMAL_STATUS"), 0u);
  EXPECT_EQ(fieldOf(user().memorialStoryList[1], "EVOLVED_STATUS"), Variant(10));

  EXPECT_TRUE(user().getMemorialStoryDataWithCardId(cardOf(3)).empty());
  const FieldMap card = user().getMemorialStoryDataWithCardId(cardOf(2));
  EXPECT_EQ(fieldOf(card, "ID").asInt(), 2);
  EXPECT_EQ(fieldOf(card, "NORMAL_STATUS"), Variant(1));
}

TEST_F(MemorialTest, the_album_update_on_a_worker_loses_no_write_beside_main_thread_work) {
  for (int id = 1; id <= kStories; ++id) ownCard(cardOf(id), 1);
  std::thread worker([] { DataUser::getInstance()->checkAndUpdateUserMemorialStoryStatus(0); });
  // What the main thread may still do while the loading indicator is up.
  for (int i = 0; i < 50; ++i) {
    user().userMemorialStory_get();
    user().canBuyMemorialStory();
  }
  // The join must come before the checks: states() could otherwise read stories the worker has not
  // reached, and destroying a thread that is still joinable ends the process.
  worker.join();
  for (int id = 1; id <= kStories; ++id) EXPECT_EQ(states(id), std::make_pair(1, 1)) << "story " << id;
}
