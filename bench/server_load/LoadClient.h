// The load benchmark's own HTTP/1.1 client: one kept-alive loopback connection per simulated
// game, a prepared request sent whole and its answer read by its length, so that what is
// measured is the server and the loopback, not a client library.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace load {

struct Answer {
  int status = 0;
  std::string body;
};

class Connection {
 public:
  // Connects to 127.0.0.1:port with Nagle's algorithm off; every read waits at most timeout.
  Connection(int port, std::chrono::milliseconds timeout);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Sends the request and reads one answer; nullopt when the connection fails or the answer
  // is not HTTP. A connection the server closes after its answer is opened again.
  std::optional<Answer> roundTrip(const std::string& request);

 private:
  bool open();
  void close();
  bool sendAll(const std::string& bytes);
  // Reads more bytes into the buffer; false on a closed or failed connection.
  bool fill();
  std::optional<Answer> readAnswer();

  int port_;
  std::chrono::milliseconds timeout_;
  int fd_ = -1;
  std::string buffer_;
};

// A POST of body to path, with the extra header lines given ("Name: value").
std::string postRequest(const std::string& path, const std::string& body, const std::vector<std::string>& headers = {});

struct LoadResult {
  size_t answered = 0;
  size_t failed = 0;
  double seconds = 0;
  std::vector<double> latenciesMs;
};

// clients connections at once, each sending its request (requests[i % size]) back to back
// until it has sent perClient or the limit has passed; an answer counts as failed unless
// it is a 200 whose body holds expected.
LoadResult runLoad(int port, const std::vector<std::string>& requests, size_t clients, size_t perClient,
                   std::chrono::milliseconds limit, const std::string& expected);

// The latency at fraction q (0 to 1) of the sorted figures.
double quantile(std::vector<double> figures, double q);

}  // namespace load
