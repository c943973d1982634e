// Master-data load: the whole sample pack through the store (files read, keys unwrapped,
// hex decoded and decrypted, JSON parsed into rows, cached) as the store reads it on a few
// threads, and one table after another on one thread. In the same iterations, two floors
// over the same tables held in memory, both on one thread: the store's decryption (key
// unwrapping, hex decoding, AES) and parsing into rows alone, without files or cache, and
// the libraries alone (RSA opening of the key block, AES-256 over the binary cipher text,
// simdjson parsing without building rows).
// Beside them, one large generated table through the store, its decryption alone and the
// openssl tool decrypting the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/master/DataMaster.h"
#include "data/master/MasterCipher.h"
#include "data/master/MasterJson.h"
#include "engine/Encoding.h"
#include "engine/FileUtils.h"
#include "seal/MasterSealer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kLargeTableBytes = 5 * 1024 * 1024;
constexpr const char* kLargeTable = "master_bench_large.json";
const std::string kPack = std::string(VL_BINARY_DIR) + "/pack/";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of each measurement over the iterations of one run.
struct Best {
  double ms = std::numeric_limits<double>::max();
  void add(double value) { ms = std::min(ms, value); }
};

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// One table of the pack in memory, in the forms each floor starts from.
struct PackTable {
  std::string name;
  std::string tableHex;
  std::string keyHex;
  std::vector<uint8_t> keyBlock;
  std::vector<uint8_t> cipher;
};

struct Pack {
  std::vector<PackTable> tables;
  std::vector<std::string> names;
  std::string pem;
  std::unique_ptr<EVP_PKEY, PkeyFree> publicKey;
  Pack() {
    pem = readText(kPack + "resource/server-public-key.pem");
    for (const auto& entry : fs::directory_iterator(kPack + "resource/json")) {
      if (entry.path().extension() != ".json") continue;
      fs::path keyPath = entry.path();
      PackTable table{entry.path().filename().string(), readText(entry.path()),
                      readText(keyPath.replace_extension(".c")), {}, {}};
      table.keyBlock = MasterCipher::hexToBytes(table.keyHex).value_or(std::vector<uint8_t>());
      table.cipher = MasterCipher::hexToBytes(table.tableHex).value_or(std::vector<uint8_t>());
      names.push_back(table.name);
      tables.push_back(std::move(table));
    }
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    publicKey.reset(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
  }
};

const Pack& pack() {
  static const Pack loaded;
  return loaded;
}

void useWritable(const std::string& dir) {
  engine::FileUtils::getInstance().setWritablePath(dir);
  engine::FileUtils::getInstance().setSearchPaths({dir + "resource/"});
}

// The whole pack at once, as the store reads it on a few threads.
void loadAll(const Pack& tables) { benchmark::DoNotOptimize(DataMaster::getInstance()->preload(tables.names)); }

// One table after another on the calling thread.
void loadEach(const Pack& tables) {
  for (const std::string& name : tables.names) benchmark::DoNotOptimize(DataMaster::getInstance()->preload(name));
}

// A clear keeps the rows of unchanged files for the next read; a second forgets them too.
void forgetEveryRow() {
  DataMaster::getInstance()->clearCache();
  DataMaster::getInstance()->clearCache();
}

double storeLoadMs(const Pack& tables, void (*load)(const Pack&)) {
  forgetEveryRow();
  const auto start = Clock::now();
  load(tables);
  return millisecondsSince(start);
}

// The rows of the last round go first, untimed, as the store's cache does before its load,
// so that both meet the heap in the same state.
double decryptAndParseMs(const Pack& tables, std::vector<FieldMapList>& kept) {
  kept.clear();
  const auto start = Clock::now();
  for (const PackTable& table : tables.tables) {
    const auto plain = MasterCipher::open(table.tableHex, table.keyHex, tables.pem);
    kept.push_back(plain ? masterjson::parseRows(*plain, true).value_or(FieldMapList()) : FieldMapList());
  }
  return millisecondsSince(start);
}

bool libraryDecryptAndParse(const Pack& tables, const PackTable& table, simdjson::dom::parser& parser,
                            std::vector<unsigned char>& plain) {
  EVP_PKEY_CTX* rsa = EVP_PKEY_CTX_new(tables.publicKey.get(), nullptr);
  unsigned char opened[512];
  size_t openedSize = sizeof opened;
  const bool unwrapped = rsa && EVP_PKEY_verify_recover_init(rsa) > 0 &&
                         EVP_PKEY_CTX_set_rsa_padding(rsa, RSA_PKCS1_PADDING) > 0 &&
                         EVP_PKEY_verify_recover(rsa, opened, &openedSize, table.keyBlock.data(),
                                                 table.keyBlock.size()) > 0;
  EVP_PKEY_CTX_free(rsa);
  // The opened block's first bytes are the AES key, zero-filled.
  unsigned char key[MasterCipher::kKeySize] = {};
  std::copy_n(opened, std::min(openedSize, sizeof key), key);
  EVP_CIPHER_CTX* aes = EVP_CIPHER_CTX_new();
  plain.resize(table.cipher.size() + simdjson::SIMDJSON_PADDING);
  int written = 0;
  int last = 0;
  const bool decrypted =
      unwrapped && EVP_DecryptInit_ex(aes, EVP_aes_256_ecb(), nullptr, key, nullptr) == 1 &&
      EVP_DecryptUpdate(aes, plain.data(), &written, table.cipher.data(), static_cast<int>(table.cipher.size())) ==
          1 &&
      EVP_DecryptFinal_ex(aes, plain.data() + written, &last) == 1;
  EVP_CIPHER_CTX_free(aes);
  return decrypted && parser.parse(plain.data(), static_cast<size_t>(written + last), false).error() ==
                          simdjson::SUCCESS;
}

double librariesMs(const Pack& tables, simdjson::dom::parser& parser) {
  std::vector<unsigned char> plain;
  const auto start = Clock::now();
  for (const PackTable& table : tables.tables) {
    benchmark::DoNotOptimize(libraryDecryptAndParse(tables, table, parser, plain));
  }
  return millisecondsSince(start);
}

// The figure and its floors in the same iterations, so that the ratios hold under a busy machine.
void BM_StoreLoadsSamplePack(benchmark::State& state) {
  const Pack& tables = pack();
  if (tables.tables.empty()) {
    state.SkipWithError("the sample pack is not built");
    return;
  }
  useWritable(kPack);
  simdjson::dom::parser parser;
  Best store;
  Best serial;
  Best decryptAndParse;
  Best libraries;
  // The process's first load opens every key with RSA; later ones find the keys kept.
  double firstLoad = 0;
  std::vector<FieldMapList> kept;
  kept.reserve(tables.tables.size());
  for (auto _ : state) {
    const double loadMs = storeLoadMs(tables, loadAll);
    if (firstLoad == 0) firstLoad = loadMs;
    state.SetIterationTime(loadMs / 1000);
    store.add(loadMs);
    serial.add(storeLoadMs(tables, loadEach));
    decryptAndParse.add(decryptAndParseMs(tables, kept));
    libraries.add(librariesMs(tables, parser));
  }
  state.counters["tables"] = static_cast<double>(tables.tables.size());
  state.counters["best_ms"] = store.ms;
  state.counters["first_load_ms"] = firstLoad;
  state.counters["one_by_one_ms"] = serial.ms;
  state.counters["decrypt_parse_ms"] = decryptAndParse.ms;
  state.counters["x_decrypt_parse"] = store.ms / decryptAndParse.ms;
  state.counters["libraries_ms"] = libraries.ms;
  state.counters["x_libraries"] = store.ms / libraries.ms;
}
BENCHMARK(BM_StoreLoadsSamplePack)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// After a live the cache is cleared and the next screens ask for their tables again; their
// files unchanged, the rows come back without being decoded again.
void BM_PostLiveReload(benchmark::State& state) {
  const Pack& tables = pack();
  useWritable(kPack);
  loadAll(tables);
  for (auto _ : state) {
    DataMaster::getInstance()->clearCache();
    loadAll(tables);
  }
  state.counters["tables"] = static_cast<double>(tables.tables.size());
}
BENCHMARK(BM_PostLiveReload)->Unit(benchmark::kMillisecond);

// A getter of every table of the pack, once loaded: the shared table, no copy.
void BM_StoreHandsOutSamplePack(benchmark::State& state) {
  const Pack& tables = pack();
  useWritable(kPack);
  loadAll(tables);
  for (auto _ : state) {
    for (const PackTable& table : tables.tables) {
      benchmark::DoNotOptimize(DataMaster::getInstance()->getJson_v2(table.name));
    }
  }
}
BENCHMARK(BM_StoreHandsOutSamplePack)->Unit(benchmark::kMillisecond);

// One work folder laid out as the game's writable directory, holding the large table.
struct LargeTable {
  std::string dir;
  std::string plain;
  std::vector<uint8_t> key = std::vector<uint8_t>(32, 0x3c);
  std::string tableHex;
  std::string cipherFile;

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
    tableHex = sealed->tableHex;
    std::ofstream(dir + "resource/json/" + kLargeTable) << sealed->tableHex;
    std::ofstream(dir + "resource/json/master_bench_large.c") << sealed->keyHex;
    std::ofstream(dir + "resource/server-public-key.pem") << sealer.publicKeyPem();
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

void BM_StoreLoadsLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  useWritable(table.dir);
  DataMaster& master = *DataMaster::getInstance();
  for (auto _ : state) {
    // Every iteration reads the file again, and the last rows are freed untimed.
    forgetEveryRow();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(master.preload(kLargeTable));
    state.SetIterationTime(millisecondsSince(start) / 1000);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.tableHex.size()));
  // What the cached rows hold on the heap, against the decrypted JSON they came from.
  forgetEveryRow();
  const size_t before = mallinfo2().uordblks;
  master.preload(kLargeTable);
  state.counters["x_json_memory"] = static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(table.plain.size());
}
BENCHMARK(BM_StoreLoadsLargeTable)->Unit(benchmark::kMillisecond)->UseManualTime();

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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (table.tableHex.size() / 2)));
}
BENCHMARK(BM_OpensslToolDecryptsLargeTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hex decoding and decryption of the large table, from memory.
void BM_DecryptOnlyLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  for (auto _ : state) benchmark::DoNotOptimize(MasterCipher::decryptTable(table.tableHex, table.key));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.tableHex.size()));
}
BENCHMARK(BM_DecryptOnlyLargeTable)->Unit(benchmark::kMillisecond);

void BM_RowsFromLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  for (auto _ : state) benchmark::DoNotOptimize(masterjson::parseRows(table.plain, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.plain.size()));
}
BENCHMARK(BM_RowsFromLargeTable)->Unit(benchmark::kMillisecond);

void BM_SimdjsonAloneLargeTable(benchmark::State& state) {
  LargeTable& table = large();
  simdjson::dom::parser parser;
  const simdjson::padded_string text(table.plain);
  for (auto _ : state) benchmark::DoNotOptimize(parser.parse(text).error());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.plain.size()));
}
BENCHMARK(BM_SimdjsonAloneLargeTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
