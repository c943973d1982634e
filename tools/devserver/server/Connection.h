// One client connection of the connection loop: its socket, what has come of its requests,
// and the lock that the thread serving it and the sweep take in turn.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "server/ConnectionLimits.h"
#include "server/RequestReader.h"
#include "server/RequestStream.h"

namespace devserver {

struct Connection {
  using Clock = std::chrono::steady_clock;

  Connection(int socket, uint64_t id, const ConnectionLimits& limits, Clock::time_point now)
      : socket(socket), id(id), peer(PeerAddresses::of(socket)), reader(limits, now) {}

  // Reads what has come until `most` bytes are held (the rest waits in the socket); false once
  // the client has closed or the connection failed.
  bool receive(size_t most);
  // Reads and drops what has come; false once the client has closed or the connection failed.
  bool discard();
  Clock::time_point deadline() const { return lingerUntil.value_or(reader.deadline()); }
  // Waiting for a request, none of which has come into the socket either.
  bool isIdle() const;

  std::mutex mutex;
  const int socket;
  const uint64_t id;
  const PeerAddresses peer;
  RequestReader reader;
  std::string bytes;
  size_t answered = 0;
  bool closed = false;
  // Set once a refusal has gone out: from then on what comes is dropped until this time.
  std::optional<Clock::time_point> lingerUntil;
};

}  // namespace devserver
