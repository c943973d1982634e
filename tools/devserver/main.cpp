// vivlune-devserver: a local game server for tests and offline play; it binds 127.0.0.1 only.
// See --help for its options.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "CommandLine.h"
#include "server/DevServer.h"

namespace {

// The key the game ships with (config/vivlune.json and its built-in default), so that
// the game as built is accepted.
constexpr const char* kDefaultConsumerKey = "vivlunelocalconsumerkey000000000";
constexpr int kHighestPort = 65535;
constexpr int kLongestComputerWait = 3600;

// A control key shorter than this is too easy to guess.
constexpr size_t kShortestControlKey = 16;

// The handler can interrupt main anywhere, so it touches nothing but this flag: volatile makes the
// waiting loop read it afresh each turn, and a sig_atomic_t is written in one piece.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

// The first line of a file, without the blanks around it.
std::function<bool(const std::string&)> keyFromFile(std::string& field) {
  return [&field](const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    // For "  abc\r" first is 2 and last is 4, so substr(2, 3) gives "abc". A line of blanks alone
    // gives npos and becomes empty, which the length check then refuses.
    field = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    return field.size() >= kShortestControlKey;
  };
}

// The takers write into options by reference, so it must outlive the table, and it holds the
// values given only once cli::parse has run.
std::vector<cli::Option> optionsOf(devserver::Options& options) {
  return {
      {"port", "P", "the loopback port to listen on; 0 picks a free one (printed first)",
       cli::number(options.port, 0, kHighestPort), "takes a port number, 0 to 65535"},
      {"pack", "DIR", "the sample pack to serve (the build's pack by default)", cli::store(options.packDir), ""},
      {"db", "FILE", "where the server keeps its records (in the pack by default)", cli::store(options.databasePath), ""},
      {"key", "FILE", "the server's private key (the pack's by default)",
       cli::store(options.privateKeyPath), ""},
      {"consumer-key", "KEY", "the API consumer key the game sends (the shipped one by default)",
       cli::store(options.consumerKey), ""},
      {"control-key", "FILE",
       std::string("a file whose first line is the key the development switches (/dev/) take in the ") +
           devserver::DevServer::kControlKeyHeader + " header; without it they are off",
       keyFromFile(options.controlKey), "takes a readable file whose first line holds 16 characters or more"},
      {"pvp-computer-wait", "S", "seconds before each computer member joins a waiting PvP room; -1: never",
       cli::number(options.pvp.computerJoinSeconds, -1, kLongestComputerWait), "takes seconds, -1 to 3600"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  // The defaults go in before the parse, so that an option given on the command line replaces
  // them.
  options.packDir = VL_DEFAULT_PACK;
  options.consumerKey = kDefaultConsumerKey;
  const std::vector<cli::Option> table = optionsOf(options);
  const cli::Parsed parsed = cli::parse(argc, argv, table);
  // Status 2 tells a refused command line from status 1, a server that could not listen.
  if (!parsed.ok) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), cli::usage("vivlune-devserver", table).c_str());
    return 2;
  }
  if (parsed.help) {
    std::fputs(cli::usage("vivlune-devserver", table).c_str(), stdout);
    return 0;
  }
  devserver::DevServer server(options);
  const int port = server.start();
  if (port == 0) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  // Into a pipe stdout is buffered in blocks: without the flush, a test that waits for the port
  // would not see the line while the server runs.
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The loop looks at the flag every 100 ms, so stopping starts up to about that long after the
  // signal, on main's own thread rather than in the handler.
  server.stop();
  return 0;
}
