// One whole request, already read off its connection, as the library's stream: reads give
// its bytes and then the end, writes go to the connection, waiting at most the write timeout
// for a client that reads nothing.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

namespace devserver {

struct PeerAddresses {
  std::string remoteIp;
  int remotePort = 0;
  std::string localIp;
  int localPort = 0;

  static PeerAddresses of(int socket);
};

// Writes all the bytes to a non-blocking socket; false once it fails or the client has taken
// nothing for the timeout.
bool sendAll(int socket, std::string_view bytes, std::chrono::milliseconds timeout);

class RequestStream : public httplib::Stream {
 public:
  RequestStream(int socket, std::string_view request, const PeerAddresses& peer, std::chrono::milliseconds writeTimeout)
      : socket_(socket), request_(request), peer_(peer), writeTimeout_(writeTimeout) {}

  bool is_readable() const override { return !request_.empty(); }
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  int socket_;
  std::string_view request_;
  const PeerAddresses& peer_;
  std::chrono::milliseconds writeTimeout_;
};

}  // namespace devserver
