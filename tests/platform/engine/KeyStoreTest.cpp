/*
 * Checks where the key store keeps its key and how texts are sealed with that key. The store is a
 * single shared object that the tests reconfigure; configuring it again with the same settings
 * stands for a later run of the program. The file tests switch the Secret Service off, and the
 * last test needs a real one and skips itself otherwise. Sealing is tested here too, with keys
 * taken from two separate files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/KeyStore.h"
#include "engine/SecretService.h"
#include "engine/Sealing.h"
#include "support/TempDir.h"

using engine::KeyStore;
namespace fs = std::filesystem;

namespace {

// Points the key store at its own settings for one test and back afterwards.
class KeyStoreTest : public ::testing::Test {
 protected:
  KeyStoreTest() : saved_(KeyStore::getInstance().settings()) {}
  ~KeyStoreTest() override { KeyStore::getInstance().configure(saved_); }

  // Returns the same shared object each time, so a reference from an earlier call also sees the
  // new settings.
  KeyStore& use(const std::string& application, const std::string& keyFile, bool secretService) {
    KeyStore::getInstance().configure({application, keyFile, secretService});
    return KeyStore::getInstance();
  }

  TempDir dir;

 private:
  KeyStore::Settings saved_;
};

mode_t modeOf(const std::string& path) {
  // Starts as zeros, so if stat fails the result is 0 and matches no expected mode.
  struct stat info {};
  stat(path.c_str(), &info);
  // Drops the file type bits and keeps the permission bits.
  return info.st_mode & 0777;
}

}  // namespace

TEST_F(KeyStoreTest, without_a_secret_service_the_key_lives_in_an_owner_only_file_and_stays) {
  const std::string keyFile = dir.path() + "config/vivlune/credentials.key";
  KeyStore& store = use("vivlune-test", keyFile, false);
  const auto key = store.key();
  ASSERT_TRUE(key);
  EXPECT_EQ(store.source(), KeyStore::Source::file);
  EXPECT_EQ(modeOf(keyFile), 0600u);
  EXPECT_EQ(modeOf(dir.path() + "config/vivlune"), 0700u);

  // A later run, and a file someone made readable to others: the same key, owner-only again.
  chmod(keyFile.c_str(), 0644);
  // Equal keys show that the file was read again and not replaced, even though its mode was too
  // open.
  EXPECT_EQ(use("vivlune-test", keyFile, false).key(), key);
  EXPECT_EQ(modeOf(keyFile), 0600u);
}

TEST_F(KeyStoreTest, a_broken_key_file_is_replaced_and_an_unwritable_place_gives_no_key) {
  const std::string keyFile = dir.path() + "credentials.key";
  std::ofstream(keyFile) << "not a key";
  const auto key = use("vivlune-test", keyFile, false).key();
  ASSERT_TRUE(key);
  // The second read must give the new key again, which shows that the replacement was kept and not
  // made afresh on each call.
  EXPECT_EQ(use("vivlune-test", keyFile, false).key(), key);

  // A folder that cannot be made: a plain file stands in its place.
  std::ofstream(dir.path() + "occupied") << "x";
  EXPECT_FALSE(use("vivlune-test", dir.path() + "occupied/credentials.key", false).key());
}

TEST_F(KeyStoreTest, sealed_texts_open_only_with_their_key_and_name) {
  const auto key = use("vivlune-test", dir.path() + "a.key", false).key();
  // Another file name gives a key of its own, needed for the wrong-key check below.
  const auto other = use("vivlune-test", dir.path() + "b.key", false).key();
  ASSERT_TRUE(key && other);
  const auto sealed = engine::sealText(*key, "token-value", "accessToken");
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(engine::isSealedText(*sealed));
  EXPECT_EQ(sealed->find("token-value"), std::string::npos);
  EXPECT_NE(engine::sealText(*key, "token-value", "accessToken"), sealed);  // a fresh nonce each time
  EXPECT_EQ(engine::openSealedText(*key, *sealed, "accessToken"), "token-value");
  EXPECT_FALSE(engine::openSealedText(*other, *sealed, "accessToken"));
  // The name is bound into the sealed text, so a value stored under one name cannot be opened
  // under another.
  EXPECT_FALSE(engine::openSealedText(*key, *sealed, "secretToken"));
  std::string changed = *sealed;
  // Writes '1' over a '0' and '0' over anything else, so the character is sure to change.
  changed[changed.size() / 2] = changed[changed.size() / 2] == '0' ? '1' : '0';
  EXPECT_FALSE(engine::openSealedText(*key, changed, "accessToken"));
  EXPECT_FALSE(engine::openSealedText(*key, "sealed1:zz", "accessToken"));
  // An empty text opens as an empty text, which is distinct from the missing result of a failed
  // opening.
  EXPECT_EQ(engine::openSealedText(*key, *engine::sealText(*key, "", "x"), "x"), "");
}

// Runs where a desktop session offers a Secret Service (for example under dbus-run-session with
// gnome-keyring-daemon unlocked); elsewhere the file above is the store.
TEST_F(KeyStoreTest, a_reachable_secret_service_keeps_the_key_and_takes_over_a_key_file) {
  // The process number keeps this entry apart from those of other runs, as the service outlives
  // the test.
  const std::string application = "vivlune-test-" + std::to_string(getpid());
  // The bus is checked first, and the lookup is made only if there is one.
  if (!engine::secretservice::sessionBusAvailable() || !engine::secretservice::lookup(application).reachable) {
    GTEST_SKIP() << "no Secret Service reachable";
  }
  const std::string keyFile = dir.path() + "credentials.key";
  // Makes the key with the service off, so that the next step has an existing file to take over.
  const auto fromFile = use(application, keyFile, false).key();
  ASSERT_TRUE(fromFile);

  KeyStore& store = use(application, keyFile, true);
  EXPECT_EQ(store.key(), fromFile);
  EXPECT_EQ(store.source(), KeyStore::Source::secretService);
  // With the file gone, the same key can come only from the service; the last check shows that no
  // new file is written.
  fs::remove(keyFile);
  EXPECT_EQ(use(application, keyFile, true).key(), fromFile);
  EXPECT_FALSE(fs::exists(keyFile));
  // Removes the entry, which would otherwise remain in the user's session store.
  engine::secretservice::clear(application);
}
