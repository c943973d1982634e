// Feeds arbitrary text as the configuration file beside the program, then reads every
// server address from what loaded. A refused file keeps the values before it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/GameConfig.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const std::string path = "/tmp/fuzz_config_" + std::to_string(getpid()) + ".json";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  GameConfig::reset();
  GameConfig::load(path);
  const GameConfig& config = GameConfig::get();
  size_t total = config.apiConsumerKey.size() + config.supportMail.size() + config.storePackageId.size();
  for (const ServerAddress* address : {&config.apiPreProduction, &config.apiReview, &config.apiProduction,
                                       &config.staticContent, &config.promotion}) {
    total += address->origin().size() + address->isSecure();
  }
  (void)total;
  return 0;
}
