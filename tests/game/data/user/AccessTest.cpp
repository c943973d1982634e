/*
 * Drives the user database through the fixture's user() object and, where two users of one file
 * must meet, through userdb connections on the same path. The tests fix when the file appears and
 * goes, when it counts as readable, what an absent row reads as, and what a transaction or session
 * lets others see. Most of them call newDatabase() first. Only then are there eight cards, no
 * items and no presents, the counts that later checks rely on.
 */
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>

#include "UserFixture.h"
#include "data/user/UserDb.h"
#include "support/Files.h"

namespace {

class AccessTest : public UserFixture {};

}  // namespace

TEST_F(AccessTest, any_operation_creates_the_file_and_delete_reports_what_it_did) {
  // Deleting answers -1 when there is no file and 0 when one was removed. The read in between is
  // enough to create the file.
  EXPECT_EQ(user().deleteSqliteFile(), -1);
  user().userItem_get();
  EXPECT_TRUE(user().sqliteExists());
  EXPECT_EQ(user().deleteSqliteFile(), 0);
  EXPECT_EQ(user().deleteSqliteFile(), -1);
  EXPECT_FALSE(user().sqliteExists());
}

// Random bytes, a cut file and another program's database are no store of this game; no file
// and an empty one are a store not begun. An unreadable one is moved aside whole, never
// deleted, also by the title flow's rebuild.
TEST_F(AccessTest, a_file_that_is_not_this_games_database_is_unreadable_and_kept_aside_whole) {
  const std::string file = user().getDatabasePath();
  EXPECT_TRUE(user().sqliteIsReadable()) << "no file";
  // Opening the stream and closing it unwritten leaves a file of zero length.
  std::ofstream(file).close();
  EXPECT_TRUE(user().sqliteIsReadable()) << "an empty file";
  newDatabase();
  EXPECT_TRUE(user().sqliteIsReadable());

  for (const Spoiling how : {Spoiling::randomBytes, Spoiling::cutInHalf, Spoiling::anotherProgramsDatabase}) {
    SCOPED_TRACE(nameOf(how));
    newDatabase();
    spoilFile(file, how);
    // The bytes are read before the move, so the kept file can be compared with them whole.
    const std::string spoiled = readAll(file);
    EXPECT_FALSE(user().sqliteIsReadable());
    const std::string kept = user().keepBrokenSqliteFile();
    EXPECT_TRUE(kept.starts_with("vivluneDb.broken-")) << kept;
    EXPECT_EQ(readAll(dir() + kept), spoiled);
    EXPECT_FALSE(user().sqliteExists());
    // Without this removal the count of kept files below would include this round's file.
    std::filesystem::remove(dir() + kept);
  }

  newDatabase();
  spoilFile(file, Spoiling::randomBytes);
  const std::string spoiled = readAll(file);
  // Nothing calls keepBrokenSqliteFile() here: the rebuild itself has to move the spoiled file
  // aside.
  newDatabase();
  EXPECT_TRUE(user().sqliteIsReadable());
  const std::vector<std::string> kept = keptBroken(file);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readAll(kept[0]), spoiled);
}

TEST_F(AccessTest, column_utilities_name_only_our_tables) {
  newDatabase();
  EXPECT_TRUE(user().isColmunExists("userChara", "LEVEL_EXP"));
  EXPECT_FALSE(user().isColmunExists("userChara", "level_exp"));
  EXPECT_FALSE(user().isColmunExists("noSuchTable", "ID"));
  // The column exists already, so the call is refused and the value stays "0", not "9".
  EXPECT_FALSE(user().alterTable("userChara", "LEVEL_EXP", "LEVEL", "9"));
  EXPECT_EQ(fieldOf(user().userChara_get(1), "LEVEL_EXP").asString(), "0");
  EXPECT_EQ(user().lastInsertId("userChara"), 8);
  EXPECT_EQ(user().lastInsertId("userPresent"), 0);
  // Text that is more than a table name gives 0 here, and in deleteTable below it leaves all eight
  // cards.
  EXPECT_EQ(user().lastInsertId("userChara; DROP TABLE userInfo"), 0);
  user().deleteTable("userInfo WHERE 1; DROP TABLE userChara");
  EXPECT_EQ(user().userChara_get().size(), 8u);
}

// A caller must test for absence by reader: the card's fields read as "(null)" or 0, the item map
// is empty, and the story status is a single field of -1.
TEST_F(AccessTest, missing_rows_read_as_null_text_or_empty_by_reader_shape) {
  newDatabase();
  const FieldMap card = user().userChara_get(99);
  EXPECT_EQ(fieldOf(card, "CHARA_ID").asString(), "(null)");
  EXPECT_EQ(fieldOf(card, "CHARA_ID").asInt(), 0);
  EXPECT_EQ(fieldOf(card, "TOTAL").asInt(), 0);
  EXPECT_TRUE(user().userItem_get(12345).empty());
  const FieldMap status = user().userMainStoryStatus_get(9, 9);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(fieldOf(status, "STATUS").asInt(), -1);
}

TEST_F(AccessTest, text_is_stored_exactly_as_given) {
  newDatabase();
  FieldMap info = user().userInfo_get();
  // Quotes, a line break and a statement end would break or alter the SQL if the name were pasted
  // into it.
  const std::string name = "O'Brien, \"ゆい\"\n); DROP TABLE userInfo; --";
  info["USER_NAME"] = name;
  user().userInfo_update(info);
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_NAME").asString(), name);
}

TEST_F(AccessTest, a_write_waits_for_the_other_threads_transaction) {
  newDatabase();
  userdb::Connection other(user().getDatabasePath());
  ASSERT_TRUE(other.begin());
  ASSERT_TRUE(other.exec("UPDATE userInfo SET USER_NAME = ?", {"worker"}));
  // The open UPDATE holds the write lock until this commit, so addSubItem below has to wait about
  // 300 ms instead of failing.
  std::thread worker([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  user().addSubItem(7, 5);
  worker.join();
  EXPECT_EQ(fieldOf(user().userItem_get(7), "ITEM_NUM").asString(), "5");
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_NAME").asString(), "worker");
}

TEST_F(AccessTest, a_session_keeps_its_operations_only_when_committed_and_each_begun_one_whole) {
  newDatabase();
  const auto items = [this] { return sql("SELECT ITEM_ID FROM userItem ORDER BY ITEM_ID").size(); };
  const auto runInSession = [this](bool commit) {
    userdb::Session session(user().getDatabasePath());
    ASSERT_TRUE(session.isOpen());
    user().addSubItem(1, 1);
    {
      // A transaction begun inside the session is a savepoint: rolled back on its own.
      userdb::Connection step;
      ASSERT_TRUE(step.begin());
      ASSERT_TRUE(step.exec("INSERT INTO userItem(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)", {"2", "1", "0"}));
      step.rollback();
    }
    {
      userdb::Connection step;
      ASSERT_TRUE(step.begin());
      ASSERT_TRUE(step.exec("INSERT INTO userItem(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)", {"3", "1", "0"}));
      ASSERT_TRUE(step.commit());
    }
    // Operations on this thread read what the session wrote; another thread sees none of it.
    EXPECT_EQ(user().userItem_get().size(), 2u);
    // No query here gives 99, so a 0 afterwards must come from the other thread.
    size_t seenElsewhere = 99;
    std::thread([&] {
      userdb::Connection other(user().getDatabasePath());
      seenElsewhere = other.query("SELECT ITEM_ID FROM userItem").size();
    }).join();
    EXPECT_EQ(seenElsewhere, 0u);
    if (commit) {
      EXPECT_TRUE(session.commit());
    }
  };
  // The uncommitted run goes first: had it left rows, the counts of the second run would show
  // them.
  runInSession(false);
  EXPECT_EQ(items(), 0u);
  runInSession(true);
  EXPECT_EQ(items(), 2u);
  EXPECT_TRUE(user().userItem_get(2).empty());
}
