#include "server/Checkpointer.h"

#include <chrono>

namespace devserver {
namespace {
constexpr auto kInterval = std::chrono::milliseconds(200);
}  // namespace

Checkpointer::Checkpointer(const std::string& path)
    : db_(path, ""), thread_([this](std::stop_token stop) { run(stop); }) {}

Checkpointer::~Checkpointer() {
  thread_.request_stop();
  thread_.join();
  db_.query("PRAGMA wal_checkpoint(PASSIVE)", {});
}

void Checkpointer::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, stop, kInterval, [&stop] { return stop.stop_requested(); })) {
    // Passive: it copies what no reader still needs and never holds up a writer.
    db_.query("PRAGMA wal_checkpoint(PASSIVE)", {});
  }
}

}  // namespace devserver
