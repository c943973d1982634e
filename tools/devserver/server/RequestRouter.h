// The server's routes, and the library's own routing and answer writing, for one whole
// request at a time from a stream the connection loop fills: the library's accepting and
// reading, which give a thread to every open connection, are not used.
#pragma once

#include <httplib.h>

namespace devserver {

class RequestRouter : public httplib::Server {
 public:
  // Answers the request; false, or closed set, when its connection must end.
  bool serve(httplib::Stream& stream, bool closeAfter, bool& closed);
  // The library streams an answer out only while it has a listening socket: the loop's, from
  // its start until it stops.
  void setListening(socket_t listener) { svr_sock_ = listener; }
};

}  // namespace devserver
