// The local game server's connections, served from an event loop: a connection takes one of
// the loop's threads only while a whole request of it is answered, never while it is silent
// or still sending, so that slow and idle clients hold up nobody. The threads wait together
// on one epoll set, each for one ready socket at a time; the one woken reads what has come,
// hands each whole request to the handler, which writes the answer, and waits again. A sweep
// closes connections past their deadlines; when the connections are as many as allowed, the
// longest idle one makes room for a new one.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/ConnectionLimits.h"

namespace devserver {

struct Connection;

class ConnectionLoop {
 public:
  // Answers one whole request read from the stream; false, or closed set, ends the connection.
  using Handler = std::function<bool(httplib::Stream& stream, bool closeAfter, bool& closed)>;

  ConnectionLoop(const ConnectionLimits& limits, Handler handler);
  ~ConnectionLoop();
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;

  // Listens on host:port (port 0: a free one) and serves on threads of its own. Returns the
  // port, or 0 on failure. Once only.
  int start(const std::string& host, int port);
  // Lets the requests being answered finish, then closes every connection.
  void stop();
  int listener() const { return listener_; }

 private:
  using Clock = std::chrono::steady_clock;

  // The bound port, or 0.
  int listen(const std::string& host, int port);
  void run();
  void sweepUntilStopped(std::stop_token stop);
  void acceptAll();
  void add(int socket);
  bool makeRoom();
  void serve(uint64_t id);
  bool readAndAnswer(Connection& connection);
  bool answer(Connection& connection, size_t end);
  void refuse(Connection& connection, int status);
  void close(Connection& connection);
  void watch(int operation, int socket, uint64_t id) const;
  std::shared_ptr<Connection> find(uint64_t id);
  std::vector<std::shared_ptr<Connection>> everyConnection();

  const ConnectionLimits limits_;
  const Handler handler_;
  size_t maxConnections_;
  int listener_ = -1;
  int epoll_ = -1;
  int wake_ = -1;
  std::atomic<bool> listenerPaused_{false};
  std::vector<std::thread> threads_;
  std::jthread sweeper_;
  std::mutex sweepMutex_;
  std::condition_variable_any sweepWake_;

  std::atomic<uint64_t> nextId_;
  std::mutex registryMutex_;  // guards the one below
  std::unordered_map<uint64_t, std::shared_ptr<Connection>> connections_;
};

}  // namespace devserver
