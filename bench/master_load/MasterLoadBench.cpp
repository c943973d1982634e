// Master-data load: the whole sample pack and one large generated table, loaded, unwrapped,
// decrypted and parsed by the store, beside the openssl tool decrypting the same bytes and
// beside the JSON parse alone, so that the store's own overhead shows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/master/DataMaster.h"
#include "data/master/MasterCipher.h"
#include "engine/Encoding.h"
#include "engine/FileUtils.h"
#include "seal/MasterSealer.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kLargeTableBytes = 5 * 1024 * 1024;
constexpr const char* kLargeTable = "master_bench_large.json";
const std::string kPack = std::string(VL_BINARY_DIR) + "/pack/";

// One work folder laid out as the game's writable directory, holding the large table.
struct LargeTable {
  std::string dir;
  std::string plain;
  std::vector<uint8_t> key = std::vector<uint8_t>(32, 0x3c);
  std::string cipherFile;
  size_t hexBytes = 0;

  LargeTable() {
    dir = (fs::temp_directory_path() / "vivlune-bench-master").string() + "/";
    fs::create_directories(dir + "resource/json");
    plain = "[{\"ID\":\"ID\"}";
    for (int id = 1; plain.size() < kLargeTableBytes; ++id) {
      plain += ",{\"ID\":" + std::to_string(id) + ",\"NAME\":\"row " + std::to_string(id) +
               "\",\"VALUE\":" + std::to_string(id * 7 % 1000) + ",\"RATE\":" + std::to_string(id % 100) + ".5}";
    }
    plain += "]";
    const MasterSealer sealer;
    const auto sealed = sealer.seal(plain, key);
    std::ofstream(dir + "resource/json/" + kLargeTable) << sealed->tableHex;
    std::ofstream(dir + "resource/json/master_bench_large.c") << sealed->keyHex;
    std::ofstream(dir + "resource/server-public-key.pem") << sealer.publicKeyPem();
    hexBytes = sealed->tableHex.size();
    const auto cipher = MasterCipher::hexToBytes(sealed->tableHex);
    cipherFile = dir + "large.bin";
    std::ofstream(cipherFile, std::ios::binary).write(reinterpret_cast<const char*>(cipher->data()),
                                                     static_cast<std::streamsize>(cipher->size()));
  }
  ~LargeTable() { fs::remove_all(dir); }
};

LargeTable& large() {
  static LargeTable table;
  return table;
}

void useWritable(const std::string& dir) {
  engine::FileUtils::getInstance().setWritablePath(dir);
  engine::FileUtils::getInstance().setSearchPaths({dir + "resource/"});
}

void BM_StoreLoadsSamplePack(benchmark::State& state) {
  std::vector<std::string> names;
  size_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(kPack + "resource/json")) {
    if (entry.path().extension() != ".json") continue;
    names.push_back(entry.path().filename().string());
    bytes += fs::file_size(entry.path());
  }
  if (names.empty()) {
    state.SkipWithError("the sample pack is not built");
    return;
  }
  useWritable(kPack);
  DataMaster& master = *DataMaster::getInstance();
  for (auto _ : state) {
    master.clearCache();
    for (const std::string& name : names) benchmark::DoNotOptimize(master.getJson_v2(name));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["tables"] = static_cast<double>(names.size());
}

void BM_StoreLoadsLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  useWritable(table.dir);
  DataMaster& master = *DataMaster::getInstance();
  for (auto _ : state) {
    master.clearCache();
    benchmark::DoNotOptimize(master.getJson_v2(kLargeTable));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.hexBytes));
}

// The same cipher text through the openssl tool (process start included).
void BM_OpensslToolDecryptsLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  const std::string command = "openssl enc -d -aes-256-ecb -K " + engine::toHex(table.key) + " -in '" +
                              table.cipherFile + "' -out /dev/null 2>/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("openssl is not available");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (table.hexBytes / 2)));
}

void BM_DecryptOnlyLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  std::ifstream in(table.dir + "resource/json/" + kLargeTable);
  const std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) benchmark::DoNotOptimize(MasterCipher::decryptTable(hex, table.key));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * hex.size()));
}

void BM_JsonParseAloneLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  for (auto _ : state) benchmark::DoNotOptimize(DataMaster::parseJsonString(table.plain, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.plain.size()));
}

BENCHMARK(BM_StoreLoadsSamplePack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLoadsLargeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpensslToolDecryptsLargeTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecryptOnlyLargeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseAloneLargeTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
