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

// Serves packDir (its packages/ and resource/ made when missing, and the calendar above),
// keeping the server's own records in databasePath, or in the pack when that is empty, with
// its development switches on under kTestControlKey. nullptr when it cannot bind.
inline constexpr const char* kTestControlKey = "test-control-key-0123456789";

inline std::unique_ptr<devserver::DevServer> startLocalGameServer(const std::string& packDir,
                                                                  const std::string& databasePath = {}) {
  std::filesystem::create_directories(packDir + "/packages");
  std::filesystem::create_directories(packDir + "/resource");
  giveEventCalendar(packDir);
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

// The pack the build writes; empty when it was not built.
inline std::string samplePackDir() {
  const std::string pack = std::string(VL_BINARY_DIR) + "/pack";
  return std::filesystem::exists(pack + "/keys/server-private-key.pem") ? pack : std::string();
}

