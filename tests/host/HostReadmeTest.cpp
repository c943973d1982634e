// The README's two headless command lines, run as they stand with only the build folder and
// the data folder put in: a new player goes from the first start to home, then plays song 1
// to its result, against the local game server that play-built.sh starts. And a first start
// gives the same frame whether or not every core is kept busy meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleLines.h"
#include "PictureDiff.h"
#include "support/Files.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kReadmeDataDir = "/tmp/vivlune-new";
constexpr const char* kReadmeBuild = "scripts/play-built.sh build ";

// The README's command lines that run a script of inputs, in the README's order.
std::vector<std::string> readmeInputLines() {
  std::ifstream readme(VL_SOURCE_DIR "/README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("    ") && line.find("--inputs ") != std::string::npos) lines.push_back(line.substr(4));
  }
  return lines;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Runs a README line from the source folder, with this build and that data folder; returns
// what it printed.
std::string runReadmeLine(std::string line, const std::string& dataDir, const std::string& log) {
  replaceAll(line, kReadmeDataDir, dataDir);
  replaceAll(line, kReadmeBuild, std::string("scripts/play-built.sh ") + VL_BINARY_DIR + " ");
  const std::string command = "cd " VL_SOURCE_DIR " && env -u DISPLAY -u WAYLAND_DISPLAY -u VIVLUNE_VERBOSE SDL_VIDEODRIVER=offscreen "
                              "SDL_AUDIODRIVER=dummy bash -c '" + line + "' >" + log + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << line << "\n" << readAll(log);
  return readAll(log);
}

// The first row of a query on the player's store, its columns joined by '|'.
std::string queryStore(const std::string& dataDir, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string row;
  if (sqlite3_open_v2((dataDir + "/vivluneDb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row += (c ? "|" : "") + std::string(text ? text : "");
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return row;
}

}  // namespace

TEST(HostReadme, the_two_command_lines_take_a_new_player_home_and_then_through_song_1_to_its_result) {
  if (samplePackDir().empty()) GTEST_SKIP() << "no sample pack built";
  const std::vector<std::string> lines = readmeInputLines();
  ASSERT_EQ(lines.size(), 2u) << "the README shows a first start and a song";
  TempDir data;
  const std::string dataDir = data.path() + "player";

  const std::string home = runReadmeLine(lines[0], dataDir, data.path() + "first.log");
  EXPECT_NE(home.find("; ended on Top; every input landed;"), std::string::npos) << home;
  EXPECT_EQ(debugLinesOf(home), std::vector<std::string>{}) << "a plain run keeps its debug lines to itself";
  EXPECT_EQ(queryStore(dataDir, "SELECT USER_NAME FROM userInfo"), "ハル") << "the name typed in the story";

  const std::string song = runReadmeLine(lines[1], dataDir, data.path() + "song.log");
  EXPECT_NE(song.find("; ended on GameLiveResultScene;"), std::string::npos) << song;
  EXPECT_EQ(debugLinesOf(song), std::vector<std::string>{}) << "a live's touches are no line of the console";
  const std::string record =
      queryStore(dataDir, "SELECT HIGH_SCORE, CELAR_COUNT FROM userMusic WHERE MUSIC_ID = '1' AND DIFFICULTY = '1'");
  const std::smatch parts = [&] {
    std::smatch m;
    std::regex_match(record, m, std::regex("([0-9]+)\\|([0-9]+)"));
    return m;
  }();
  ASSERT_EQ(parts.size(), 3u) << record;
  EXPECT_GT(std::stoi(parts[1]), 0) << "the notes tapped scored";
  EXPECT_GE(std::stoi(parts[2]), 1) << "the live was cleared";
}

namespace {

// Every core kept busy by scripts/load.sh until the guard goes.
class BusyCores {
 public:
  BusyCores() : load_(fork()) {
    if (load_ == 0) {
      setpgid(0, 0);
      execl("/bin/bash", "bash", VL_SOURCE_DIR "/scripts/load.sh", "3600", nullptr);
      _exit(127);
    }
    // The load's own group, so that its busy processes go with it.
    if (load_ > 0) setpgid(load_, load_);
  }
  ~BusyCores() {
    if (load_ <= 0) return;
    kill(-load_, SIGKILL);
    waitpid(load_, nullptr, 0);
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  pid_t load_;
};

constexpr int kFirstStartFrames = 2300;

// A first start of the program far into the tutorial, with the first-start inputs, through
// the play script and its own local game server; its summary line.
std::string firstStart(const std::string& shot) {
  TempDir dir;
  const std::string line = std::string("VIVLUNE_DATA_DIR=") + kReadmeDataDir + " " + kReadmeBuild +
                           "--headless --seed 1 --frames " + std::to_string(kFirstStartFrames) +
                           " --inputs scripts/play/first-start.inputs --screenshot " + shot;
  const std::string out = runReadmeLine(line, dir.path() + "data", dir.path() + "out.log");
  // The summary line up to the screenshot's name.
  const size_t summary = out.find("vivlune: ");
  return summary == std::string::npos ? out : out.substr(summary, out.find("; screenshot", summary) - summary);
}

}  // namespace

TEST(HostReadme, a_first_start_reaches_the_same_frame_on_a_busy_machine_as_on_an_idle_one) {
  if (samplePackDir().empty()) GTEST_SKIP() << "no sample pack built";
  TempDir shots;
  const std::string idle = firstStart(shots.path() + "idle.png");
  std::string busy;
  {
    const BusyCores cores;
    busy = firstStart(shots.path() + "busy.png");
  }
  // Far into the tutorial, with every tap on something a player can touch.
  EXPECT_EQ(idle.find("ended on TitleScene"), std::string::npos) << idle;
  EXPECT_NE(idle.find("every input landed"), std::string::npos) << idle;
  EXPECT_EQ(idle, busy);
  const PictureDifference difference =
      comparePictures(shots.path() + "idle.png", shots.path() + "busy.png", PictureTolerance{0, 0, 0});
  EXPECT_TRUE(difference.comparable);
  EXPECT_EQ(difference.largest, 0) << "the same picture, pixel for pixel";
}
