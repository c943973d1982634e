/*
 * Checks that unpacking an archive is all or nothing, stays inside its root and survives being
 * killed at any moment. The first tests build small archives in memory, unpack them into a
 * temporary folder and compare the resulting tree. The kill tests fork a child that unpacks over
 * an old tree, kill it by time or after a number of observed moves, and classify what is left on
 * disk. They share one archive layout and one old tree, so that every file can be judged as old,
 * new or torn.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/ZipReader.h"
#include "server/ZipBuilder.h"
#include "support/Files.h"
#include "support/TempDir.h"

using devserver::ZipBuilder;
using engine::ZipReader;
namespace fs = std::filesystem;

TEST(ZipReader, lists_and_extracts_entries_in_place) {
  TempDir dir;
  // A name that ends in a slash makes a directory entry; the empty "top.txt" is a file and must
  // still be created.
  const auto bytes = ZipBuilder().add("json/", "").add("json/a.json", "[1]").add("top.txt", "").build();
  auto zip = ZipReader::openBuffer(bytes);
  ASSERT_TRUE(zip);
  ASSERT_EQ(zip->entries().size(), 3u);
  EXPECT_TRUE(zip->entries()[0].isDirectory);
  EXPECT_EQ(zip->entries()[1].name, "json/a.json");
  EXPECT_EQ(zip->entries()[1].size, 3u);
  // The root is given without a trailing slash and does not exist yet; both are accepted here.
  const auto result = zip->extractAll(dir.path() + "resource");
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(readAll(dir.path() + "resource/json/a.json"), "[1]");
  EXPECT_TRUE(fs::exists(dir.path() + "resource/top.txt"));
  EXPECT_FALSE(fs::exists(dir.path() + "resource/" + ZipReader::kStagingFolder));
}

TEST(ZipReader, hostile_entries_write_nothing_outside_the_root) {
  TempDir dir;
  const std::string absolute = dir.path() + "absolute.txt";
  // The refused five are the two climbing paths, the absolute path, ".." itself and the symlink.
  // The absolute name points into the temporary folder, so that a wrong write would show in the
  // listing below.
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
  // The listing starts one level above the root, where "evil.txt" would land. With the symlink
  // refused, "link" becomes a plain folder made for "link/through.txt"; had the link been created,
  // that file would have gone to the outer folder.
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
  // The damage is done to a copy, because the undamaged bytes are needed again below. XOR with a
  // non-zero value changes each of the 64 bytes for certain.
  for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) damaged[i] ^= 0x5a;
  auto zip = ZipReader::openBuffer(damaged);
  ASSERT_TRUE(zip);
  const auto result = zip->extractAll(root, {"version.json"});
  EXPECT_FALSE(result.complete);
  // The entry "a.txt" is itself intact and comes first, yet it must keep its old content: one
  // unreadable entry holds back the entire archive.
  EXPECT_EQ(readAll(root + "a.txt"), "old");
  EXPECT_EQ(readAll(root + "version.json"), "[{\"version\":3}]");
  EXPECT_FALSE(fs::exists(root + "b.bin"));

  // A zip keeps its directory at the end, so cutting off the second half removes it and the
  // archive does not even open. An empty buffer is refused in the same way.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(ZipReader::openBuffer(bytes));
  EXPECT_FALSE(ZipReader::openBuffer({}));
}

TEST(ZipReader, an_archive_that_would_unpack_past_the_cap_writes_nothing) {
  TempDir dir;
  const std::string root = dir.path() + "resource/";
  fs::create_directories(root);
  std::ofstream(root + "version.json") << "old";
  // The cap is 2,097,152 bytes. The two zero-filled files reach it exactly, and the three bytes of
  // "new" take the total past it.
  constexpr uint64_t kCap = 2 << 20;
  const auto bytes = ZipBuilder()
                         .addZeros("a.bin", kCap / 2)
                         .addZeros("b.bin", kCap / 2)
                         .add("version.json", "new")
                         .build();
  auto zip = ZipReader::openBuffer(bytes);
  ASSERT_TRUE(zip);
  const auto refused = zip->extractAll(root, {"version.json"}, kCap);
  EXPECT_TRUE(refused.tooLarge);
  EXPECT_FALSE(refused.complete);
  // Neither a zero-filled file nor a staging folder may remain after the refusal.
  EXPECT_EQ(listTree(root), std::set<std::string>{"version.json"});
  EXPECT_EQ(readAll(root + "version.json"), "old");

  // The same reader is used again with a cap of 2,097,155, exactly the unpacked total: the limit
  // itself is still allowed, and a refusal does not spoil the reader.
  const auto taken = zip->extractAll(root, {"version.json"}, kCap + 3);
  EXPECT_TRUE(taken.complete);
  EXPECT_EQ(fs::file_size(root + "a.bin"), kCap / 2);
}

TEST(ZipReader, an_entry_whose_data_differs_from_its_stated_size_is_refused) {
  const std::string big(100000, 'x');
  // Both directions are tried: 100,000 bytes that claim to be 10, and 5 bytes that claim to be
  // 100,000.
  for (const auto& [content, claimed] : {std::pair{big, uint64_t{10}}, std::pair{std::string("small"), uint64_t{100000}}}) {
    SCOPED_TRACE(claimed);
    TempDir dir;
    const std::string root = dir.path() + "resource/";
    fs::create_directories(root);
    std::ofstream(root + "a.txt") << "old";
    auto zip = ZipReader::openBuffer(ZipBuilder().add("a.txt", "new").addClaiming("lying.bin", content, claimed).build());
    ASSERT_TRUE(zip);
    // The directory repeats the claimed size, so the mismatch can come to light only while the
    // data is unpacked.
    EXPECT_EQ(zip->entries()[1].size, claimed);
    const auto result = zip->extractAll(root);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.unreadable, std::vector<std::string>{"lying.bin"});
    EXPECT_EQ(listTree(root), std::set<std::string>{"a.txt"});
    EXPECT_EQ(readAll(root + "a.txt"), "old");
  }
}

TEST(ZipReader, an_archive_file_unpacks_the_same_as_its_bytes) {
  TempDir dir;
  const auto bytes = ZipBuilder().add("json/a.json", "[1]").add("b.txt", std::string(300000, 'b')).build();
  const std::string path = dir.path() + "package.zip";
  // The temporary stream is closed at the end of this statement, so the whole archive is on disk
  // before openFile reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  auto zip = ZipReader::openFile(path);
  ASSERT_TRUE(zip);
  EXPECT_TRUE(zip->extractAll(dir.path() + "resource").complete);
  EXPECT_EQ(readAll(dir.path() + "resource/json/a.json"), "[1]");
  EXPECT_EQ(readAll(dir.path() + "resource/b.txt"), std::string(300000, 'b'));
  EXPECT_FALSE(ZipReader::openFile(dir.path() + "absent.zip"));
}

TEST(ZipReader, a_left_over_staging_folder_from_a_killed_unpack_is_cleared) {
  TempDir dir;
  const std::string root = dir.path() + "resource/";
  fs::create_directories(root + ZipReader::kStagingFolder + "json");
  // The stale file has a name that the new archive does not contain. If staging were reused
  // instead of cleared, "json/half.json" would be moved into the root with the rest.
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
  // The folder count of 7 is repeated in MoveWatch, which watches d0 to d6; change both together,
  // or moves into the extra folders go uncounted.
  name += std::to_string(i % 7);
  name += "/f";
  name += std::to_string(i);
  return name;
}

constexpr int kKillFiles = 300;
// Much longer than "old", so a file cut short while being written matches neither content and is
// recognised as torn.
const std::string kNewContent(2000, 'n');

// "version.json" comes first in the archive, so that only the commit order keeps it last.
std::vector<uint8_t> killArchive() {
  ZipBuilder builder;
  builder.add("version.json", "new");
  for (int i = 0; i < kKillFiles; ++i) builder.add(spreadName(i), kNewContent);
  return builder.build();
}

// The root must end in a slash, as names are simply appended. This has to run before a MoveWatch
// is made, since the watch needs the folders to exist.
void writeOldTree(const std::string& root) {
  for (int i = 0; i < kKillFiles; ++i) {
    fs::create_directories(fs::path(root + spreadName(i)).parent_path());
    std::ofstream(root + spreadName(i)) << "old";
  }
  std::ofstream(root + "version.json") << "old";
}

using Micros = std::chrono::microseconds;

Micros since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - start);
}

// Unpacks in a forked child, so that it can be killed without ending the test run. The caller has
// to reap the returned pid with waitpid.
pid_t startUnpack(const std::vector<uint8_t>& bytes, const std::string& root, const std::vector<std::string>& commitLast) {
  const pid_t child = fork();
  if (child == 0) {
    ZipReader::openBuffer(bytes)->extractAll(root, commitLast);
    // Leaves without running destructors or exit handlers: the child holds copies of the parent's
    // objects, and a normal exit could clean up or report on the parent's behalf. The status is 0
    // whatever the unpack returned.
    _exit(0);
  }
  return child;
}

// How long one whole unpack lives, from fork to exit.
Micros timeUnpack(const std::vector<uint8_t>& bytes, const std::vector<std::string>& commitLast) {
  TempDir dir;
  const std::string root = dir.path() + "resource/";
  writeOldTree(root);
  // The clock starts after the old tree is written, so only fork, unpack and exit are measured.
  const auto start = std::chrono::steady_clock::now();
  waitpid(startUnpack(bytes, root, commitLast), nullptr, 0);
  return since(start);
}

// Files moved into the folders of the old tree, as the kernel reports them.
class MoveWatch {
 public:
  // Still running: not yet ended, and not reaped either.
  static bool running(pid_t child) {
    siginfo_t info{};
    // With WNOHANG, waitid returns 0 and leaves si_pid at 0 while the child still runs, which is
    // why info is zeroed first. WNOWAIT leaves an ended child unreaped, so its pid cannot be
    // reused before the caller's kill and waitpid.
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  // An inotify watch does not cover subfolders, so the root and each of the seven folders get
  // their own. Only renames into them count; files written in place raise no such event.
  explicit MoveWatch(const std::string& root) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, root.c_str(), IN_MOVED_TO);
    for (int folder = 0; folder < 7; ++folder) {
      inotify_add_watch(fd_, (root + "d" + std::to_string(folder)).c_str(), IN_MOVED_TO);
    }
  }
  ~MoveWatch() { close(fd_); }
  MoveWatch(const MoveWatch&) = delete;
  MoveWatch& operator=(const MoveWatch&) = delete;

  // Waits until count moves were seen or the child has ended.
  void awaitMoves(int count, pid_t child) {
    // Aligned because the bytes are read as inotify_event below; one read can bring many events.
    alignas(inotify_event) char buffer[64 * 1024];
    int seen = 0;
    while (seen < count && running(child)) {
      pollfd ready{fd_, POLLIN, 0};
      // The 5 ms timeout sends the loop back to its check of the child; without it, a child that
      // ends before enough moves would leave the wait hanging.
      if (poll(&ready, 1, 5) <= 0) continue;
      const ssize_t length = read(fd_, buffer, sizeof buffer);
      // A failed read gives -1 and skips the loop, which works only because length and at are
      // signed.
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        seen += (event->mask & IN_MOVED_TO) != 0;
        // Events vary in length: the name follows the header and takes len bytes. As a whole batch
        // is counted before the loop checks again, seen can end above count.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

// Where the kills landed, read from the files each one left, and the kills that left a torn
// file or a new "version.json" beside old files.
struct KillSurvey {
  int beforeMoves = 0;
  int duringMoves = 0;
  int afterMoves = 0;
  int violations = 0;
};

// Call this only after the child has been reaped, as a running one could change the files between
// two reads.
void inspect(const std::string& root, KillSurvey& survey) {
  int fresh = 0;
  bool torn = false;
  for (int i = 0; i < kKillFiles; ++i) {
    const std::string content = readAll(root + spreadName(i));
    fresh += content == kNewContent;
    torn = torn || (content != kNewContent && content != "old");
  }
  const std::string version = readAll(root + "version.json");
  // With 120 of 300 files new and the version already "new", a reader of the version would trust
  // an incomplete tree; that is the violation looked for.
  const bool versionEarly = version == "new" && fresh < kKillFiles;
  // The conditions are joined with ||, so one kill adds at most 1, however many files are wrong.
  survey.violations += torn || versionEarly || (version != "new" && version != "old");
  // A kill during staging counts as before the moves too, since nothing in the old tree has
  // changed yet. All 300 files new with the version still old counts as during.
  if (fresh == 0 && version == "old") {
    ++survey.beforeMoves;
  } else if (fresh == kKillFiles && version == "new") {
    ++survey.afterMoves;
  } else {
    ++survey.duringMoves;
  }
}

constexpr int kWantedDuringMoves = 4;

// Kills at random moments: every other one at a random time within a whole unpack, the rest
// after a random number of files has been moved into place, until enough have landed among the
// moves (a short part of an unpack, hard to hit by time alone).
KillSurvey killAcrossUnpack(const std::vector<std::string>& commitLast) {
  constexpr int kMostKills = 60;
  const auto bytes = killArchive();
  // Measured on the running machine, so that random times spread over a real unpack whatever its
  // speed.
  const Micros whole = timeUnpack(bytes, commitLast);
  // The fixed seed repeats the random sequence, but where a kill lands still depends on
  // scheduling.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int64_t> anywhere(0, whole.count());
  std::uniform_int_distribution<int> afterMoves(1, kKillFiles);
  KillSurvey survey;
  // Stops once at least 4 kills fell among the moves and 1 before them, and gives up after 60 so
  // that a very fast or slow machine cannot loop forever.
  for (int shot = 0; shot < kMostKills && (survey.duringMoves < kWantedDuringMoves || survey.beforeMoves == 0);
       ++shot) {
    TempDir dir;
    const std::string root = dir.path() + "resource/";
    writeOldTree(root);
    // The watch must exist before the child starts, or its first moves would be missed.
    MoveWatch moves(root);
    const pid_t child = startUnpack(bytes, root, commitLast);
    if (shot % 2 == 0) {
      std::this_thread::sleep_for(Micros(anywhere(random)));
    } else {
      moves.awaitMoves(afterMoves(random), child);
    }
    // The child may have ended already; it is not yet reaped, so the signal still goes to this pid
    // and does no harm.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    inspect(root, survey);
  }
  return survey;
}

}  // namespace

// A kill at any moment of an unpack leaves every file whole (old or new), and "version.json"
// old unless everything else is already new; unpacking again then completes.
TEST(ZipReader, a_killed_unpack_leaves_whole_files_and_the_old_version_until_complete) {
  const KillSurvey survey = killAcrossUnpack({"version.json"});
  RecordProperty("kills_before_moves", survey.beforeMoves);
  RecordProperty("kills_during_moves", survey.duringMoves);
  RecordProperty("kills_after_moves", survey.afterMoves);
  EXPECT_GE(survey.beforeMoves, 1);
  EXPECT_GE(survey.duringMoves, kWantedDuringMoves);
  EXPECT_EQ(survey.violations, 0);

  TempDir dir;
  const std::string root = dir.path() + "resource/";
  writeOldTree(root);
  const auto bytes = killArchive();
  const pid_t child = startUnpack(bytes, root, {"version.json"});
  // Killed right after the fork, at whatever point it has reached; the unpack below runs over the
  // same root and has to cope with any leftovers.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(ZipReader::openBuffer(bytes)->extractAll(root, {"version.json"}).complete);
  EXPECT_EQ(readAll(root + "version.json"), "new");
  EXPECT_FALSE(fs::exists(root + ZipReader::kStagingFolder));
}

// The survey must see a fault when there is one: committed in archive order, "version.json"
// moves first and some kill finds it new beside old files.
TEST(ZipReader, the_kill_survey_catches_a_wrong_commit_order) {
  EXPECT_GT(killAcrossUnpack({}).violations, 0);
}
