/*
 * Gives a test an emptied store, its own directories and a Tokyo clock, and puts the process-wide
 * settings back afterwards. Tables reach the store in two ways: writeDownloaded and writePackaged
 * leave sealed pairs on disk that must be decrypted, while prime puts plain rows straight into the
 * cache.
 */
#include "MasterFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"

MasterFixture::MasterFixture() {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  previousSearchPaths_ = files.getSearchPaths();
  // The order decides which copy wins: the writable directory is searched before the packaged one.
  files.setSearchPaths({writable_.path() + "resource/", packaged_.path()});
  std::filesystem::create_directories(downloadedJsonDir());
  std::filesystem::create_directories(packagedJsonDir());
  // The sink captures this object, so the destructor has to put the previous one back before
  // lines_ is gone.
  previousSink_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  // The store is a singleton and would otherwise answer with the tables and player of the test
  // before.
  master().clearCache();
  master().setUserRows(nullptr);
  engine::Clock::setTimeZone("Asia/Tokyo");
}

MasterFixture::~MasterFixture() {
  master().clearCache();
  master().setUserRows(nullptr);
  engine::Clock::release();
  engine::Clock::setTimeZone("");
  engine::Random::reset();
  engine::setLogSink(previousSink_);
  engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
}

const MasterSealer& MasterFixture::sealer() {
  // Built on first use and then shared, so files sealed in one test run all match one public key.
  static const MasterSealer instance;
  return instance;
}

void MasterFixture::writePublicKey() const { writeFile(writable_.path() + "resource/server-public-key.pem", sealer().publicKeyPem()); }

void MasterFixture::writeDownloaded(const std::string& name, const std::string& jsonArray) const {
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_TRUE(sealer().writePair(downloadedJsonDir(), name, jsonArray));
}

void MasterFixture::writePackaged(const std::string& name, const std::string& jsonArray) const {
  ASSERT_TRUE(sealer().writePair(packagedJsonDir(), name, jsonArray));
}

void MasterFixture::writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk when this
  // returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string MasterFixture::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// rowsJson must start with "[", since its first character is cut off: [{"ID":1}] becomes
// [{},{"ID":1}]. An empty array is handled apart because it would turn into "[{},]", which is not
// valid JSON.
void MasterFixture::prime(const std::string& name, const std::string& rowsJson) {
  // rowsJson is "[{...},{...}]"; the header element goes in front.
  const std::string withHeader = rowsJson == "[]" ? "[{}]" : "[{}," + rowsJson.substr(1);
  ASSERT_TRUE(master().primeTable(name, withHeader)) << name;
}

// Counts in the zone set at the time of the call, so it needs the fixture's constructor to have
// run.
int64_t localInstant(int year, int month, int day, int hour, int minute, int second) {
  return engine::Clock::fromLocalDate({year, month, day, hour, minute, second});
}
