// Clients that hold a server's connections without ever asking it anything: idle ones that
// send nothing, and trickling ones that send a request head a byte at a time, never to its end.
#pragma once

#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"

class SlowClients {
 public:
  // Opens them all to 127.0.0.1:port; the trickling ones send the next byte every interval.
  SlowClients(int port, size_t idle, size_t trickling, std::chrono::milliseconds interval = std::chrono::seconds(1));

  bool allOpen() const;
  LoopbackSocket& trickling(size_t index) { return trickling_[index]; }

 private:
  std::vector<LoopbackSocket> idle_;
  std::vector<LoopbackSocket> trickling_;
  std::jthread trickler_;
};
