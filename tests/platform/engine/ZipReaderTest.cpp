#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/ZipReader.h"
#include "server/ZipBuilder.h"
#include "support/Files.h"
#include "support/TempDir.h"

using devserver::ZipBuilder;
using engine::ZipReader;
namespace fs = std::filesystem;

TEST(ZipReader, lists_and_extracts_entries_in_place) {
  TempDir dir;
  const auto bytes = ZipBuilder().add("json/", "").add("json/a.json", "[1]").add("top.txt", "").build();
  auto zip = ZipReader::openBuffer(bytes);
  ASSERT_TRUE(zip);
  ASSERT_EQ(zip->entries().size(), 3u);
  EXPECT_TRUE(zip->entries()[0].isDirectory);
  EXPECT_EQ(zip->entries()[1].name, "json/a.json");
  EXPECT_EQ(zip->entries()[1].size, 3u);
  const auto result = zip->extractAll(dir.path() + "resource");
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(readAll(dir.path() + "resource/json/a.json"), "[1]");
  EXPECT_TRUE(fs::exists(dir.path() + "resource/top.txt"));
  EXPECT_FALSE(fs::exists(dir.path() + "resource/" + ZipReader::kStagingFolder));
}

TEST(ZipReader, hostile_entries_write_nothing_outside_the_root) {
  TempDir dir;
  const std::string absolute = dir.path() + "absolute.txt";
  const auto bytes = ZipBuilder()
                         .add("good.txt", "good")
                         .add("../evil.txt", "evil")
                         .add("a/../../evil2.txt", "evil")
                         .add(absolute, "evil")
                         .add("..", "evil")
                         .addSymlink("link", dir.path())
                         .add("link/through.txt", "evil")
                         .build();
  auto zip = ZipReader::openBuffer(bytes);
  ASSERT_TRUE(zip);
  fs::create_directories(dir.path() + "resource");
  const auto result = zip->extractAll(dir.path() + "resource/");
  EXPECT_EQ(result.refused.size(), 5u);
  EXPECT_EQ(listTree(dir.path()), (std::set<std::string>{"resource", "resource/good.txt", "resource/link",
                                                         "resource/link/through.txt"}));
  EXPECT_FALSE(fs::is_symlink(dir.path() + "resource/link"));
}

TEST(ZipReader, a_damaged_archive_leaves_the_previous_files_untouched) {
  TempDir dir;
  const std::string root = dir.path() + "resource/";
  fs::create_directories(root);
  std::ofstream(root + "version.json") << "[{\"version\":3}]";
  std::ofstream(root + "a.txt") << "old";
  std::string big(200000, 'x');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 26);
  auto bytes = ZipBuilder().add("a.txt", "new").add("b.bin", big).add("version.json", "[{\"version\":4}]").build();

  // Flip bytes inside the compressed data of b.bin: the directory still reads, the entry does not.
  auto damaged = bytes;
  for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) damaged[i] ^= 0x5a;
  auto zip = ZipReader::openBuffer(damaged);
  ASSERT_TRUE(zip);
  const auto result = zip->extractAll(root, {"version.json"});
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(readAll(root + "a.txt"), "old");
  EXPECT_EQ(readAll(root + "version.json"), "[{\"version\":3}]");
  EXPECT_FALSE(fs::exists(root + "b.bin"));

  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(ZipReader::openBuffer(bytes));
  EXPECT_FALSE(ZipReader::openBuffer({}));
}

TEST(ZipReader, a_left_over_staging_folder_from_a_killed_unpack_is_cleared) {
  TempDir dir;
  const std::string root = dir.path() + "resource/";
  fs::create_directories(root + ZipReader::kStagingFolder + "json");
  std::ofstream(root + ZipReader::kStagingFolder + "json/half.json") << "[";
  auto zip = ZipReader::openBuffer(ZipBuilder().add("json/a.json", "[]").build());
  ASSERT_TRUE(zip);
  EXPECT_TRUE(zip->extractAll(root).complete);
  EXPECT_EQ(listTree(root), (std::set<std::string>{"json", "json/a.json"}));
}

namespace {

// "d3/f10": the entries spread over a few folders.
std::string spreadName(int i) {
  std::string name = "d";
  name += std::to_string(i % 7);
  name += "/f";
  name += std::to_string(i);
  return name;
}

}  // namespace

// A kill at any moment of an unpack leaves every file whole (old or new), and "version.json"
// old unless everything else is already new; unpacking again then completes.
TEST(ZipReader, a_killed_unpack_leaves_whole_files_and_the_old_version_until_complete) {
  constexpr int kFiles = 300;
  ZipBuilder builder;
  for (int i = 0; i < kFiles; ++i) builder.add(spreadName(i), std::string(20000, 'n'));
  builder.add("version.json", "new");
  const auto bytes = builder.build();

  for (const int delayUs : {0, 2000, 8000, 20000, 50000}) {
    SCOPED_TRACE(delayUs);
    TempDir dir;
    const std::string root = dir.path() + "resource/";
    for (int i = 0; i < kFiles; ++i) {
      fs::create_directories(fs::path(root + spreadName(i)).parent_path());
      std::ofstream(root + spreadName(i)) << "old";
    }
    std::ofstream(root + "version.json") << "old";

    const pid_t child = fork();
    if (child == 0) {
      auto zip = ZipReader::openBuffer(bytes);
      zip->extractAll(root, {"version.json"});
      _exit(0);
    }
    usleep(delayUs);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    bool allNew = true;
    for (int i = 0; i < kFiles; ++i) {
      const std::string content = readAll(root + spreadName(i));
      EXPECT_TRUE(content == "old" || content == std::string(20000, 'n')) << i;
      allNew = allNew && content != "old";
    }
    const std::string version = readAll(root + "version.json");
    if (version == "new") {
      EXPECT_TRUE(allNew);
    } else {
      EXPECT_EQ(version, "old");
    }

    EXPECT_TRUE(ZipReader::openBuffer(bytes)->extractAll(root, {"version.json"}).complete);
    EXPECT_EQ(readAll(root + "version.json"), "new");
    EXPECT_FALSE(fs::exists(root + ZipReader::kStagingFolder));
  }
}
