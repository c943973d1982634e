/*
 * Tests how prepareDatabase() brings a player database up to date through numbered steps 2 to 29.
 * Each finished step is marked by an AppData flag, isInitDataBase plus its number, and the numbers
 * of failed steps are returned. One test upgrades a hand-built old database, and others start from
 * a new one and clear a flag, remove something a step needs, or run the steps again.
 * sqliteGetAllData() serves as a snapshot to show that player data did not change. The last test
 * covers checkCardData1(), a separate repair of card rows.
 */
#include "UserFixture.h"
#include "core/AppData.h"
#include "data/user/UserSchema.h"

namespace {

class MigrationTest : public UserFixture {
 protected:
  // A database as the oldest versions left it: base tables without the later columns.
  void oldDatabase() {
    exec("CREATE TABLE userInfo(ID TEXT primary key,USER_ID TEXT,USER_DEVICE_ID TEXT,USER_NAME TEXT,USER_RANK TEXT,"
         "USER_RANK_EXP TEXT,USER_STAMINA TEXT,USER_COIN TEXT,USER_FREE_CANDY TEXT,USER_CANDY TEXT,USER_TICKET TEXT,"
         "USER_TICKET_USE_COUNT TEXT,USER_FRIEND_POINT TEXT,USER_STORY_POINT TEXT,USER_CARD_MAX TEXT,"
         "USER_FRIEND_MAX TEXT,SYSTEM_FIRST_TIME TEXT,SYSTEM_ACCESS_TIME TEXT,SYSTEM_STAMINA_UP_TIME TEXT,"
         "LAST_LOGIN_TIME TEXT,LAST_LOGIN_DAY TEXT,LOGIN_CONTINUE_COUNT TEXT)");
    // USER_COIN 777 and LOGIN_CONTINUE_COUNT 6 matter later: the old table has no maximum columns,
    // and the upgrade fills them from these values.
    exec("INSERT INTO userInfo VALUES('x00001','u1','','Old','3','5','9','777','1','2','0','0','10','20','40','5',"
         "'1','1','1','1','12','6')");
    exec("CREATE TABLE userChara(ID integer primary key autoincrement,CHARA_ID TEXT,STATUS TEXT,AWAKE_STATUS TEXT,"
         "LEVEL TEXT,LEVEL_EXP TEXT,LIFE TEXT,VOCAL TEXT,PERFORM TEXT,VISUAL TEXT,LOVE TEXT,LOVE_EXP TEXT,LUCK TEXT,"
         "SKILL_LEVEL TEXT,FAVORITE TEXT,MEMBER TEXT,GIRL_NO TEXT,TYPE TEXT,RARE TEXT,LEVEL_MAX TEXT,"
         "EVO_LEVEL_MAX TEXT,SINMITSU_MAX TEXT,EVO_SINMITSU_MAX TEXT,EVO_ITEM TEXT,SYSTEM_FIRST_TIME TEXT,"
         "SYSTEM_ACCESS_TIME TEXT)");
    exec("INSERT INTO userChara(CHARA_ID,STATUS,LEVEL,LEVEL_EXP,VOCAL,PERFORM,VISUAL,LOVE,EVO_LEVEL_MAX,"
         "EVO_SINMITSU_MAX,GIRL_NO,RARE,SYSTEM_FIRST_TIME) VALUES('2','1','60','0','1','1','1','0','50','20','2','2',"
         "'1')");
    exec("CREATE TABLE userMusic(MUSIC_ID TEXT,DIFFICULTY TEXT,PLAY_COUNT TEXT,HIGH_SCORE TEXT,MAX_COMBO TEXT,"
         "CELAR_COUNT TEXT,MISSION_CLEAR TEXT,OTHER TEXT)");
    exec("INSERT INTO userMusic VALUES('1','1','4','900','50','2','0','0')");
    // The two score columns are spelled with a full-width underscore, which is why they are
    // quoted. The upgraded backup table uses the plain one, so a copy that relied on equal column
    // names would lose 33 and 44.
    exec("CREATE TABLE userMainStoryProgress(ID TEXT primary key,CURRENT_ID TEXT,CURRENT_STORY TEXT,"
         "CURRENT_STAGE TEXT,IS_CLEAR TEXT,USER_OPEN_EXP TEXT,USER_OPEN_DISC_NUM TEXT,\"USER_BATTLE＿SCORE\" TEXT,"
         "GAIN_OPEN_EXP TEXT,GAIN_OPEN_DISC_NUM TEXT,\"GAIN_BATTLE＿SCORE\" TEXT)");
    exec("INSERT INTO userMainStoryProgress VALUES('x00001','12','7','2','0','5','1','33','0','0','44')");
    exec("CREATE TABLE userAlbum(CHARA_ID integer primary key,STATUS TEXT)");
    exec("INSERT INTO userAlbum VALUES(2,'1')");
    // The remaining base tables are created from the schema definitions and stay empty.
    for (const char* name : {"userMainStoryStatus", "userPersonalStoryProgress", "userPersonalStoryStatus",
                             "userProgress", "userItem", "userParty", "userFriend", "userPresent", "userPurchase"}) {
      exec(userschema::createSql(*userschema::find(name), false));
    }
  }
};

}  // namespace

TEST_F(MigrationTest, an_old_database_is_brought_forward_step_by_step) {
  oldDatabase();
  user().isTutorialEnd = true;
  EXPECT_TRUE(user().prepareDatabase(false).empty());
  // The flags are checked one by one, so a step that was skipped without being reported as failed
  // would show here.
  for (int step = 2; step <= 29; ++step) EXPECT_TRUE(AppData::getBool("isInitDataBase" + std::to_string(step))) << step;
  EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE name = 'userScoutHistory'").size(), 1u);

  const FieldMap info = user().userInfo_get();
  EXPECT_EQ(fieldOf(info, "USER_NAME").asString(), "Old");
  EXPECT_EQ(fieldOf(info, "USER_COIN_MAX").asString(), "777");
  EXPECT_EQ(fieldOf(info, "LOGIN_CONTINUE_COUNT_MAX").asString(), "6");
  EXPECT_EQ(fieldOf(info, "COMMENT").asString(), "よろしくお願いします");

  const FieldMap card = user().userChara_get(1);
  EXPECT_EQ(fieldOf(card, "SYSTEM_STATUS").asString(), "0");
  EXPECT_EQ(fieldOf(card, "LEVEL_LIMIT_BREAK").asString(), "0");
  // The old album had no such column. The card it belongs to stands at LEVEL 60 with an
  // EVO_LEVEL_MAX of 50.
  EXPECT_EQ(fieldOf(user().userAlbum_get(2), "STATUS_EVO_LV_MAX").asString(), "1");
  EXPECT_EQ(fieldOf(user().userMusic_get(1, 1), "HIGH_SCORE").asString(), "900");

  const FieldMap bak = user().userMainStoryProgressBak_get();
  EXPECT_EQ(fieldOf(bak, "USER_BATTLE_SCORE").asString(), "33");
  EXPECT_EQ(fieldOf(bak, "GAIN_BATTLE_SCORE").asString(), "44");
  // The old progress moves to the backup table, while the live row no longer holds the old
  // CURRENT_STORY of 7.
  EXPECT_EQ(fieldOf(user().userMainStoryProgress_get(), "CURRENT_STORY").asString(), "4");
  EXPECT_TRUE(sql("SELECT name FROM sqlite_master WHERE name = 'userMainStoryProgressOld'").empty());
  user().isTutorialEnd = false;
}

TEST_F(MigrationTest, a_failed_step_is_reported_and_runs_again_next_start) {
  newDatabase();
  exec("DROP TABLE userTeamScoreEventHistory");
  // Clearing the flag makes step 25 due again, and without its table it cannot succeed. The flag
  // must then stay false, or the next start would not try the step again.
  AppData::setBool("isInitDataBase25", false);
  const std::string before = user().sqliteGetAllData();
  EXPECT_EQ(user().prepareDatabase(false), std::vector<int>{25});
  EXPECT_FALSE(AppData::getBool("isInitDataBase25"));
  EXPECT_EQ(user().sqliteGetAllData(), before);

  // With the table back, the same call completes the step and sets its flag.
  exec(userschema::createSql(*userschema::find("userTeamScoreEventHistory")));
  EXPECT_TRUE(user().prepareDatabase(false).empty());
  EXPECT_TRUE(AppData::getBool("isInitDataBase25"));
}

TEST_F(MigrationTest, a_step_that_fails_halfway_leaves_its_tables_as_they_were) {
  newDatabase();
  // Step 13 needs the progress row, so an empty table makes it fail.
  exec("DELETE FROM userMainStoryProgress");
  AppData::setBool("isInitDataBase13", false);
  EXPECT_EQ(user().prepareDatabase(false), std::vector<int>{13});
  // The two names are the live table and its backup. A third, userMainStoryProgressOld, would mean
  // that the failed step had left its intermediate table behind.
  EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE name LIKE 'userMainStoryProgress%'").size(), 2u);
  EXPECT_TRUE(sql("SELECT name FROM sqlite_master WHERE name = 'userMainStoryProgressOld'").empty());
}

TEST_F(MigrationTest, steps_run_again_touch_no_player_data) {
  newDatabase();
  FieldMap profile = user().userProfileData_get();
  // The changed profile card and the SYSTEM_STATUS of 1 below are values that a step would
  // overwrite if it filled in its defaults again.
  profile["PROFILE_CHARA_ID"] = "12";
  user().userProfileData_update(profile);
  FieldMap card = user().userChara_get(2);
  card.erase("TOTAL");
  card["SYSTEM_STATUS"] = "1";
  user().userChara_update(card, false);
  const std::string before = user().sqliteGetAllData();
  for (int step = 2; step <= 29; ++step) {
    // Step 13 is left out because it works on the story progress itself, as the test above shows.
    if (step != 13) {
      EXPECT_TRUE(user().runSchemaStep(step, static_cast<int>(kNow))) << step;
    }
  }
  EXPECT_EQ(user().sqliteGetAllData(), before);
}

TEST_F(MigrationTest, first_card_repair_removes_cards_of_the_faulty_window_in_japan_only) {
  for (const char* zone : {"UTC", "+0900"}) {
    newDatabase();
    // Puts card 1 inside the repaired time window. The moment is the same in both rounds, so the
    // time zone setting alone decides whether the card is removed.
    exec("UPDATE userChara SET SYSTEM_FIRST_TIME = '" + std::to_string(tokyoTime(2016, 9, 25, 19, 0)) + "' WHERE ID = 1");
    FieldMap spare = user().userChara_get(8);
    // A copy of card 8 under the new ID 9 gives the repair a card to put in the party slot that
    // card 1 leaves.
    spare["ID"] = "9";
    user().userChara_update(spare, false);
    AppData::setString("timeZone", zone);
    AppData::setInt("savedChechedIndex1", 0);
    EXPECT_TRUE(user().checkCardData1());
    const bool japan = std::string(zone) == "+0900";
    EXPECT_EQ(AppData::getInt("SAVED_1_2_4_ISSUE_CARD_COUNT"), japan ? 1 : 0);
    // Nine cards less card 1 leaves eight in the Japanese zone. The party refers to cards by row
    // ID, so its first slot changes from 1 to 9.
    EXPECT_EQ(user().userChara_get().size(), japan ? 8u : 9u);
    EXPECT_EQ(fieldOf(user().userParty_get(1), "CHARA_ID_1").asString(), japan ? "9" : "1");
    // The index ends at the highest card ID in both zones, whether or not a card was removed.
    EXPECT_EQ(AppData::getInt("savedChechedIndex1"), 9);
  }
}
