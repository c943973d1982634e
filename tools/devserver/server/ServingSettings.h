// How the local game server serves its connections, shared with the load benchmark's bare
// server so that the floor is served alike: Nagle's algorithm off, as many requests answered
// at once and per connection, and a listen backlog for a burst of clients connecting at once.
// The game server's own loop reads the numbers; applyTo sets a plain library server alike.
#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace devserver {

class ServingSettings {
 public:
  // Requests answered at once. The library's server gives each open connection one of them
  // for as long as it is kept alive; the game server's loop only while it answers a request.
  static constexpr size_t kWorkers = 64;
  static constexpr size_t kRequestsPerConnection = 100000;
  static constexpr int kBacklog = 128;

  // Before the server binds.
  void applyTo(httplib::Server& server);
  // Once it has bound: the library listens with a backlog of five, so a burst of clients
  // connecting at once would wait a second for a handshake sent again; listening again
  // widens it.
  void afterBind() const;

 private:
  int listening_ = -1;
};

}  // namespace devserver
