#include "server/ServingSettings.h"

#include <httplib.h>
#include <sys/socket.h>

namespace devserver {

void ServingSettings::applyTo(httplib::Server& server) {
  // An answer goes out as headers and then a body: with Nagle's algorithm the body of every
  // answer after the first on a connection waited for the client's delayed acknowledgement.
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(kRequestsPerConnection);
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server.set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    listening_ = socket;
  });
}

void ServingSettings::afterBind() const {
  if (listening_ >= 0) ::listen(listening_, kBacklog);
}

}  // namespace devserver
