// Start-up: the application from launch to its first frame (audio context, view, first
// scene and its first-run settings); a returning player's launch through to the first frame
// of the home screen, on an installed data folder, headless, with the local game server on
// loopback; and the new database the title prepares, beside the same schema created by bare
// SQLite in one transaction, the floor for the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio.h"
#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "data/user/UserSchema.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/top/Top.h"
#include "support/LocalGameServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kLaunchLimit = std::chrono::seconds(20);
constexpr engine::Vec2 kScreenCentre{568, 320};
constexpr const char* kServerInfoPath = "/info/info_android.php";

// A fresh writable directory for each run, so every launch is a first one.
class FreshInstall {
 public:
  FreshInstall() : dir_(fs::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::FileUtils::getInstance().setWritablePath(dir_.string() + "/");
  }
  ~FreshInstall() { fs::remove_all(dir_); }
  std::string path() const { return dir_.string() + "/"; }

 private:
  fs::path dir_;
};

void quietLog() {
  engine::setLogSink([](const std::string&) {});
  engine::FileUtils::getInstance().setSearchPaths({VL_BINARY_DIR "/pack/assets"});
}

template <typename T>
bool running() {
  return dynamic_cast<T*>(Base::getRunningBase()) != nullptr;
}

// One launch, with frames stepped as fast as they run (also while an answer of the server
// is awaited) and the title and any movie tapped once each to go on, until the home screen
// has run its first frame; false past the limit.
bool launchToHomeScreen(engine::headless::HeadlessBackend& backend) {
  engine::Director::getInstance()->reset();
  GameApplication app;
  app.onLaunch();
  const Base* tapped = nullptr;
  const auto end = Clock::now() + kLaunchLimit;
  while (!running<Top>()) {
    if (Clock::now() > end) return false;
    const Base* screen = Base::getRunningBase();
    if (screen != tapped && (running<TitleScene>() || running<MovieScene>())) {
      tapped = screen;
      backend.tap(kScreenCentre);
    } else {
      backend.stepFrames(1);
    }
  }
  backend.stepFrames(1);
  return true;
}

// A returning player's data folder: the pack's resources as the downloads left them, the
// server's key, a database, a finished tutorial and a player that one launch registered.
class InstalledFolder {
 public:
  InstalledFolder() {
    const std::string pack = samplePackDir();
    if (pack.empty()) return;
    server_ = startLocalGameServer(pack, install_.path() + "devserver.sqlite");
    if (!server_) return;
    fs::copy(pack + "/resource", install_.path() + "resource", fs::copy_options::recursive);
    trustLocalGameServer(*server_, install_.path());
    engine::FileUtils::getInstance().setSearchPaths({pack + "/assets"});
    DataUser::getInstance()->prepareDatabase(true);
    AppData::setBool("isTutorialEnd", true);
    DataUser::getInstance()->isTutorialEnd = true;
    AppData::setInt("toShowPPupdateflag1", 1);
    AppData::setBool("notShowDataSavingPopup", true);
  }
  ~InstalledFolder() {
    engine::Director::getInstance()->reset();
    if (server_) server_->stop();
    GameConfig::reset();
  }

  // The launch that registers the player; the timed ones come after it.
  bool ready(engine::headless::HeadlessBackend& backend) {
    return server_ && launchToHomeScreen(backend) &&
           pumpMainThreadUntil([] { return !AppData::getString("accessToken").empty(); });
  }
  int serverInfoRequests() { return server_->requestCount(kServerInfoPath); }

 private:
  FreshInstall install_;
  std::unique_ptr<devserver::DevServer> server_;
};

void BM_LaunchToFirstFrame(benchmark::State& state) {
  quietLog();
  engine::headless::installAudio();
  engine::headless::HeadlessBackend backend;
  for (auto _ : state) {
    state.PauseTiming();
    FreshInstall install;
    state.ResumeTiming();
    {
      GameApplication app;
      app.onLaunch();
      backend.stepFrames(1);
      engine::Director::getInstance()->reset();
    }
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LaunchToHomeScreen(benchmark::State& state) {
  quietLog();
  engine::headless::installAudio();
  engine::headless::HeadlessBackend backend;
  InstalledFolder folder;
  if (!folder.ready(backend)) {
    state.SkipWithError("no installed folder: the sample pack is not built or the local server failed");
    return;
  }
  const int requestsBefore = folder.serverInfoRequests();
  for (auto _ : state) {
    if (!launchToHomeScreen(backend)) {
      state.SkipWithError("the home screen was not reached");
      return;
    }
  }
  // Each launch asks the local server for its information over loopback.
  state.counters["server_info_requests"] =
      static_cast<double>(folder.serverInfoRequests() - requestsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LaunchToHomeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrepareNewDatabase(benchmark::State& state) {
  quietLog();
  for (auto _ : state) {
    state.PauseTiming();
    FreshInstall install;
    state.ResumeTiming();
    DataUser::getInstance()->prepareDatabase(true);
  }
}
BENCHMARK(BM_PrepareNewDatabase)->Unit(benchmark::kMillisecond);

void BM_BareSchemaInOneTransaction(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshInstall install;
    state.ResumeTiming();
    sqlite3* db = nullptr;
    sqlite3_open((install.path() + "bare.db").c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const userschema::Table& table : userschema::tables()) {
      sqlite3_exec(db, userschema::createSql(table).c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}
BENCHMARK(BM_BareSchemaInOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
