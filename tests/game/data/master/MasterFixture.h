// A writable directory and a packaged-assets directory wired into the engine's search paths,
// a key pair made once per run, and helpers that write real encrypted master files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/master/DataMaster.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "seal/MasterSealer.h"
#include "support/TempDir.h"

class MasterFixture : public ::testing::Test {
 public:
  MasterFixture();
  ~MasterFixture() override;

  static const MasterSealer& sealer();
  static DataMaster& master() { return *DataMaster::getInstance(); }

  std::string downloadedJsonDir() const { return writable_.path() + "resource/json/"; }
  std::string packagedJsonDir() const { return packaged_.path() + "json/"; }
  const std::string& packagedDir() const { return packaged_.path(); }
  const std::string& writableDir() const { return writable_.path(); }

  void writePublicKey() const;
  void writeDownloaded(const std::string& name, const std::string& jsonArray) const;
  void writePackaged(const std::string& name, const std::string& jsonArray) const;
  static void writeFile(const std::string& path, const std::string& text);
  static std::string readFile(const std::string& path);
  // A table in the cache from a JSON array of rows (a header element is put first).
  static void prime(const std::string& name, const std::string& rowsJson);

  // Log lines written during the test.
  const std::vector<std::string>& logLines() const { return lines_; }

 private:
  WritableDirFixture writable_;
  TempDir packaged_;
  std::vector<std::string> previousSearchPaths_;
  std::vector<std::string> lines_;
  engine::LogSink previousSink_;
};

// Local time of a date in the test's zone (standard time).
int64_t localInstant(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
