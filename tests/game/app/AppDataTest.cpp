/*
 * Holds AppData to what it stores: values come back with their types, outlast a killed process,
 * and survive a spoiled file by starting over. Tokens must lie sealed in credentials.db, apart
 * from the plain settings.db. Tests work in the directory of a WritableDirFixture, made before the
 * first AppData call, and some write the files through SettingsStore first so that AppData meets
 * them on opening. The key store is shared by the whole process, so a test that points it
 * elsewhere has to put its settings back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/AppData.h"
#include "engine/FileUtils.h"
#include "engine/KeyStore.h"
#include "engine/SettingsStore.h"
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
  // Thirteen significant digits: a store that wrote doubles with the usual six would come back
  // with another number.
  AppData::setDouble("d", 1234567.891011);
  AppData::setBool("b", true);
  // The quotes would break a statement pasted together from text, and the Japanese checks that
  // UTF-8 passes through unchanged.
  AppData::setString("s", "日本語 'quoted' \"text\"");
  EXPECT_EQ(AppData::getInt("i"), -123456);
  EXPECT_EQ(AppData::getFloat("f"), 0.1f);
  EXPECT_EQ(AppData::getDouble("d"), 1234567.891011);
  EXPECT_TRUE(AppData::getBool("b"));
  EXPECT_EQ(AppData::getString("s"), "日本語 'quoted' \"text\"");
}

TEST(AppData, a_set_survives_a_kill_right_after_it) {
  WritableDirFixture dir;
  // The parent calls AppData in this test only after the child is gone, as an open SQLite
  // connection must not be carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AppData::setInt("survivor", 77);
    AppData::setString("accessToken", "token-value");
    // SIGKILL runs no destructors and no exit handlers, so only what the two sets had already
    // handed over can be found afterwards.
    kill(getpid(), SIGKILL);
    // Reached only if the kill failed; the normal exit then makes the WIFSIGNALED check fail.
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

namespace {

// Every byte of the credential store as it lies on disk, and every value as SQLite reads it.
std::string credentialFiles(const std::string& dir) {
  const std::string file = dir + "credentials.db";
  return readAll(file) + readAll(file + "-wal");
}

std::string credentialValues(const std::string& dir) {
  sqlite3* db = nullptr;
  std::string values;
  // Opened read-only so that looking at the store neither creates nor changes it. If opening fails
  // the result stays empty, and the caller's search for the seal's prefix fails instead of passing
  // unnoticed.
  if (sqlite3_open_v2((dir + "credentials.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT value FROM settings",
        [](void* out, int, char** columns, char**) {
          *static_cast<std::string*>(out) += std::string(columns[0] ? columns[0] : "") + "\n";
          // Zero tells SQLite to go on with the next row; anything else would end the query.
          return 0;
        },
        &values, nullptr);
  }
  // Closed after a failed open too, since SQLite usually hands out a handle even then; closing
  // null does nothing.
  sqlite3_close(db);
  return values;
}

// Another machine: the same files, but the key store of its own.
void moveToAnotherMachine(const TempDir& keys) {
  // Changes the one key store of the process, so the caller must save its settings beforehand and
  // configure them again afterwards.
  engine::KeyStore::getInstance().configure({"vivlune-test", keys.path() + "credentials.key", false});
}

}  // namespace

TEST(AppData, tokens_are_sealed_at_rest_and_read_back_in_the_clear) {
  WritableDirFixture dir;
  AppData::setString("accessToken", "access-token-4f2a");
  AppData::setString("secretToken", "secret-token-9c1e");
  EXPECT_EQ(AppData::getString("accessToken"), "access-token-4f2a");
  EXPECT_EQ(AppData::getString("secretToken"), "secret-token-9c1e");
  const std::string values = credentialValues(dir.path());
  EXPECT_NE(values.find("sealed1:"), std::string::npos);
  // Looks at the values as a query returns them and at the raw bytes, where a token could linger
  // in pages that no query reads any more.
  for (const std::string& content : {values, credentialFiles(dir.path())}) {
    EXPECT_EQ(content.find("access-token-4f2a"), std::string::npos);
    EXPECT_EQ(content.find("secret-token-9c1e"), std::string::npos);
  }
}

TEST(AppData, a_settings_folder_copied_to_another_machine_does_not_yield_the_token) {
  WritableDirFixture dir;
  // A copy, taken before the key store is pointed elsewhere, so that it can be restored at the
  // end.
  const engine::KeyStore::Settings own = engine::KeyStore::getInstance().settings();
  AppData::setString("accessToken", "access-token-4f2a");
  AppData::setInt("systemMode", 1);
  const std::string key = readAll(own.keyFile).substr(0, 64);
  ASSERT_EQ(key.size(), 64u);
  // The key must not lie in any file of the settings folder, or a copy of the folder would carry
  // it along.
  for (const std::string& file : listTree(dir.path())) {
    EXPECT_EQ(readAll(dir.path() + file).find(key), std::string::npos) << file;
  }

  TempDir otherKeys;
  moveToAnotherMachine(otherKeys);
  // Under the other key the token reads as missing, while the plain setting beside it is still
  // readable.
  EXPECT_EQ(AppData::getString("accessToken"), "");
  EXPECT_EQ(AppData::getInt("systemMode"), 1);
  engine::KeyStore::getInstance().configure(own);
  // The failed read must not have erased or replaced the sealed value: with the old key it opens
  // again.
  EXPECT_EQ(AppData::getString("accessToken"), "access-token-4f2a");
}

TEST(AppData, plain_tokens_of_an_earlier_version_are_sealed_once_and_kept) {
  WritableDirFixture dir;
  {
    // The inner block closes this store before AppData opens the same file.
    engine::SettingsStore earlier(dir.path() + "credentials.db", true);
    earlier.set("accessToken", "plain-access-77");
    earlier.set("continueCode", "plain-code-88");
  }
  // Makes sure the token really lay readable on disk; otherwise the searches after the sealing
  // would prove nothing.
  ASSERT_NE(credentialFiles(dir.path()).find("plain-access-77"), std::string::npos);
  // Reading one key seals the whole store: continueCode is gone from the files below before
  // anything has asked for it.
  EXPECT_EQ(AppData::getString("accessToken"), "plain-access-77");
  const std::string files = credentialFiles(dir.path());
  EXPECT_EQ(files.find("plain-access-77"), std::string::npos);
  EXPECT_EQ(files.find("plain-code-88"), std::string::npos);
  EXPECT_EQ(AppData::getString("continueCode"), "plain-code-88");
}

// A settings file that does not read back is kept aside whole and the settings begin anew:
// they take writes again, and the start that opened them is told once.
TEST(AppData, a_spoiled_settings_file_is_kept_aside_and_the_settings_begin_anew) {
  for (const Spoiling how : {Spoiling::randomBytes, Spoiling::cutInHalf, Spoiling::anotherProgramsDatabase}) {
    SCOPED_TRACE(nameOf(how));
    WritableDirFixture dir;
    const std::string file = dir.path() + "settings.db";
    {
      engine::SettingsStore earlier(file, false);
      // 200 values of 200 characters make some 40,000 bytes, enough for the file to span many
      // pages before it is spoiled.
      for (int i = 0; i < 200; ++i) earlier.set("key" + std::to_string(i), std::string(200, 'v'));
    }
    spoilFile(file, how);
    // Read before AppData touches the file, to compare with the copy that is kept aside.
    const std::string spoiled = readAll(file);

    // This first read opens the file and finds it spoiled, so it has to come before the question
    // whether the settings started anew.
    EXPECT_EQ(AppData::getString("key1"), "");
    EXPECT_TRUE(AppData::takeStartedAnew());
    EXPECT_FALSE(AppData::takeStartedAnew()) << "told once";
    AppData::setInt("written", 7);
    EXPECT_EQ(AppData::getInt("written"), 7);
    const std::vector<std::string> kept = keptBroken(file);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readAll(kept[0]), spoiled);
  }
}

TEST(AppData, a_sound_or_missing_settings_file_is_kept_as_it_is) {
  WritableDirFixture dir;
  const std::string file = dir.path() + "settings.db";
  {
    engine::SettingsStore earlier(file, false);
    earlier.set("kept", "1");
  }
  EXPECT_TRUE(AppData::getBool("kept"));
  EXPECT_FALSE(AppData::takeStartedAnew());
  EXPECT_TRUE(keptBroken(file).empty());

  // A second directory with no settings file at all; the read below has to come first here too, so
  // that the store is opened.
  WritableDirFixture fresh;
  EXPECT_EQ(AppData::getInt("anything"), 0);
  EXPECT_FALSE(AppData::takeStartedAnew()) << "a first start is no spoiled file";
}
