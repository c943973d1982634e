/*
 * Checks what a new database holds: its tables, the first rows of the main ones, and the marks
 * that record which creation steps and repairs are done. The tests call newDatabase themselves and
 * read back through the getters or plain SQL. The last one runs the base creation again on a
 * filled database.
 */
#include <set>

#include "UserFixture.h"
#include "core/AppData.h"

namespace {

class SchemaTest : public UserFixture {};

// The size becomes an int, so it compares with plain numbers without mixing signed and unsigned.
int count(const FieldMapList& rows) { return static_cast<int>(rows.size()); }

}  // namespace

TEST_F(SchemaTest, new_database_has_every_table_and_first_row) {
  newDatabase();
  std::set<std::string> tables;
  for (const FieldMap& row : sql("SELECT name FROM sqlite_master WHERE type='table'")) {
    tables.insert(fieldOf(row, "name").asString());
  }
  EXPECT_EQ(tables.size(), 54u);  // 53 of ours and SQLite's sequence table
  EXPECT_TRUE(tables.count("sqlite_sequence"));
  EXPECT_TRUE(tables.count("userScoutHistory"));

  const FieldMap info = user().userInfo_get();
  EXPECT_EQ(fieldOf(info, "ID").asString(), "x00001");
  EXPECT_EQ(fieldOf(info, "USER_NAME").asString(), "Player");
  EXPECT_EQ(fieldOf(info, "USER_COIN").asString(), "10000");
  EXPECT_EQ(fieldOf(info, "USER_CARD_MAX").asString(), "40");
  EXPECT_EQ(fieldOf(info, "USER_STAMINA").asString(), "10");
  EXPECT_EQ(fieldOf(info, "COMMENT").asString(), "よろしくお願いします");
  EXPECT_EQ(fieldOf(info, "LAST_LOGIN_TIME").asInt(), tokyoTime(2026, 12, 23, 4));

  const FieldMapList cards = user().userChara_get();
  ASSERT_EQ(count(cards), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(fieldOf(cards[i], "ID").asInt(), i + 1);
    // Card ids 1 to 8 are the user's own, while CHARA_ID runs from 9 to 16.
    EXPECT_EQ(fieldOf(cards[i], "CHARA_ID").asInt(), i + 9);
    EXPECT_EQ(fieldOf(cards[i], "MEMBER").asString(), "1");
  }
  EXPECT_EQ(count(user().userAlbum_get()), 8);

  const FieldMapList parties = user().userParty_get();
  ASSERT_EQ(count(parties), 8);
  const char* members[] = {"1", "2", "3", "6", "4", "7", "5", "8"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(fieldOf(parties[i], "PARTY_NAME").asString(), "チーム" + std::to_string(i + 1));
    EXPECT_EQ(fieldOf(parties[i], "PRIORITY").asString(), i == 0 ? "1" : "0");
    // Party n is checked at slot n alone: party 4 must have card 6 in its fourth slot.
    EXPECT_EQ(fieldOf(parties[i], "CHARA_ID_" + std::to_string(i + 1)).asString(), members[i]);
  }
  EXPECT_EQ(count(user().userMusic_get()), 6);
  EXPECT_EQ(count(sql("SELECT * FROM userMainStoryProgress")), 1);
  EXPECT_EQ(count(sql("SELECT * FROM userProgress")), 1);
  EXPECT_EQ(count(sql("SELECT * FROM userProfileData")), 1);
  EXPECT_EQ(count(sql("SELECT * FROM userMissionSubInfo")), 1);
  EXPECT_EQ(count(sql("SELECT * FROM userPersonalStoryProgress")), 8);
  EXPECT_EQ(fieldOf(user().userPlateItem_get(0), "ITEM_NUM").asString(), "1");
  EXPECT_FALSE(user().userLogData_get(1).empty());
  EXPECT_EQ(fieldOf(user().userLogData_get(5), "VALUE_1").asString(), "1");
}

TEST_F(SchemaTest, new_database_marks_every_step_and_repair) {
  newDatabase();
  // The step marks checked here start at 2, the repair marks at 1; the number printed on a failure
  // tells which one is not set.
  for (int step = 2; step <= 29; ++step) EXPECT_TRUE(AppData::getBool("isInitDataBase" + std::to_string(step))) << step;
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(AppData::getBool("isAdjustUserData" + std::to_string(n))) << n;
  EXPECT_TRUE(AppData::getBool("SAVED_MIGRATE_USER_MUSIC_IS_END"));
}

TEST_F(SchemaTest, base_creation_on_an_existing_database_writes_no_second_row) {
  newDatabase();
  // The answer is false when the tables are already there, and the counts below show that no first
  // row was added again.
  EXPECT_FALSE(user().sqliteCreateTable(static_cast<int>(kNow)));
  EXPECT_EQ(count(sql("SELECT * FROM userInfo")), 1);
  EXPECT_EQ(count(user().userChara_get()), 8);
}
