// How the local game server serves its connections, shared with the load benchmark's bare
// server so that the floor is served alike: Nagle's algorithm off, enough workers and
// requests per connection for every game and test client on the machine to keep its
// connection, and a listen backlog for a burst of them connecting at once.
#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace devserver {

class ServingSettings {
 public:
  // A connection holds a worker for as long as it is kept alive.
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
