// The local game server in-process on a free loopback port, with the client's address
// pointed at it. Header-only: only the test binaries that link the server include it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameConfig.h"
#include "engine/FileUtils.h"
#include "support/MainThreadPump.h"
#include "server/DevServer.h"

// Serves packDir (its packages/ and resource/ made when missing), keeping the server's own
// records in databasePath, or in the pack when that is empty, with its development switches
// on under kTestControlKey. nullptr when it cannot bind.
inline constexpr const char* kTestControlKey = "test-control-key-0123456789";

inline std::unique_ptr<devserver::DevServer> startLocalGameServer(const std::string& packDir,
                                                                  const std::string& databasePath = {}) {
  std::filesystem::create_directories(packDir + "/packages");
  std::filesystem::create_directories(packDir + "/resource");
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

