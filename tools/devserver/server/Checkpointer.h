// Copies the records' write-ahead log back into their file on a thread of its own, so that
// no request waits for the disk: the server's connections never checkpoint by themselves,
// and a request's commit only appends to the log.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteFile.h"

namespace devserver {

class Checkpointer {
 public:
  explicit Checkpointer(const std::string& path);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

 private:
  void run(std::stop_token stop);

  SqliteFile db_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace devserver
