// How long and how much one connection may take of the local game server. Tests shorten the
// times to see them end.
#pragma once

#include <chrono>
#include <cstddef>

namespace devserver {

struct ConnectionLimits {
  // The whole head of a request, from its first byte: a head sent a byte at a time holds its
  // connection no longer than this, however often a byte comes.
  std::chrono::milliseconds headDeadline{10000};
  // Silence before a connection's first request and between its requests.
  std::chrono::milliseconds idleTimeout{5000};
  // Silence within a body.
  std::chrono::milliseconds bodySilence{5000};
  // Waiting to write to a client that reads nothing.
  std::chrono::milliseconds writeTimeout{5000};
  // After a refusal sent before the body has come, what the client still sends is read and
  // dropped this long, so that the refusal reaches it rather than a reset.
  std::chrono::milliseconds linger{2000};
  // Connections open at once; the longest idle one makes room for a new one. Fewer when the
  // process may not open as many files.
  size_t maxConnections = 8192;
  size_t maxHeadBytes = 64 * 1024;
  // A request's body, however it is framed; the server sets its cap.
  size_t maxBodyBytes = 0;
};

}  // namespace devserver
