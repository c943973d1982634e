// vivlune-devserver --port P --pack DIR [--db FILE] [--key FILE] [--consumer-key KEY]
// A local game server for tests and offline play; it binds 127.0.0.1 only.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "server/DevServer.h"

namespace {

// The key the game ships with (config/vivlune.json and its built-in default), so that
// the game as built is accepted.
constexpr const char* kDefaultConsumerKey = "vivlunelocalconsumerkey000000000";

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  options.packDir = VL_DEFAULT_PACK;
  options.consumerKey = kDefaultConsumerKey;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--port") options.port = std::atoi(value.c_str());
    else if (flag == "--pack") options.packDir = value;
    else if (flag == "--db") options.databasePath = value;
    else if (flag == "--key") options.privateKeyPath = value;
    else if (flag == "--consumer-key") options.consumerKey = value;
    else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  devserver::DevServer server(options);
  const int port = server.start();
  if (port == 0) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop();
  return 0;
}
