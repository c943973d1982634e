// A fresh writable directory (database file and settings) per test, a fixed clock in Tokyo
// time, and small master tables in the master-data cache.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/DataUser.h"
#include "support/TempDir.h"

class UserFixture : public ::testing::Test {
 public:
  UserFixture();
  ~UserFixture() override;

  static DataUser& user() { return *DataUser::getInstance(); }
  // Puts a table into the master cache from a JSON array of rows.
  static void prime(const std::string& name, const std::string& rowsJson);
  // A new database as the title flow prepares it, then the status mirror loaded.
  void newDatabase();
  // Rows of any statement on the test's database, for checks the store has no reader for.
  FieldMapList sql(const std::string& statement) const;
  void exec(const std::string& statement) const;
  const std::string& dir() const { return writable_.path(); }
  const std::vector<std::string>& logLines() const { return lines_; }

  // 2026-12-23 (a Wednesday) 12:00:00 in Tokyo.
  static constexpr int64_t kNow = 1797994800;

 private:
  WritableDirFixture writable_;
  std::vector<std::string> lines_;
};

int64_t tokyoTime(int year, int month, int day, int hour = 0, int minute = 0);
