/*
 * Opens two groups of loopback connections and keeps them busy for as long as the object lives:
 * one stays silent while a background thread feeds the other a request head byte by byte.
 */
#include "support/SlowClients.h"

#include <algorithm>
#include <string_view>

namespace {

// Long enough that no trickle reaches its end while it is watched.
constexpr std::string_view kTrickledHead =
    "POST /info/info_android.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nX-Padding: "
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

std::vector<LoopbackSocket> open(int port, size_t count) {
  std::vector<LoopbackSocket> sockets;
  sockets.reserve(count);
  for (size_t i = 0; i < count; ++i) sockets.emplace_back(port);
  return sockets;
}

}  // namespace

SlowClients::SlowClients(int port, size_t idle, size_t trickling, std::chrono::milliseconds interval)
    : idle_(open(port, idle)), trickling_(open(port, trickling)) {
  // Starts once both groups are open. Being the last member, the thread is destroyed first: its
  // destructor requests a stop and joins, which may take about one interval, and only then do the
  // sockets it uses go.
  trickler_ = std::jthread([this, interval](std::stop_token stop) {
    for (size_t at = 0; !stop.stop_requested() && at < kTrickledHead.size(); ++at) {
      for (LoopbackSocket& socket : trickling_) socket.send(kTrickledHead.substr(at, 1));
      std::this_thread::sleep_for(interval);
    }
  });
}

bool SlowClients::allOpen() const {
  const auto isOpen = [](const LoopbackSocket& socket) { return socket.isOpen(); };
  return std::all_of(idle_.begin(), idle_.end(), isOpen) && std::all_of(trickling_.begin(), trickling_.end(), isOpen);
}
