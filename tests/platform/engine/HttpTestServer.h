// A cpp-httplib server on 127.0.0.1 with a free port, and a main-thread pump for tests.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/MainThread.h"
#include "support/MainThreadPump.h"

class HttpTestServer {
 public:
  HttpTestServer() = default;
  ~HttpTestServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  // Call after adding the routes.
  void start() {
    // One request per connection, so that stopping never waits for idle keep-alive sockets.
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

// Drains the main-thread queue, as the main thread, until done() holds; false on time-out.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
  engine::MainThread::adoptCurrentThread();
  return pumpMainThreadUntil(done, limit);
}
