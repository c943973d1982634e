/*
 * Lets the HTTP library work on a request already held in memory while its answer goes out to the
 * real socket. Reads use up the request's view, and writes go through sendAll, which waits with
 * poll whenever the socket's buffer is full. The peer's addresses are looked up separately by
 * PeerAddresses::of and only referred to by the stream, so they must outlive it, as must the
 * request's bytes.
 */
#include "server/RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devserver {
namespace {

void addressOf(const sockaddr_in& address, std::string& ip, int& port) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  ip = text;
  port = ntohs(address.sin_port);
}

bool waitWritable(int socket, std::chrono::milliseconds timeout) {
  pollfd watched{socket, POLLOUT, 0};
  // poll also wakes for an error or a hang-up; without POLLOUT those count as not writable.
  return ::poll(&watched, 1, static_cast<int>(timeout.count())) > 0 && (watched.revents & POLLOUT);
}

}  // namespace

PeerAddresses PeerAddresses::of(int socket) {
  PeerAddresses peer;
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // A failed lookup leaves the address empty and the port 0.
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    addressOf(address, peer.remoteIp, peer.remotePort);
  }
  // getpeername overwrites size with the length it found, so it is set again.
  size = sizeof address;
  if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    addressOf(address, peer.localIp, peer.localPort);
  }
  return peer;
}

bool sendAll(int socket, std::string_view bytes, std::chrono::milliseconds timeout) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // could end the process. MSG_DONTWAIT leaves the waiting to waitWritable, whose timeout starts
    // afresh each time, so a slow but steady client may take longer in total.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (sent == 0 || (errno != EAGAIN && errno != EINTR) || !waitWritable(socket, timeout)) {
      return false;
    }
  }
  return true;
}

bool RequestStream::is_writable() const { return waitWritable(socket_, writeTimeout_); }

ssize_t RequestStream::read(char* ptr, size_t size) {
  const size_t taken = std::min(size, request_.size());
  // Zero tells the library that the request has ended.
  if (taken == 0) return 0;
  std::memcpy(ptr, request_.data(), taken);
  request_.remove_prefix(taken);
  return static_cast<ssize_t>(taken);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
  // Either the full size or -1, never a partial count, even when some bytes went out before the
  // failure.
  return sendAll(socket_, {ptr, size}, writeTimeout_) ? static_cast<ssize_t>(size) : -1;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = peer_.remoteIp;
  port = peer_.remotePort;
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = peer_.localIp;
  port = peer_.localPort;
}

}  // namespace devserver
