/*
 * Checks how the store finds, decrypts, parses, caches and reloads its tables, and how it behaves
 * when any of that fails. A table is a pair on disk: a .json file with the encrypted rows in hex
 * and a .c file of the same name with the wrapped key, which the server's public key opens. Tests
 * write such pairs with the fixture's sealer, read them through getJson_v2, and use clearCache to
 * force another look at the files. Failures are seen as an empty result plus log lines, and later
 * tests add preloading and several threads.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "MasterFixture.h"
#include "data/master/MasterCipher.h"

namespace {

constexpr const char* kTable = "master_sample.json";
// The first element is the header that getJson_v2 drops, so a good read of these three gives 2
// rows.
const std::string kRows = R"([{"ID":"header"},{"ID":1,"NAME":"first"},{"ID":2,"NAME":"second"}])";

class StoreTest : public MasterFixture {};

TEST_F(StoreTest, downloaded_copy_wins_and_packaged_copy_uses_its_own_key_file) {
  writePublicKey();
  writePackaged(kTable, R"([{}, {"FROM":"packaged"}])");
  EXPECT_EQ(master().getJson_v2(kTable).at(0).at("FROM").asString(), "packaged");

  writeDownloaded(kTable, R"([{}, {"FROM":"downloaded"}])");
  // Without this the packaged rows would still be served from the cache and the new file would go
  // unnoticed.
  master().clearCache();
  EXPECT_EQ(master().getJson_v2(kTable).at(0).at("FROM").asString(), "downloaded");
}

TEST_F(StoreTest, first_element_is_a_header_but_plain_files_keep_it) {
  writePublicKey();
  writeDownloaded(kTable, kRows);
  const FieldMapList rows = master().getJson_v2(kTable);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("ID").asInt(), 1);

  writeFile(packagedJsonDir() + "master_tutorial_title.json", kRows);
  // getLocalJson reads plain files and drops no header, so all 3 elements stay.
  EXPECT_EQ(master().getLocalJson("json/master_tutorial_title.json").size(), 3u);
}

TEST_F(StoreTest, a_missing_file_is_looked_for_once_until_the_cache_is_cleared) {
  writePublicKey();
  EXPECT_TRUE(master().getJson_v2(kTable).empty());
  writeDownloaded(kTable, kRows);
  // The miss itself is cached, so a file that arrives later stays unseen until clearCache.
  EXPECT_TRUE(master().getJson_v2(kTable).empty());
  master().clearCache();
  EXPECT_EQ(master().getJson_v2(kTable).size(), 2u);
}

TEST_F(StoreTest, json_values_convert_by_the_variant_rules) {
  // Numbers are held as 32-bit floats. 16777217 is 2^24 + 1, which such a float cannot hold, so it
  // reads as 16777216; as a string, a number gets seven decimals.
  prime(kTable, R"([{"NUM":1,"TEXT":"12","NULL":null,"BIG":16777217,"FLAG":true,"LIST":[1]}])");
  const FieldMap row = master().getJson_v2(kTable).at(0);
  EXPECT_EQ(row.at("NUM").asInt(), 1);
  EXPECT_FLOAT_EQ(row.at("NUM").asFloat(), 1.0f);
  EXPECT_EQ(row.at("NUM").asString(), "1.0000000");
  EXPECT_EQ(row.at("TEXT").asInt(), 12);
  EXPECT_EQ(row.at("TEXT").asString(), "12");
  EXPECT_EQ(row.at("NULL").asInt(), 0);
  EXPECT_EQ(row.at("NULL").asString(), "");
  EXPECT_EQ(row.at("BIG").asInt(), 16777216);
  // Booleans and lists have no string form and read as empty.
  EXPECT_EQ(row.at("FLAG").asString(), "");
  EXPECT_EQ(row.at("LIST").asString(), "");
}

TEST_F(StoreTest, a_key_holding_a_zero_byte_decrypts) {
  std::vector<uint8_t> key(32, 0x5a);
  // Code that took the key for a C string would stop here and be left with 3 of the 32 bytes.
  key[3] = 0x00;
  const auto sealed = sealer().seal(kRows, key);
  ASSERT_TRUE(sealed);
  writePublicKey();
  writeFile(downloadedJsonDir() + kTable, sealed->tableHex);
  writeFile(downloadedJsonDir() + "master_sample.c", sealed->keyHex);
  EXPECT_EQ(master().getJson_v2(kTable).size(), 2u);
}

TEST_F(StoreTest, returned_rows_are_copies) {
  prime(kTable, R"([{"ID":1}])");
  // Declared as a value and not as a reference, so the edits below touch this copy and must not
  // reach the cache.
  FieldMapList rows = master().getJson_v2(kTable);
  rows[0]["ID"] = 99;
  rows[0]["IS_NEAREST"] = 1;
  EXPECT_EQ(master().getJson_v2(kTable).at(0).size(), 1u);
  EXPECT_EQ(master().getJson_v2(kTable).at(0).at("ID").asInt(), 1);
}

TEST_F(StoreTest, a_whole_table_is_handed_out_shared_and_a_reload_elsewhere_leaves_it_readable) {
  writePublicKey();
  writeDownloaded("master_chara.json", kRows);
  const FieldMapList& first = master().getJson_v2("master_chara.json");
  // Equal addresses prove that no copy is made: both calls hand out the same list.
  EXPECT_EQ(&master().getJson_v2("master_chara.json"), &first);
  EXPECT_EQ(&master().getCharaData(), &first);

  // Another thread clears the cache and reads the rewritten table several times over.
  writeDownloaded("master_chara.json", R"([{}, {"ID":7}])");
  std::thread([] {
    for (int i = 0; i < 3; ++i) {
      master().clearCache();
      EXPECT_EQ(master().getJson_v2("master_chara.json").at(0).at("ID").asInt(), 7);
    }
  }).join();
  // The reference was obtained on this thread, so the clears and reloads on the other thread must
  // leave its old rows alive and unchanged.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].at("NAME").asString(), "second");
  // A new call on this thread gets the reloaded table.
  EXPECT_EQ(master().getCharaData().at(0).at("ID").asInt(), 7);
}

TEST_F(StoreTest, prime_refuses_what_is_not_a_json_array) {
  EXPECT_FALSE(master().primeTable(kTable, R"({"ID":1})"));
  EXPECT_FALSE(master().primeTable(kTable, "[{"));
  // A refused prime leaves no partly parsed rows behind.
  EXPECT_TRUE(master().getJson_v2(kTable).empty());
}

TEST_F(StoreTest, table_names_that_leave_the_resource_folder_are_refused) {
  writePublicKey();
  // A well-sealed pair really lies two levels above the json folder, so the empty result comes
  // from refusing the name and not from a missing file.
  ASSERT_TRUE(sealer().writePair(writableDir(), "outside.json", kRows));
  EXPECT_TRUE(master().getJson_v2("../../outside.json").empty());
  // The name here is built from the argument, and it is held to the same rule.
  EXPECT_TRUE(master().getGachaDetail("../../../outside").empty());
  EXPECT_FALSE(logLines().empty());
}

// Each case damages one part of an otherwise good pair.
struct Damage {
  const char* name;
  // A plain function pointer, so the lambdas in the table below can capture nothing and work
  // through the fixture's static helpers. They change the files in place.
  void (*apply)(MasterFixture& fixture, const std::string& tablePath, const std::string& keyPath);
};

class DamagedFileTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

// Swaps one hex digit for a different one, so the text stays valid hex of the same length and only
// the bytes it stands for change. The position must lie inside the string.
std::string flippedByte(std::string hex, size_t at) {
  hex[at] = hex[at] == '0' ? '1' : '0';
  return hex;
}

const Damage kDamages[] = {
    {"truncated_table", [](MasterFixture&, const std::string& table, const std::string&) {
       const std::string hex = DamagedFileTest::readFile(table);
       // 32 hex digits are 16 bytes, one AES block. What is left is still a whole number of
       // blocks, so the length does not give the damage away.
       DamagedFileTest::writeFile(table, hex.substr(0, hex.size() - 32));
     }},
    {"odd_length_table", [](MasterFixture&, const std::string& table, const std::string&) {
       DamagedFileTest::writeFile(table, DamagedFileTest::readFile(table) + "a");
     }},
    {"non_hex_table", [](MasterFixture&, const std::string& table, const std::string&) {
       std::string hex = DamagedFileTest::readFile(table);
       // The length stays even, so it is the character itself that has to be refused.
       hex[10] = 'x';
       DamagedFileTest::writeFile(table, hex);
     }},
    {"tampered_last_block", [](MasterFixture&, const std::string& table, const std::string&) {
       const std::string hex = DamagedFileTest::readFile(table);
       // One changed digit garbles the whole last block when it is decrypted, and that block holds
       // the padding.
       DamagedFileTest::writeFile(table, flippedByte(hex, hex.size() - 1));
     }},
    {"tampered_key_block", [](MasterFixture&, const std::string&, const std::string& key) {
       DamagedFileTest::writeFile(key, flippedByte(DamagedFileTest::readFile(key), 40));
     }},
    {"truncated_key_block", [](MasterFixture&, const std::string&, const std::string& key) {
       const std::string hex = DamagedFileTest::readFile(key);
       DamagedFileTest::writeFile(key, hex.substr(0, hex.size() / 2));
     }},
    {"missing_key_file", [](MasterFixture&, const std::string&, const std::string& key) {
       std::filesystem::remove(key);
     }},
    {"key_of_another_server", [](MasterFixture&, const std::string&, const std::string& key) {
       const MasterSealer other;
       // The key block is intact but was made with another private key, so this server's public
       // key does not open it.
       DamagedFileTest::writeFile(key, other.seal("[]")->keyHex);
     }},
    {"not_a_json_array", [](MasterFixture&, const std::string& table, const std::string& key) {
       // Sealed correctly, so decryption succeeds and the failure comes from the JSON being an
       // object. Both files are replaced because the table and its key belong together.
       const auto sealed = DamagedFileTest::sealer().seal(R"({"ID":1})");
       DamagedFileTest::writeFile(table, sealed->tableHex);
       DamagedFileTest::writeFile(key, sealed->keyHex);
     }},
};

TEST_P(DamagedFileTest, a_damaged_pair_reads_empty_is_logged_and_is_not_cached) {
  writePublicKey();
  const std::string table = downloadedJsonDir() + kTable;
  const std::string key = downloadedJsonDir() + "master_sample.c";
  // A fixed key keeps the damaged cipher text the same on every run.
  const auto sealed = sealer().seal(kRows, std::vector<uint8_t>(32, 0x42));
  ASSERT_TRUE(sealed);
  writeFile(table, sealed->tableHex);
  writeFile(key, sealed->keyHex);
  // The damage is done before the first read, so no good rows can be in the cache.
  GetParam().apply(*this, table, key);

  EXPECT_TRUE(master().getJson_v2(kTable).empty());
  EXPECT_FALSE(logLines().empty());

  // A repaired download is read at the next call: the failure left nothing behind.
  writeDownloaded(kTable, kRows);
  EXPECT_EQ(master().getJson_v2(kTable).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, a_server_key_replaced_after_it_was_read_opens_the_next_tables) {
  const std::string pem = writableDir() + "resource/server-public-key.pem";
  // An old stamp lets the test tell the first key file from its replacements by time.
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  writePublicKey();
  std::filesystem::last_write_time(pem, anHourAgo);
  writeDownloaded(kTable, kRows);
  ASSERT_EQ(master().getJson_v2(kTable).size(), 2u);

  // A download puts another server's key in its place, and tables sealed for it.
  const MasterSealer other;
  // The new key is tried twice: first with the present time as its stamp, then with one a minute
  // after the first key's. Both must count as a changed file.
  for (const bool aged : {false, true}) {
    writeFile(pem, other.publicKeyPem());
    if (aged) std::filesystem::last_write_time(pem, anHourAgo + std::chrono::minutes(1));
    // A new name on each pass makes sure that the table has to be decrypted and is not found in
    // the cache.
    const std::string name = aged ? "master_aged.json" : "master_fresh.json";
    ASSERT_TRUE(other.writePair(downloadedJsonDir(), name, kRows));
    EXPECT_EQ(master().getJson_v2(name).size(), 2u) << name;
  }
}

TEST_F(StoreTest, a_missing_server_key_reads_empty_and_the_packaged_key_stands_in) {
  writeDownloaded(kTable, kRows);
  EXPECT_TRUE(master().getJson_v2(kTable).empty());
  writeFile(packagedJsonDir() + "server-public-key.pem", sealer().publicKeyPem());
  // No clearCache is needed here: a read that failed for want of the server key is not remembered,
  // unlike a table file that is missing.
  EXPECT_EQ(master().getJson_v2(kTable).size(), 2u);
}

TEST_F(StoreTest, a_key_opened_once_is_kept_only_for_the_server_key_it_was_opened_with) {
  const std::vector<uint8_t> key(MasterCipher::kKeySize, 7);
  const auto sealed = sealer().seal("[]", key);
  ASSERT_TRUE(sealed);
  // The first pass opens the key and the second may use the kept result; both have to give the
  // same bytes.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(MasterCipher::unwrapKey(sealed->keyHex, sealer().publicKeyPem()), key) << read;
  }
  const MasterSealer other;
  // The same wrapped key is asked for with another public key, so a result kept by the wrapped key
  // alone would wrongly match.
  EXPECT_NE(MasterCipher::unwrapKey(sealed->keyHex, other.publicKeyPem()), key);
}

TEST_F(StoreTest, hex_accepts_either_case_and_refuses_anything_else) {
  EXPECT_EQ(MasterCipher::hexToBytes("0aFf"), (std::vector<uint8_t>{0x0a, 0xff}));
  // A line break at the end is tolerated, while a foreign character or an odd number of digits is
  // refused.
  EXPECT_EQ(MasterCipher::hexToBytes("00\n"), (std::vector<uint8_t>{0x00}));
  EXPECT_FALSE(MasterCipher::hexToBytes("0g"));
  EXPECT_FALSE(MasterCipher::hexToBytes("abc"));

}

TEST_F(StoreTest, tables_of_every_length_around_the_decryption_rounds_decrypt_whole) {
  const std::vector<uint8_t> key(32, 0x24);
  // The lengths lie just below, at and just above the 16-byte cipher block and 8192 bytes, and the
  // last spans several such stretches with 5 bytes left over. A text of exactly 16 bytes also
  // needs a further block for its padding.
  for (const size_t length : {1u, 15u, 16u, 17u, 8191u, 8192u, 8193u, 3 * 8192u + 5}) {
    // The text need not be JSON, since decryptTable returns it before any parsing.
    const std::string plain(length, 'p');
    const auto sealed = sealer().seal(plain, key);
    ASSERT_TRUE(sealed);
    const auto opened = MasterCipher::decryptTable(sealed->tableHex, key);
    ASSERT_TRUE(opened) << length;
    EXPECT_EQ(opened->text(), plain) << length;
  }
}

// Tables of many sizes, a damaged pair, a file that exists nowhere and a refused name.
TEST_F(StoreTest, tables_preloaded_together_read_as_one_after_another_with_the_same_failures) {
  writePublicKey();
  std::vector<std::string> names;
  for (int table = 0; table < 12; ++table) {
    std::string rows = R"([{"ID":"header"})";
    // Sizes grow from no rows for table 0, which holds just its header, to 11 * 11 * 20 = 2420
    // rows for table 11.
    for (int row = 0; row < table * table * 20; ++row) {
      rows += R"(,{"ID":)" + std::to_string(row) + R"(,"NAME":"t)" + std::to_string(table) + R"("})";
    }
    names.push_back("master_table" + std::to_string(table) + ".json");
    writeDownloaded(names.back(), rows + "]");
  }
  const std::string damaged = "master_damaged.json";
  writeDownloaded(damaged, kRows);
  writeFile(downloadedJsonDir() + "master_damaged.c", "00");
  // The failing names go into the middle of the list, so a failure that ended the batch early
  // would lose the tables after them.
  names.insert(names.begin() + 5, {damaged, "master_nowhere.json", "../outside.json"});

  std::vector<FieldMapList> oneByOne;
  for (const std::string& name : names) oneByOne.push_back(master().getJson_v2(name));
  // logLines returns a reference to a list that keeps growing, so the lines are copied at this
  // point.
  std::vector<std::string> oneByOneLines = logLines();
  master().clearCache();
  const size_t linesBefore = logLines().size();

  size_t rows = 0;
  for (const FieldMapList& table : oneByOne) rows += table.size();
  // preload returns the total number of rows, to which the failing names add nothing.
  EXPECT_EQ(master().preload(names), rows);
  // Taken before the tables are read again below, because a failed pair is not cached and would
  // log its reason once more.
  std::vector<std::string> togetherLines(logLines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                         logLines().end());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(master().getJson_v2(names[i]), oneByOne[i]) << names[i];
  // The cipher's own reasons come from the reading threads, so only the order may differ.
  std::sort(oneByOneLines.begin(), oneByOneLines.end());
  std::sort(togetherLines.begin(), togetherLines.end());
  EXPECT_EQ(togetherLines, oneByOneLines);
  EXPECT_FALSE(togetherLines.empty());

  // The damaged pair was not cached: repaired, it reads at the next call.
  writeDownloaded(damaged, kRows);
  EXPECT_EQ(master().getJson_v2(damaged).size(), 2u);
}

// An installed pack's files are old; the store trusts only stamps of files that old.
std::filesystem::file_time_type anHourAgo() {
  return std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
}

TEST_F(StoreTest, after_a_clear_a_table_is_read_again_unless_its_files_are_the_very_same) {
  namespace fs = std::filesystem;
  const std::string table = downloadedJsonDir() + kTable;
  const std::string key = downloadedJsonDir() + "master_sample.c";
  const std::string pem = writableDir() + "resource/server-public-key.pem";
  // Each change writes rows of the same size, so that only the files' stamps tell it apart;
  // "none" keeps every stamp, standing for unchanged files: its old rows show nothing was read.
  struct Case {
    const char* change;
    const char* seen;
  };
  // Each change is tried twice, with the table reloaded by getJson_v2 itself and by preload, as
  // both must come to the same decision.
  for (const bool batch : {false, true}) {
    for (const Case& c : {Case{"none", "aa"}, {"written", "bb"}, {"replaced", "bb"}, {"key", "bb"}}) {
      SCOPED_TRACE(std::string(c.change) + (batch ? " batch" : ""));
      master().clearCache();
      writePublicKey();
      writeDownloaded(kTable, R"([{}, {"V":"aa"}])");
      const auto then = anHourAgo();
      // The public key gets the same old stamp as the pair; writePublicKey has just rewritten it,
      // and a young file would not be trusted.
      for (const std::string& path : {table, key, pem}) fs::last_write_time(path, then);
      ASSERT_EQ(master().getJson_v2(kTable).at(0).at("V").asString(), "aa");
      master().clearCache();

      const std::string change = c.change;
      if (change == "replaced") {
        writeDownloaded("master_other.json", R"([{}, {"V":"bb"}])");
        // Renaming puts a different file under the old name. Its size and, after the stamps are
        // set below, its time are the same, so it must be recognised by the file's own identity.
        fs::rename(downloadedJsonDir() + "master_other.json", table);
        fs::rename(downloadedJsonDir() + "master_other.c", key);
      } else {
        writeDownloaded(kTable, R"([{}, {"V":"bb"}])");
      }
      fs::last_write_time(table, change == "written" ? then - std::chrono::seconds(1) : then);
      // A new stamp on the key file alone is enough to have the table read again.
      fs::last_write_time(key, change == "key" ? then - std::chrono::seconds(1) : then);
      if (batch) master().preload(std::vector<std::string>{kTable});
      EXPECT_EQ(master().getJson_v2(kTable).at(0).at("V").asString(), c.seen);
    }
  }
  // Files younger than the trust span are read again after every clear.
  writeDownloaded(kTable, R"([{}, {"V":"cc"}])");
  // Still the rows of the loop's last pass: without a clear, the store does not look at the files.
  EXPECT_EQ(master().getJson_v2(kTable).at(0).at("V").asString(), "bb");
  master().clearCache();
  EXPECT_EQ(master().getJson_v2(kTable).at(0).at("V").asString(), "cc");
}

TEST_F(StoreTest, readers_on_several_threads_share_the_cache_while_it_is_cleared) {
  writePublicKey();
  writeDownloaded(kTable, kRows);
  std::vector<std::thread> readers;
  // The threads only count wrong results, and the one check is made on the main thread after they
  // have ended.
  std::atomic<int> wrongSizes{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        FieldMapList rows = master().getJson_v2(kTable);
        if (rows.size() != 2) ++wrongSizes;
        // Each reader writes to its own copy, so these edits must never show up in another
        // thread's rows.
        rows[0]["ID"] = i;
      }
    });
  }
  // Clears run while the readers are busy, so a reader may find the cache full or just emptied and
  // must get both rows either way.
  for (int i = 0; i < 20; ++i) master().clearCache();
  // The threads use the counter by reference, so they have to end before it is read and goes out
  // of scope.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrongSizes.load(), 0);
}

}  // namespace
