// The local game server in-process on a free loopback port, with the client's address
// pointed at it. Header-only: only the test binaries that link the server include it.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "engine/FileUtils.h"
#include "server/DevServer.h"
#include "support/MainThreadPump.h"

// A pack without the server's event calendar gets one: event 1 of every kind, running.
inline void giveEventCalendar(const std::string& packDir) {
  const std::string path = packDir + "/server/master_events.json";
  if (std::filesystem::exists(path)) return;
  std::filesystem::create_directories(packDir + "/server");
  nlohmann::json rows = nlohmann::json::array();
  for (int type = 1; type <= 5; ++type) {
    rows.push_back({{"ID", type}, {"TYPE", type}, {"EVENT_ID", 1}, {"START_YEAR", 2000}, {"START_MONTH", 1}, {"START_DAY", 1},
                    {"END_YEAR", 2099}, {"END_MONTH", 1}, {"END_DAY", 1}, {"COMPLETE_YEAR", 2099}, {"COMPLETE_MONTH", 1},
                    {"COMPLETE_DAY", 2}});
  }
  std::ofstream(path) << rows.dump();
}

// The pack the build writes; empty when it was not built.
inline std::string samplePackDir() {
  const std::string pack = std::string(VL_BINARY_DIR) + "/pack";
  return std::filesystem::exists(pack + "/keys/server-private-key.pem") ? pack : std::string();
}

// A pack without the server's copies of the song, card and skill tables gets the sample pack's
// (its calendar stays its own), so that its server knows what the lives it is sent can give.
inline void giveLiveTables(const std::string& packDir) {
  const std::string sample = samplePackDir();
  if (sample.empty() || std::filesystem::exists(packDir + "/server/master_music.json")) return;
  std::filesystem::create_directories(packDir + "/server");
  for (const auto& entry : std::filesystem::directory_iterator(sample + "/server")) {
    const std::string name = entry.path().filename().string();
    const std::string target = packDir + "/server/" + name;
    if (name.rfind("master_", 0) != 0 || name == "master_events.json" || name == "master_team_name.json" ||
        std::filesystem::exists(target)) {
      continue;
    }
    std::filesystem::copy_file(entry.path(), target);
  }
}

// The server's pack knows one more chart, over the sample pack's tables: a song row with its
// tempo, and the chart's rows.
inline void giveServerChart(const std::string& packDir, int musicId, int difficulty, double bpm,
                            const std::string& chartJson) {
  giveLiveTables(packDir);
  const std::string songs = packDir + "/server/master_music.json";
  std::ifstream in(songs);
  nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
  in.close();
  if (!rows.is_array()) rows = nlohmann::json::array();
  rows.push_back({{"ID", musicId}, {"BPM", bpm}, {"TIME", 0}});
  std::ofstream(songs) << rows.dump();
  std::ofstream(packDir + "/server/master_music" + std::to_string(musicId) + "_" + std::to_string(difficulty) + ".json")
      << chartJson;
}

// Serves packDir (its packages/ and resource/ made when missing, the calendar above and the
// sample pack's live tables),
// keeping the server's own records in databasePath, or in the pack when that is empty, with
// its development switches on under kTestControlKey. nullptr when it cannot bind.
inline constexpr const char* kTestControlKey = "test-control-key-0123456789";

inline std::unique_ptr<devserver::DevServer> startLocalGameServer(const std::string& packDir,
                                                                  const std::string& databasePath = {}) {
  std::filesystem::create_directories(packDir + "/packages");
  std::filesystem::create_directories(packDir + "/resource");
  giveEventCalendar(packDir);
  giveLiveTables(packDir);
  devserver::Options options;
  options.packDir = packDir;
  options.databasePath = databasePath;
  options.consumerKey = GameConfig::get().apiConsumerKey;
  options.controlKey = kTestControlKey;
  auto server = std::make_unique<devserver::DevServer>(options);
  if (server->start() <= 0) return nullptr;
  GameConfig::overrideServer(server->baseUrl());
  return server;
}

// Puts the server's public key where the client looks for the downloaded one. The resource
// folder may be the built sample pack that parallel tests read: its own key is left alone and
// any other goes in by rename, so no reader ever meets half a key.
inline void trustLocalGameServer(const devserver::DevServer& server, const std::string& writableDir) {
  const std::string path = writableDir + "resource/server-public-key.pem";
  const std::string pem = server.publicKeyPem();
  engine::FileUtils& files = engine::FileUtils::getInstance();
  if (files.isFileExist(path) && files.getStringFromFile(path) == pem) return;
  files.createDirectory(writableDir + "resource");
  files.writeFileAtomically(path, pem);
}

