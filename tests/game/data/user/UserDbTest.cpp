#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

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
