#include "LoadClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <latch>
#include <thread>

namespace load {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 64 * 1024;

// The value of a header in the block, by its name (lower case) in any case; empty when absent.
std::string headerValue(const std::string& head, const std::string& name) {
  const std::string line = "\r\n" + name + ":";
  const auto found = std::search(head.begin(), head.end(), line.begin(), line.end(),
                                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (found == head.end()) return {};
  const size_t start = head.find_first_not_of(' ', static_cast<size_t>(found - head.begin()) + line.size());
  const size_t end = head.find("\r\n", start);
  return head.substr(start, end - start);
}

}  // namespace

Connection::Connection(int port, std::chrono::milliseconds timeout) : port_(port), timeout_(timeout) { open(); }

Connection::~Connection() { close(); }

bool Connection::open() {
  close();
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return false;
  const int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  timeval wait{};
  wait.tv_sec = static_cast<time_t>(timeout_.count() / 1000);
  wait.tv_usec = static_cast<suseconds_t>((timeout_.count() % 1000) * 1000);
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close();
    return false;
  }
  return true;
}

void Connection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

bool Connection::sendAll(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t now = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return false;
    sent += static_cast<size_t>(now);
  }
  return true;
}

bool Connection::fill() {
  char chunk[kReadChunk];
  const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  buffer_.append(chunk, static_cast<size_t>(got));
  return true;
}

std::optional<Answer> Connection::readAnswer() {
  size_t headEnd = 0;
  while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
    if (!fill()) return std::nullopt;
  }
  const std::string head = buffer_.substr(0, headEnd + 2);
  if (head.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
  Answer answer;
  answer.status = std::atoi(head.c_str() + 9);
  const size_t length = std::strtoul(headerValue(head, "content-length").c_str(), nullptr, 10);
  const size_t bodyStart = headEnd + 4;
  while (buffer_.size() < bodyStart + length) {
    if (!fill()) return std::nullopt;
  }
  answer.body = buffer_.substr(bodyStart, length);
  buffer_.erase(0, bodyStart + length);
  if (headerValue(head, "connection") == "close") open();
  return answer;
}

std::optional<Answer> Connection::roundTrip(const std::string& request) {
  if (fd_ < 0 && !open()) return std::nullopt;
  if (!sendAll(request)) {
    close();
    return std::nullopt;
  }
  auto answer = readAnswer();
  if (!answer) close();
  return answer;
}

std::string postRequest(const std::string& path, const std::string& body, const std::vector<std::string>& headers) {
  std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  for (const std::string& header : headers) request += header + "\r\n";
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return request;
}

LoadResult runLoad(int port, const std::vector<std::string>& requests, size_t clients, size_t perClient,
                   std::chrono::milliseconds limit, const std::string& expected) {
  std::vector<LoadResult> each(clients);
  std::latch connected(static_cast<std::ptrdiff_t>(clients) + 1);
  std::latch started(1);
  SteadyClock::time_point deadline;
  std::vector<std::jthread> threads;
  for (size_t client = 0; client < clients; ++client) {
    threads.emplace_back([&, client] {
      Connection connection(port, limit);
      const std::string& request = requests[client % requests.size()];
      LoadResult& mine = each[client];
      mine.latenciesMs.reserve(perClient);
      connected.count_down();
      started.wait();
      for (size_t sent = 0; sent < perClient && SteadyClock::now() < deadline; ++sent) {
        const auto before = SteadyClock::now();
        const auto answer = connection.roundTrip(request);
        mine.latenciesMs.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - before).count());
        const bool ok = answer && answer->status == 200 && answer->body.find(expected) != std::string::npos;
        ++(ok ? mine.answered : mine.failed);
      }
    });
  }
  connected.arrive_and_wait();
  const auto start = SteadyClock::now();
  deadline = start + limit;
  started.count_down();
  threads.clear();
  LoadResult total;
  total.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  for (const LoadResult& result : each) {
    total.answered += result.answered;
    total.failed += result.failed;
    total.latenciesMs.insert(total.latenciesMs.end(), result.latenciesMs.begin(), result.latenciesMs.end());
  }
  return total;
}

double quantile(std::vector<double> figures, double q) {
  if (figures.empty()) return 0;
  const auto at = figures.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(figures.size() - 1));
  std::nth_element(figures.begin(), at, figures.end());
  return *at;
}

}  // namespace load
