#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppData.h"
#include "support/Files.h"
#include "support/TempDir.h"

TEST(AppData, missing_keys_read_as_empty_values) {
  WritableDirFixture dir;
  EXPECT_EQ(AppData::getInt("systemMode"), 0);
  EXPECT_EQ(AppData::getFloat("f"), 0.0f);
  EXPECT_EQ(AppData::getDouble("d"), 0.0);
  EXPECT_FALSE(AppData::getBool("b"));
  EXPECT_EQ(AppData::getString("accessToken"), "");
}

TEST(AppData, values_round_trip_with_their_types) {
  WritableDirFixture dir;
  AppData::setInt("i", -123456);
  AppData::setFloat("f", 0.1f);
  AppData::setDouble("d", 1234567.891011);
  AppData::setBool("b", true);
  AppData::setString("s", "日本語 'quoted' \"text\"");
  EXPECT_EQ(AppData::getInt("i"), -123456);
  EXPECT_EQ(AppData::getFloat("f"), 0.1f);
  EXPECT_EQ(AppData::getDouble("d"), 1234567.891011);
  EXPECT_TRUE(AppData::getBool("b"));
  EXPECT_EQ(AppData::getString("s"), "日本語 'quoted' \"text\"");
}

TEST(AppData, a_set_survives_a_kill_right_after_it) {
  WritableDirFixture dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AppData::setInt("survivor", 77);
    AppData::setString("accessToken", "token-value");
    kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(AppData::getInt("survivor"), 77);
  EXPECT_EQ(AppData::getString("accessToken"), "token-value");
}

TEST(AppData, credentials_live_apart_in_an_owner_only_file) {
  WritableDirFixture dir;
  AppData::setString("continueCode", "secret-code");
  AppData::setString("plain", "visible");
  struct stat info {};
  ASSERT_EQ(stat((dir.path() + "credentials.db").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The WAL may still hold recent pages; check both files of the plain store.
  const std::string plainFile = dir.path() + "settings.db";
  const std::string content = readAll(plainFile) + readAll(plainFile + "-wal");
  EXPECT_EQ(content.find("secret-code"), std::string::npos);
}
