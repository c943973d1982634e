#include "server/RequestRouter.h"

namespace devserver {

bool RequestRouter::serve(httplib::Stream& stream, bool closeAfter, bool& closed) {
  // The loop has let the client go on already, and the body has come.
  return process_request(stream, closeAfter, closed, [](httplib::Request& request) { request.headers.erase("Expect"); });
}

}  // namespace devserver
