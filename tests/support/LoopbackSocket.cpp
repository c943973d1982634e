#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 64 * 1024;

int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  // Clamped at 0 because poll takes a negative timeout as waiting forever.
  return static_cast<int>(std::max<long long>(left, 0));
}

// The stated body length of a head; 0 when it states none.
size_t contentLengthOf(const std::string& head) {
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = lower.find("\r\ncontent-length:");
  // The 17 skips the CRLF and the field name with its colon; strtoul passes over the blanks before
  // the digits. Lowering case keeps offsets, so the position found in the copy holds in head.
  return found == std::string::npos ? 0 : std::strtoul(head.c_str() + found + 17, nullptr, 10);
}

}  // namespace

LoopbackSocket::LoopbackSocket(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

LoopbackSocket::~LoopbackSocket() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so its destructor does not close the descriptor now owned here.
LoopbackSocket::LoopbackSocket(LoopbackSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), received_(std::move(other.received_)) {}

bool LoopbackSocket::send(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return bytes.empty();
}

void LoopbackSocket::sendUntilAnswered(const std::function<std::string_view()>& next, std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  std::string_view pending = next();
  while (!pending.empty()) {
    pollfd watched{fd_, POLLIN | POLLOUT, 0};
    // Input is only noticed, not read, so the answer is still there for readAnswer.
    if (::poll(&watched, 1, millisecondsUntil(deadline)) <= 0 || (watched.revents & (POLLIN | POLLERR | POLLHUP))) return;
    const ssize_t sent = ::send(fd_, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN) return;
    // On EAGAIN sent is -1, so nothing is removed and the same bytes are tried again.
    pending.remove_prefix(static_cast<size_t>(std::max<ssize_t>(sent, 0)));
    if (pending.empty()) pending = next();
  }
}

bool LoopbackSocket::fill(SteadyClock::time_point deadline) {
  pollfd watched{fd_, POLLIN, 0};
  if (::poll(&watched, 1, millisecondsUntil(deadline)) <= 0) return false;
  char chunk[kReadChunk];
  const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  received_.append(chunk, static_cast<size_t>(got));
  return true;
}

bool LoopbackSocket::closesWithin(std::chrono::milliseconds wait) {
  const auto deadline = SteadyClock::now() + wait;
  while (fill(deadline)) received_.clear();
  return SteadyClock::now() < deadline;
}

std::string LoopbackSocket::readAnswer(std::chrono::milliseconds wait) {
  const auto deadline = SteadyClock::now() + wait;
  size_t headEnd = std::string::npos;
  while ((headEnd = received_.find("\r\n\r\n")) == std::string::npos && fill(deadline)) {
  }
  if (headEnd == std::string::npos) return std::exchange(received_, {});
  // With the blank line found at 60 and a stated length of 5, end is 60 + 4 + 5 = 69.
  const size_t end = headEnd + 4 + contentLengthOf(received_.substr(0, headEnd + 2));
  while (received_.size() < end && fill(deadline)) {
  }
  std::string answer = received_.substr(0, end);
  received_.erase(0, std::min(end, received_.size()));
  return answer;
}

int statusOf(const std::string& answer) {
  // In "HTTP/1.1 413 ..." the code starts at index 9.
  return answer.rfind("HTTP/1.", 0) == 0 && answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}
