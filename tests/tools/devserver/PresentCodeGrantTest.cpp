// A present code's grant on the server's real SQLite file, with one of its two writes refused
// by a trigger as a full disk would refuse it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "server/PlayerRecords.h"
#include "support/TempDir.h"

namespace {

using devserver::PlayerRecords;

constexpr long long kNow = 1900000000;

void run(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

}  // namespace

// Whichever write fails, nothing is granted and nothing is refused: the retry gets the
// present, once, and a retry of that grant's lost answer is answered the same grant.
TEST(PresentCodeGrant, a_failed_write_neither_grants_nor_uses_the_code) {
  for (const char* table : {"code_grants", "code_grant_times"}) {
    SCOPED_TRACE(table);
    TempDir dir;
    const std::string path = dir.path() + "server.sqlite";
    PlayerRecords records(path);
    ASSERT_TRUE(records.isOpen());
    records.addPresentCode({{"code", "GIFT"}, {"itemtype", "0"}, {"itemid", "2"}, {"itemnum", "50"}});
    run(path, std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + table + " BEGIN SELECT RAISE(ABORT, 'full'); END;");
    PlayerRecords::Row present;

    EXPECT_EQ(records.grantPresentCode("u1", "GIFT", kNow, &present), PlayerRecords::CodeResult::Failed);
    run(path, "DROP TRIGGER refuse;");
    EXPECT_EQ(records.grantPresentCode("u1", "GIFT", kNow + 1, &present), PlayerRecords::CodeResult::Granted);
    EXPECT_EQ(present["itemnum"], "50");
    EXPECT_EQ(records.grantPresentCode("u1", "GIFT", kNow + 2, &present), PlayerRecords::CodeResult::Granted);
    EXPECT_EQ(records.grantPresentCode("u1", "GIFT", kNow + 2 + PlayerRecords::kCodeRetrySeconds, &present),
              PlayerRecords::CodeResult::Used);
  }
}
