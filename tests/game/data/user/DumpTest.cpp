/*
 * Checks that the whole user database can be written out as JSON text and read back without loss.
 * Tests take a dump with sqliteGetAllData, change or damage either the data or the dump, call
 * sqliteRestoreAllData, and compare a new dump with the old one as text. A refused or interrupted
 * restore must leave that text unchanged. Further tests cover single-table inserts, the wipe, and
 * the hour from which the next backup is due.
 */
#include <chrono>
#include <nlohmann/json.hpp>

#include "UserFixture.h"
#include "support/KillMidway.h"
#include "core/AppData.h"
#include "engine/Clock.h"

namespace {

class DumpTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }

  // Fills fields with values that are easy to lose on the way through SQL and JSON: quotes, a
  // backslash, a percent sign, a newline, a comma and multi-byte text.
  void setTrickyTexts() {
    FieldMap info = user().userInfo_get();
    info["USER_NAME"] = "ゆい \"quoted\" \\ 100% (null)\n";
    info["COMMENT"] = "(null)";
    user().userInfo_update(info);
    // A real NULL next to the literal text "(null)" above: the two must not be confused in a dump
    // or a restore.
    exec("UPDATE userMusic SET OTHER = NULL WHERE MUSIC_ID = '2001'");
    user().userPresent_insert({{"EVENT", "CODE"}, {"EVENT_ID", "a,b"}, {"TITLE", "プレゼント"}, {"MESSAGE", "é~._-"},
                               {"ITEM_TYPE", "1"}, {"ITEM_ID", "7"}, {"ITEM_NUM", "2"}, {"STATUS", "0"},
                               {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
  }
};

// Kills a restore once it has begun writing. True when the kill interrupted it.
bool killedWhileRestoring(const std::string& dump, const std::string& journal) {
  return killedWhileWriting([&] { DataUser::getInstance()->sqliteRestoreAllData(dump); }, journal,
                            std::chrono::milliseconds(2));
}

}  // namespace

TEST_F(DumpTest, dump_has_the_agreed_shape) {
  const std::string dump = user().sqliteGetAllData();
  // With position 0 as the limit, rfind only matches at the start, so this tests the beginning of
  // the dump.
  EXPECT_EQ(dump.rfind(R"({"db":{"userAlbum2":[)", 0), 0u);
  EXPECT_NE(dump.find(R"("userInfo":[{"ID":"x00001","USER_ID":"","USER_DEVICE_ID":"","USER_NAME":"Player",)"),
            std::string::npos);
  // The ID is written as a bare number, CHARA_ID as quoted text.
  EXPECT_NE(dump.find(R"("userChara":[{"ID":1,"CHARA_ID":"9",)"), std::string::npos);
  EXPECT_EQ(dump.find("sqlite_sequence"), std::string::npos);
  // Spaces in values become %20 and the JSON has no padding, so no space may appear anywhere.
  EXPECT_EQ(dump.find(' '), std::string::npos);
  const std::string comment = nlohmann::json::parse(dump)["db"]["userInfo"][0]["COMMENT"];
  // Percent-encoding writes one % for each encoded byte, which makes three for a kana in UTF-8.
  EXPECT_EQ(std::count(comment.begin(), comment.end(), '%'), 30);
  EXPECT_EQ(DataUser::percentEnc("a \"b\"\n"), "a%20%22b%22%0A");
}

TEST_F(DumpTest, dump_then_restore_gives_back_exactly_the_same_values) {
  setTrickyTexts();
  const std::string dump = user().sqliteGetAllData();
  // Quotes, backslashes and newlines are percent-encoded before they reach the JSON, so it needs
  // no escapes.
  EXPECT_EQ(dump.find('\\'), std::string::npos);
  // Changes made after the dump, which the restore has to undo.
  user().addItemByType(0, 1, 5000);
  user().addItemByType(2, 13, 2);
  ASSERT_TRUE(user().sqliteRestoreAllData(dump));
  EXPECT_EQ(user().sqliteGetAllData(), dump);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_NAME").asString(), "ゆい \"quoted\" \\ 100% (null)\n");
  EXPECT_EQ(fieldOf(user().userInfo_get(), "COMMENT").asString(), "(null)");
  EXPECT_EQ(fieldOf(user().userPresent_get().front(), "MESSAGE").asString(), "é~._-");
  // Numbering goes on after the restored rows.
  user().addItemByType(2, 13, 1);
  // The next card follows the eight restored ones; cards added after the dump leave no gap in the
  // numbers.
  EXPECT_EQ(user().lastInsertId("userChara"), 9);
}

TEST_F(DumpTest, restore_is_all_or_nothing) {
  setTrickyTexts();
  const std::string before = user().sqliteGetAllData();
  nlohmann::json dump = nlohmann::json::parse(before);
  // Part of every broken dump built from this copy, so a half-written restore would show as a
  // changed name.
  dump["db"]["userInfo"][0]["USER_NAME"] = "changed";
  const std::vector<std::string> broken = {
      "not json",
      R"({"db":{}})",
      R"({"db":[]})",
      [&] {
        // Each case damages its own copy, so it holds a single fault and the faults do not add up.
        nlohmann::json bad = dump;
        bad["db"]["userItem"] = nlohmann::json::parse(R"([{"ITEM_ID":"1"},{"ITEM_ID":"1"}])");  // the key twice
        return bad.dump();
      }(),
      [&] {
        nlohmann::json bad = dump;
        bad["db"]["userPresent"].push_back("not a row");
        return bad.dump();
      }(),
      [&] {
        nlohmann::json bad = dump;
        // An object where the table's list of rows is expected.
        bad["db"]["userHakoniwaComment"] = nlohmann::json::parse(R"({"CHARA_ID":"1"})");
        return bad.dump();
      }(),
  };
  for (const std::string& text : broken) {
    EXPECT_FALSE(user().sqliteRestoreAllData(text)) << text.substr(0, 40);
    EXPECT_EQ(user().sqliteGetAllData(), before);
  }
}

TEST_F(DumpTest, restore_writes_only_our_tables_and_their_listed_columns) {
  nlohmann::json dump = nlohmann::json::parse(user().sqliteGetAllData());
  // Column and table names cannot be bound as SQL values, so names from the dump may only be used
  // if they are on the known list. Unknown ones are skipped and the restore still succeeds.
  dump["db"]["userInfo"][0]["X) VALUES(1); DROP TABLE userChara; --"] = "1";
  dump["db"]["userInfo WHERE 1; DROP TABLE userChara"] = nlohmann::json::array();
  dump["db"]["sqlite_master"] = nlohmann::json::parse(R"([{"type":"table","name":"evil"}])");
  dump["db"]["sqlite_sequence"] = nlohmann::json::parse(R"([{"name":"userChara","seq":500}])");
  ASSERT_TRUE(user().sqliteRestoreAllData(dump.dump()));
  EXPECT_EQ(user().userChara_get().size(), 8u);
  EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE name = 'evil'").size(), 0u);
  // The 500 in the dump is ignored; numbering follows the eight cards.
  EXPECT_EQ(user().lastInsertId("userChara"), 8);
  EXPECT_FALSE(user().sqliteInsertData("sqlite_master", "[]"));
  EXPECT_FALSE(user().sqliteInsertData("userItem; DROP TABLE userInfo", "[]"));
  EXPECT_TRUE(user().sqliteInsertData("userItem", R"([{"ITEM_ID":"5","ITEM_NUM":"3","UPDATE_DATE":"1"}])"));
  EXPECT_EQ(fieldOf(user().userItem_get(5), "ITEM_NUM").asString(), "3");
}

TEST_F(DumpTest, integer_keys_take_numbers_or_the_leading_digits_of_text) {
  ASSERT_TRUE(user().sqliteInsertData(
      "userAlbum", R"([{"CHARA_ID":5,"STATUS":"1"},{"CHARA_ID":"7","STATUS":"1"},{"STATUS":"1"}])"));
  const FieldMapList rows = sql("SELECT CHARA_ID FROM userAlbum ORDER BY CHARA_ID");
  ASSERT_EQ(rows.size(), 3u);
  // The row without CHARA_ID is stored with 0 and so sorts first, before 5 and 7.
  EXPECT_EQ(fieldOf(rows[0], "CHARA_ID").asString(), "0");
  EXPECT_EQ(fieldOf(rows[2], "CHARA_ID").asString(), "7");
}

TEST_F(DumpTest, wipe_empties_every_table_and_restarts_numbering) {
  user().sqliteDeleteAllData();
  EXPECT_TRUE(user().userChara_get().empty());
  EXPECT_TRUE(user().userParty_get().empty());
  user().addItemByType(2, 9, 1);
  // Without restarting the numbering this card would get 9, after the eight deleted ones.
  EXPECT_EQ(user().lastInsertId("userChara"), 1);
  // The rows are gone but the tables stay.
  EXPECT_EQ(sql("SELECT * FROM sqlite_master WHERE type='table'").size(), 54u);
}

TEST_F(DumpTest, a_restore_killed_midway_leaves_the_old_data) {
  nlohmann::json big = nlohmann::json::parse(user().sqliteGetAllData());
  nlohmann::json presents = nlohmann::json::array();
  const std::string message(100, 'm');
  // About 2 MB of message text, to keep the restore writing long enough for the kill to land
  // inside it.
  for (int i = 1; i <= 20000; ++i) {
    presents.push_back({{"ID", i}, {"EVENT", "DEBUG"}, {"EVENT_ID", std::to_string(i)}, {"TITLE", "%E3%81%82"},
                        {"MESSAGE", message}, {"ITEM_TYPE", "0"}, {"ITEM_ID", "1"}, {"ITEM_NUM", "1"}, {"STATUS", "0"},
                        {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
  }
  big["db"]["userPresent"] = std::move(presents);
  big["db"]["userInfo"][0]["USER_NAME"] = "new";
  const std::string bigDump = big.dump();
  FieldMap info = user().userInfo_get();
  info["USER_NAME"] = "old";
  user().userInfo_update(info);
  // Taken after the name was set to "old", so it differs from the big dump in both the name and
  // the presents.
  const std::string before = user().sqliteGetAllData();
  // With a rollback journal, SQLite keeps the old pages in this file next to the database until
  // the commit. If the writer dies first, the next access finds the file and rolls the half-done
  // write back.
  const std::string journal = user().getDatabasePath() + "-journal";

  // A busy machine may let the child finish before the kill lands; then put the old data
  // back and try again.
  bool interrupted = false;
  for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
    interrupted = killedWhileRestoring(bigDump, journal);
    if (!interrupted) {
      // A restore that finished has put in the new data, which would make the final comparison
      // fail.
      ASSERT_TRUE(user().sqliteRestoreAllData(before));
    }
  }
  ASSERT_TRUE(interrupted) << "the restore always finished before it could be interrupted";

  EXPECT_EQ(user().sqliteGetAllData(), before);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_NAME").asString(), "old");
  EXPECT_EQ(user().userPresent_get().size(), 0u);
}

TEST_F(DumpTest, a_backup_is_due_once_per_local_day_from_four) {
  // Nothing is due until saving to the server has been started; after that, the first backup is
  // due at once.
  EXPECT_FALSE(user().sendBackupCheck());
  AppData::setBool("isServerDataSavingStarted", true);
  EXPECT_TRUE(user().sendBackupCheck());
  struct Case {
    int64_t last, now;
    bool due;
  };
  // The day turns at 4:00, not at midnight. A backup at 3:30 still belongs to the day before, so
  // the next is due at 4:00 the same morning; one at 5:00 lasts until 4:00 the next day.
  for (const Case c : {Case{tokyoTime(2026, 12, 23, 3, 30), tokyoTime(2026, 12, 23, 3, 59), false},
                       Case{tokyoTime(2026, 12, 23, 3, 30), tokyoTime(2026, 12, 23, 4, 0), true},
                       Case{tokyoTime(2026, 12, 23, 5, 0), tokyoTime(2026, 12, 24, 3, 59), false},
                       Case{tokyoTime(2026, 12, 23, 5, 0), tokyoTime(2026, 12, 24, 4, 0), true}}) {
    AppData::setInt("lastBackupSendTime", static_cast<int>(c.last));
    engine::Clock::fix(static_cast<double>(c.now));
    EXPECT_EQ(user().sendBackupCheck(), c.due);
  }
}
