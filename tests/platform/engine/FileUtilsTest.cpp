/*
 * Exercises the file helper on real temporary folders: keeping relative paths inside a root,
 * looking a name up along the search paths, and writing, reading and removing files. The helper is
 * a single shared object, so a test that changes its search paths has to put them back. Reads and
 * lookups report failure through their return value, and the tests check what the output holds
 * then as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

using engine::FileUtils;

TEST(FileUtils, contained_paths_refuse_escapes) {
  struct Case {
    const char* relative;
    bool accepted;
  };
  // What counts is where a path ends up, not whether it contains "..": "a/../b.png" comes back to
  // the root and passes, "a/../../evil" climbs one level above it and does not. Backslashes are
  // refused as a way to write the same climb.
  const Case cases[] = {
      {"json/master_card.json", true}, {"a/./b.png", true},    {"a/../b.png", true},
      {"../evil", false},              {"a/../../evil", false}, {"/etc/passwd", false},
      {"", false},                     {"..", false},           {"a\\..\\evil", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::containedPath("/root/resource/", c.relative).has_value(), c.accepted) << c.relative;
  }
  // A root without a final slash gets one, and the dot segments are gone from the result.
  EXPECT_EQ(*FileUtils::containedPath("/r", "a/../b.png"), "/r/b.png");
}

TEST(FileUtils, search_paths_prefer_the_downloaded_copy_then_the_package) {
  TempDir downloaded, packaged;
  FileUtils& files = FileUtils::getInstance();
  const auto previous = files.getSearchPaths();
  files.setSearchPaths({downloaded.path(), packaged.path()});
  files.createDirectory(packaged.path() + "image");
  std::ofstream(packaged.path() + "image/a.png") << "packaged";
  EXPECT_EQ(files.getStringFromFile("image/a.png").value_or(""), "packaged");
  // The packaged copy stays in place, so the changed answer comes from the order of the search
  // paths. It also shows that the earlier hit is not remembered.
  files.createDirectory(downloaded.path() + "image");
  std::ofstream(downloaded.path() + "image/a.png") << "downloaded";
  EXPECT_EQ(files.getStringFromFile("image/a.png").value_or(""), "downloaded");
  EXPECT_FALSE(files.getStringFromFile("../a.png").has_value());
  EXPECT_FALSE(files.getStringFromFile("image/missing.png").has_value());
  files.setSearchPaths(previous);
}

TEST(FileUtils, atomic_writes_directories_and_removal) {
  TempDir dir;
  FileUtils& files = FileUtils::getInstance();
  const std::string nested = dir.path() + "a/b/c";
  ASSERT_TRUE(files.createDirectory(nested));
  EXPECT_TRUE(files.isDirectoryExist(nested));
  ASSERT_TRUE(files.writeFileAtomically(nested + "/f.txt", "content"));
  EXPECT_EQ(files.getFileSize(nested + "/f.txt"), 7);
  // The write does not create a missing parent folder; it fails.
  EXPECT_FALSE(files.writeFileAtomically(dir.path() + "missing/f.txt", "x"));
  // Removes the folder with what is in it, here two more levels and a file.
  EXPECT_TRUE(files.removeDirectory(dir.path() + "a"));
  EXPECT_FALSE(files.isDirectoryExist(nested));
}

TEST(FileUtils, reads_reuse_the_buffer_and_refuse_what_is_not_a_regular_file) {
  TempDir dir;
  FileUtils& files = FileUtils::getInstance();
  const std::string big(100000, 'x');
  ASSERT_TRUE(files.writeFileAtomically(dir.path() + "big.txt", big));
  ASSERT_TRUE(files.writeFileAtomically(dir.path() + "small.txt", "abc"));
  ASSERT_TRUE(files.writeFileAtomically(dir.path() + "empty.txt", ""));
  std::string content;
  ASSERT_TRUE(files.readFile(dir.path() + "big.txt", content));
  EXPECT_EQ(content, big);
  // The large file is read first so that the string has room for the later ones. The same address
  // after the small read shows that the storage was reused.
  const char* storage = content.data();
  ASSERT_TRUE(files.readFile(dir.path() + "small.txt", content));
  EXPECT_EQ(content, "abc");
  EXPECT_EQ(content.data(), storage);
  ASSERT_TRUE(files.readFile(dir.path() + "empty.txt", content));
  EXPECT_EQ(content, "");

  // A pipe in a file's place would block a plain open for reading.
  ASSERT_EQ(mkfifo((dir.path() + "pipe").c_str(), 0600), 0);
  // Old content makes it visible that a failed read empties the string, so a caller cannot take
  // the previous file's text for this one's.
  content = "stale";
  EXPECT_FALSE(files.readFile(dir.path() + "pipe", content));
  EXPECT_EQ(content, "");
  // On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
  // a regular file.
  EXPECT_FALSE(files.readFile(dir.path(), content));
  EXPECT_FALSE(files.readFile(dir.path() + "missing.txt", content));
  EXPECT_FALSE(files.getStringFromFile(dir.path() + "pipe").has_value());
}
