// Start-up: the application from launch to its first frame (audio context, view, first
// scene and its first-run settings), and the new database the title prepares. Beside them,
// the same schema created by bare SQLite in one transaction, the floor for the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio.h"
#include "data/user/DataUser.h"
#include "data/user/UserSchema.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// A fresh writable directory for each run, so every launch is a first one.
class FreshInstall {
 public:
  FreshInstall() : dir_(std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::FileUtils::getInstance().setWritablePath(dir_.string() + "/");
  }
  ~FreshInstall() { std::filesystem::remove_all(dir_); }
  std::string path() const { return dir_.string() + "/"; }

 private:
  std::filesystem::path dir_;
};

void quietLog() {
  engine::setLogSink([](const std::string&) {});
  engine::FileUtils::getInstance().setSearchPaths({VL_BINARY_DIR "/pack/assets"});
}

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
