// The user-state store with a full card box (990 cards): the member list read and sorted, a
// party's strength for a live, the whole dump and its restore. Beside them, the same file
// read by a bare SQLite query and dumped by the sqlite3 command-line tool where it exists,
// so the store's own overhead shows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "scenes/lesson/CharaListOrder.h"

namespace {

constexpr int kCards = 990;
constexpr int kMasterCards = 200;
// The member list's key of the total, and its plain listing mode.
constexpr int kTotalKey = 5;
constexpr int kMemberListMode = 0;

std::string masterCards() {
  std::string rows = "[{}";
  for (int id = 1; id <= kMasterCards; ++id) {
    char row[400];
    std::snprintf(row, sizeof row,
                  ",{\"ID\":%d,\"NO\":%d,\"TYPE\":%d,\"RARE\":%d,\"SINMITSU_MAX\":10,\"EVO_SINMITSU_MAX\":20,"
                  "\"LIFE_INIT\":5,\"VOCAL_INIT\":%d,\"PERFORM_INIT\":200,\"VISUAL_INIT\":300,\"VOCAL_LVUP\":1,"
                  "\"PERFORM_LVUP\":2,\"VISUAL_LVUP\":3,\"EVO_ITEM\":0}",
                  id, (id - 1) % 8 + 1, (id - 1) % 3 + 1, (id - 1) % 4 + 1, 100 + id % 37);
    rows += row;
  }
  return rows + "]";
}

// A new database in a temporary writable directory, filled up to the card limit.
class Store {
 public:
  Store() {
    dir_ = std::filesystem::temp_directory_path() / ("bench_user_store_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    engine::FileUtils::getInstance().setWritablePath(dir_.string() + "/");
    DataMaster* master = DataMaster::getInstance();
    master->primeTable("master_user_rank.json", R"([{},{"RANK":1,"EXP":30,"STAMINA":10}])");
    master->primeTable("master_chara.json", masterCards());
    master->primeTable("master_rare.json", R"([{},{"LEVEL_MAX":30,"EVO_LEVEL_MAX":50},)"
                                           R"({"LEVEL_MAX":40,"EVO_LEVEL_MAX":60},{"LEVEL_MAX":50,"EVO_LEVEL_MAX":70},)"
                                           R"({"LEVEL_MAX":60,"EVO_LEVEL_MAX":80}])");
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    for (int id = 9; id <= kCards; ++id) {
      FieldMap card = master->getInitialCharaData(id % kMasterCards + 1, 0);
      card["ID"] = std::to_string(id);
      user->userChara_update(card, false);
    }
    dump_ = user->sqliteGetAllData();
  }
  ~Store() { std::filesystem::remove_all(dir_); }

  const std::string& dump() const { return dump_; }
  std::string databasePath() const { return DataUser::getInstance()->getDatabasePath(); }

 private:
  std::filesystem::path dir_;
  std::string dump_;
};

Store& store() {
  static Store instance;
  return instance;
}

// As the member list opens: the joined rows read, its order's columns taken from them and
// the cards sorted by their total.
void BM_MemberListReadAndSort(benchmark::State& state) {
  store();
  DataUser* user = DataUser::getInstance();
  for (auto _ : state) {
    user->setJoinUserCharaData();
    const charalist::CharaListOrder order(user->joinUserCharaList);
    benchmark::DoNotOptimize(order.sorted(kTotalKey, true, kMemberListMode));
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_MemberListRead(benchmark::State& state) {
  store();
  DataUser* user = DataUser::getInstance();
  for (auto _ : state) user->setJoinUserCharaData();
  state.SetItemsProcessed(state.iterations() * kCards);
}

// The floor for the read above: the same rows through one bare prepared statement.
void BM_BareSqliteCardRead(benchmark::State& state) {
  const std::string path = store().databasePath();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM userChara WHERE SYSTEM_STATUS = '0'", -1, &stmt, nullptr);
    int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        sqlite3_column_text(stmt, i);
        bytes += sqlite3_column_bytes(stmt, i);
      }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_PartyStrength(benchmark::State& state) {
  store();
  DataUser* user = DataUser::getInstance();
  const FieldMap guest = {{"LEADER_CHARA_ID", 12}, {"LEADER_CHARA_LIFE", 7}, {"LEADER_CHARA_VOCAL", 50},
                          {"LEADER_CHARA_PERFORM", 60}, {"LEADER_CHARA_VISUAL", 70}};
  for (auto _ : state) benchmark::DoNotOptimize(user->getPartyInfo(1, 1, 10.0f, 1, 1, 1, 1, guest, 1));
}

void BM_Dump(benchmark::State& state) {
  const Store& s = store();
  DataUser* user = DataUser::getInstance();
  for (auto _ : state) benchmark::DoNotOptimize(user->sqliteGetAllData());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.dump().size()));
}

// The same file dumped as SQL text by the sqlite3 command-line tool (process start included).
void BM_Sqlite3ToolDump(benchmark::State& state) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
    state.SkipWithError("no sqlite3 command-line tool");
    return;
  }
  const std::string command = "sqlite3 '" + store().databasePath() + "' .dump > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
  }
}

void BM_Restore(benchmark::State& state) {
  const Store& s = store();
  DataUser* user = DataUser::getInstance();
  for (auto _ : state) {
    if (!user->sqliteRestoreAllData(s.dump())) state.SkipWithError("restore failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.dump().size()));
}

}  // namespace

BENCHMARK(BM_MemberListReadAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberListRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteCardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartyStrength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ToolDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
