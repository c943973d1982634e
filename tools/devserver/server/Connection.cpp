/*
 * Takes bytes from a connection's non-blocking socket, either into its buffer or to be dropped.
 * Neither read locks the connection's mutex, so the caller must hold it.
 */
#include "server/Connection.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace devserver {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

// A read that found nothing more to take leaves the connection open.
bool stillOpen() { return errno == EAGAIN || errno == EWOULDBLOCK; }

}  // namespace

bool Connection::isIdle() const {
  int unread = 0;
  // FIONREAD counts bytes that wait in the socket unread, so a connection whose next request has
  // just arrived does not pass for idle.
  return !lingerUntil && reader.isIdle() && bytes.empty() && ::ioctl(socket, FIONREAD, &unread) == 0 && unread == 0;
}

bool Connection::receive(size_t most) {
  char chunk[kReadChunk];
  while (bytes.size() < most) {
    const size_t wanted = std::min(sizeof chunk, most - bytes.size());
    const ssize_t got = ::recv(socket, chunk, wanted, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got < 0 && stillOpen();
    bytes.append(chunk, static_cast<size_t>(got));
    // A short read means the socket was drained; what comes later is reported once the socket is
    // watched again.
    if (static_cast<size_t>(got) < wanted) break;
  }
  return true;
}

bool Connection::discard() {
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got < 0 && stillOpen();
  }
}

}  // namespace devserver
