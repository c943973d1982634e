// A bare loopback TCP connection, for tests that speak to a server as no HTTP client library
// would: a head sent a byte at a time, a connection held open and silent, a body streamed
// past every bound.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class LoopbackSocket {
 public:
  // Connected to 127.0.0.1:port, or not open.
  explicit LoopbackSocket(int port);
  ~LoopbackSocket();
  LoopbackSocket(LoopbackSocket&& other) noexcept;
  LoopbackSocket& operator=(LoopbackSocket&&) = delete;
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // All the bytes, or false once the connection fails.
  bool send(std::string_view bytes);
  // Sends what next() gives until it gives nothing, the peer answers or the connection fails:
  // a server that answers before the end is not made to take the rest. What next() gives
  // stays valid until it is called again.
  void sendUntilAnswered(const std::function<std::string_view()>& next, std::chrono::milliseconds limit);
  // Whether the peer closes the connection within the wait (anything it sends is read past).
  bool closesWithin(std::chrono::milliseconds wait);
  // What the peer sends within the wait, read until it closes or has sent a whole head and
  // a body of its stated length.
  std::string readAnswer(std::chrono::milliseconds wait);

 private:
  // Reads what has come into the buffer, waiting up to the deadline; false once the peer has
  // closed or the wait has passed.
  bool fill(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string received_;
};

// The status code of an answer's first line ("HTTP/1.1 413 ..."); 0 when there is none.
int statusOf(const std::string& answer);
