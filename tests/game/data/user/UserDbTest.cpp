#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "UserFixture.h"
#include "data/user/UserDb.h"

namespace {

class UserDbTest : public UserFixture {
 protected:
  // What a connection of another program finds in the file now, and whether it may write.
  struct Outside {
    int items = -1;
    bool canWrite = false;
  };
  Outside lookFromOutside() const {
    Outside seen;
    sqlite3* db = nullptr;
    if (sqlite3_open(user().getDatabasePath().c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM userItem", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW) {
        seen.items = sqlite3_column_int(stmt, 0);
      }
      sqlite3_finalize(stmt);
      seen.canWrite = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return seen;
  }
};

}  // namespace

// The game keeps its connection open, yet each operation is in the file when it returns and
// holds no lock after it, as if it had closed its own connection.
TEST_F(UserDbTest, each_operation_is_in_the_file_and_locks_nothing_once_it_returns) {
  newDatabase();
  user().addSubItem(7, 5);
  EXPECT_EQ(lookFromOutside().items, 1);
  EXPECT_TRUE(lookFromOutside().canWrite);
  user().addSubItem(8, 1);
  EXPECT_EQ(user().userItem_get().size(), 2u);
  EXPECT_EQ(lookFromOutside().items, 2);
  EXPECT_TRUE(lookFromOutside().canWrite);
}

// A removed or replaced file is opened afresh: nothing lands in the file that went.
TEST_F(UserDbTest, a_removed_or_replaced_file_is_opened_again) {
  newDatabase();
  user().addSubItem(7, 5);
  ASSERT_EQ(user().deleteSqliteFile(), 0);
  newDatabase();
  EXPECT_TRUE(user().userItem_get().empty());
  user().addSubItem(9, 1);
  EXPECT_EQ(lookFromOutside().items, 1);

  const std::string path = user().getDatabasePath();
  std::filesystem::copy_file(path, path + ".copy");
  user().addSubItem(10, 1);
  std::filesystem::rename(path + ".copy", path);
  EXPECT_EQ(user().userItem_get().size(), 1u);
  user().addSubItem(11, 1);
  EXPECT_EQ(lookFromOutside().items, 2);
}

// A transaction an operation leaves open goes with it, and only its own: an operation in
// the middle of another's transaction leaves that one open.
TEST_F(UserDbTest, an_operation_left_in_its_transaction_keeps_nothing_and_leaves_others_alone) {
  newDatabase();
  {
    userdb::Connection abandoned;
    ASSERT_TRUE(abandoned.begin());
    ASSERT_TRUE(abandoned.exec("INSERT INTO userItem(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)", {"2", "1", "0"}));
  }
  EXPECT_EQ(lookFromOutside().items, 0);
  EXPECT_TRUE(lookFromOutside().canWrite);

  userdb::Connection outer;
  ASSERT_TRUE(outer.begin());
  ASSERT_TRUE(outer.exec("INSERT INTO userItem(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)", {"3", "1", "0"}));
  user().userItem_get();
  ASSERT_TRUE(outer.commit());
  EXPECT_EQ(lookFromOutside().items, 1);
}

namespace {

// A read transaction of another program on the store, holding its shared lock until it ends.
class OutsideReader {
 public:
  explicit OutsideReader(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM userItem", -1, &stmt_, nullptr);
    sqlite3_step(stmt_);
  }
  ~OutsideReader() { end(); }
  void end() {
    if (!db_) return;
    sqlite3_finalize(stmt_);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kLost = "test: the session was lost";

void addItemsInBackground(DataUser& user, std::initializer_list<int> items) {
  userdb::Session session(user.getDatabasePath());
  ASSERT_TRUE(session.isOpen());
  for (const int item : items) user.addSubItem(item, 1);
  session.commitInBackground(kLost);
}

}  // namespace

// The commit waits for a reader's lock while its caller goes on; the next operation waits for
// the commit and reads all of it, and nothing stays locked.
TEST_F(UserDbTest, a_session_committed_in_the_background_is_kept_whole_while_its_caller_goes_on) {
  newDatabase();
  OutsideReader reader(user().getDatabasePath());
  addItemsInBackground(user(), {7, 8});
  reader.end();
  EXPECT_EQ(user().userItem_get().size(), 2u);
  EXPECT_EQ(lookFromOutside().items, 2);
  EXPECT_TRUE(lookFromOutside().canWrite);
  EXPECT_EQ(std::count(logLines().begin(), logLines().end(), kLost), 0);
}

// Setting the file aside waits for the commit on its way: the file and its journal are not
// parted while it writes, so the file set aside holds the whole commit.
TEST_F(UserDbTest, a_file_set_aside_during_a_background_commit_keeps_the_commit) {
  newDatabase();
  OutsideReader reader(user().getDatabasePath());
  addItemsInBackground(user(), {7, 8});
  std::thread ending([&reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    reader.end();
  });
  const std::string kept = dir() + user().keepBrokenSqliteFile();
  ending.join();
  EXPECT_FALSE(std::filesystem::exists(kept + "-journal"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kept.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM userItem", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// A commit that fails keeps none of the session, says so, and leaves the file to the next
// operation with nothing open.
TEST_F(UserDbTest, a_background_commit_that_fails_keeps_nothing_and_says_so) {
  newDatabase();
  exec("CREATE TABLE parent(ID INTEGER PRIMARY KEY)");
  exec("CREATE TABLE child(PARENT_ID INTEGER REFERENCES parent(ID) DEFERRABLE INITIALLY DEFERRED)");
  ASSERT_TRUE(userdb::Connection().exec("PRAGMA foreign_keys = ON"));
  {
    userdb::Session session(user().getDatabasePath());
    user().addSubItem(7, 1);
    // Checked only by the commit, which it fails.
    ASSERT_TRUE(userdb::Connection().exec("INSERT INTO child VALUES(1)"));
    session.commitInBackground(kLost);
  }
  userdb::waitForCommits();
  EXPECT_EQ(std::count(logLines().begin(), logLines().end(), kLost), 1);
  EXPECT_TRUE(user().userItem_get().empty());
  user().addSubItem(8, 1);
  EXPECT_EQ(lookFromOutside().items, 1);
  EXPECT_TRUE(lookFromOutside().canWrite);
}

// A session opened inside another is a part of it: kept only with the outer one, gone
// without its own commit, and a statement of it that failed fails the whole.
TEST_F(UserDbTest, a_session_inside_another_is_a_part_of_it) {
  newDatabase();
  const std::string path = user().getDatabasePath();
  {
    userdb::Session outer(path);
    user().addSubItem(2, 1);
    {
      userdb::Session part(path);
      ASSERT_TRUE(part.isOpen());
      user().addSubItem(3, 1);
      EXPECT_TRUE(part.commit());
    }
    {
      userdb::Session dropped(path);
      user().addSubItem(4, 1);
    }
    EXPECT_EQ(lookFromOutside().items, 0) << "nothing before the outer commit";
    EXPECT_EQ(outer.failedStatements(), 0);
    ASSERT_TRUE(outer.commit());
  }
  EXPECT_EQ(lookFromOutside().items, 2);
  EXPECT_TRUE(user().userItem_get(4).empty());

  userdb::Session outer(path);
  {
    userdb::Session part(path);
    EXPECT_FALSE(userdb::Connection().exec("INSERT INTO noSuchTable VALUES(1)"));
    EXPECT_EQ(part.failedStatements(), 1);
  }
  EXPECT_EQ(outer.failedStatements(), 1);
}
