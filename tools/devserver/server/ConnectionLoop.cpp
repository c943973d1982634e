/*
 * Serves sockets from worker threads that wait on one epoll set, while a sweeper thread closes
 * overdue connections. An event carries an id: the listener's leads to accepting, the wake
 * descriptor's ends the worker, and any other is looked up in the registry and served under that
 * connection's mutex. A socket is armed for one event at a time, so whoever handles it must arm it
 * again or close it. The registry's mutex may be taken while a connection's is held, but not the
 * other way round.
 */
#include "server/ConnectionLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "server/Connection.h"
#include "server/RequestFraming.h"
#include "server/ServingSettings.h"

namespace devserver {
namespace {

// These ids share epoll's data field with the connections' ids, which therefore start above them.
constexpr uint64_t kListenerId = 0;
constexpr uint64_t kWakeId = 1;
constexpr uint64_t kFirstConnectionId = 2;
// Files the process keeps beside its connections: the records, the pack's files being sent,
// the clients of tests that run the server in their own process.
constexpr size_t kReservedFiles = 256;
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// A connection's buffer is given back past this once its request is answered.
constexpr size_t kKeptCapacity = 64 * 1024;

// Raises the soft limit on open files toward what the connections need; how many the process
// may then hold.
size_t connectionsWithinFileLimit(size_t wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  // For 8192 connections this asks for 8192 + 512 = 8704 files, as far as the hard limit allows.
  const rlim_t needed = wanted + 2 * kReservedFiles;
  if (limit.rlim_cur < needed) {
    limit.rlim_cur = std::min(needed, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::getrlimit(RLIMIT_NOFILE, &limit);
  }
  const size_t files = static_cast<size_t>(limit.rlim_cur);
  // With 1024 files, 1024 - 256 = 768 connections are allowed. At 512 files or fewer the reserve
  // would take too much, so half go to connections: 256 files give 128.
  return files > 2 * kReservedFiles ? std::min(wanted, files - kReservedFiles) : files / 2;
}

}  // namespace

ConnectionLoop::ConnectionLoop(const ConnectionLimits& limits, Handler handler)
    : limits_(limits),
      handler_(std::move(handler)),
      maxConnections_(limits.maxConnections),
      nextId_(kFirstConnectionId) {}

ConnectionLoop::~ConnectionLoop() {
  stop();
  for (const int descriptor : {listener_, epoll_, wake_}) {
    if (descriptor >= 0) ::close(descriptor);
  }
}

int ConnectionLoop::start(const std::string& host, int port) {
  maxConnections_ = connectionsWithinFileLimit(limits_.maxConnections);
  const int bound = listen(host, port);
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Descriptors that did open are left for the destructor to close; no thread has started yet.
  if (bound == 0 || epoll_ < 0 || wake_ < 0) return 0;
  // Never read, so that once written every thread sees it.
  epoll_event wakeEvent{};
  wakeEvent.events = EPOLLIN;
  wakeEvent.data.u64 = kWakeId;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wakeEvent);
  watch(EPOLL_CTL_ADD, listener_, kListenerId);
  for (size_t i = 0; i < ServingSettings::kWorkers; ++i) threads_.emplace_back([this] { run(); });
  sweeper_ = std::jthread([this](std::stop_token stop) { sweepUntilStopped(stop); });
  return bound;
}

int ConnectionLoop::listen(const std::string& host, int port) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return 0;
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t size = sizeof address;
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
      ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, ServingSettings::kBacklog) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  // Read back from the socket, since for port 0 the system has picked the number at bind.
  return ntohs(address.sin_port);
}

void ConnectionLoop::stop() {
  // Without threads the loop was not started or has already stopped, so the destructor may call
  // this again after an explicit stop.
  if (threads_.empty()) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  // Assigning an empty jthread requests the sweeper's stop and joins it. With the workers gone
  // too, no other thread of the loop can serve or close the connections below.
  sweeper_ = {};
  for (const auto& connection : everyConnection()) {
    const std::lock_guard lock(connection->mutex);
    if (!connection->closed) close(*connection);
  }
}

void ConnectionLoop::run() {
  epoll_event event{};
  for (;;) {
    // One event per call leaves other ready sockets to other threads. An interrupted wait simply
    // starts again.
    if (::epoll_wait(epoll_, &event, 1, -1) != 1) continue;
    if (event.data.u64 == kWakeId) return;
    if (event.data.u64 == kListenerId) {
      acceptAll();
    } else {
      serve(event.data.u64);
    }
  }
}

void ConnectionLoop::watch(int operation, int socket, uint64_t id) const {
  // One thread at a time for a socket: it is watched again once that thread is done with it.
  epoll_event event{};
  event.events = EPOLLIN | EPOLLONESHOT;
  event.data.u64 = id;
  ::epoll_ctl(epoll_, operation, socket, &event);
}

void ConnectionLoop::acceptAll() {
  for (;;) {
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket >= 0) {
      add(socket);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else if (errno != EINTR && errno != ECONNABORTED && !((errno == EMFILE || errno == ENFILE) && makeRoom())) {
      // Out of files with nothing idle to close: the sweep listens again once some have closed.
      listenerPaused_ = true;
      return;
    }
  }
  // The event that led here disarmed the listener, so without this no further client would be
  // accepted. Clients that came meanwhile wait in the backlog and raise an event at once.
  watch(EPOLL_CTL_MOD, listener_, kListenerId);
}

void ConnectionLoop::add(int socket) {
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  size_t open = 0;
  {
    const std::lock_guard lock(registryMutex_);
    open = connections_.size();
  }
  // The registry lock is released by now because makeRoom takes it again, and a std::mutex must
  // not be locked twice by one thread.
  if (open >= maxConnections_ && !makeRoom()) {
    ::close(socket);
    return;
  }
  // The system reuses socket numbers after a close, but an id is given once, so a late event
  // cannot reach a newer connection.
  const uint64_t id = nextId_++;
  auto connection = std::make_shared<Connection>(socket, id, limits_, Clock::now());
  {
    const std::lock_guard lock(registryMutex_);
    connections_.emplace(id, std::move(connection));
  }
  // Registered first, watched second: an event for an id not yet in the registry would be dropped
  // by serve and the socket left disarmed.
  watch(EPOLL_CTL_ADD, socket, id);
}

// Picks the longest idle connection, then closes it under a second lock. Between the two it was
// unlocked and may have received a request or been closed, so it is checked again. A lock that is
// taken means the connection is in use, and it is passed over rather than waited for.
bool ConnectionLoop::makeRoom() {
  std::shared_ptr<Connection> oldest;
  for (const auto& connection : everyConnection()) {
    const std::unique_lock lock(connection->mutex, std::try_to_lock);
    if (lock && !connection->closed && connection->isIdle() &&
        (!oldest || connection->reader.idleSince() < oldest->reader.idleSince())) {
      oldest = connection;
    }
  }
  if (!oldest) return false;
  const std::unique_lock lock(oldest->mutex, std::try_to_lock);
  if (!lock || oldest->closed || !oldest->isIdle()) return false;
  close(*oldest);
  return true;
}

void ConnectionLoop::sweepUntilStopped(std::stop_token stop) {
  // Guards no data; the condition variable needs a lock to wait with. The wait ends with false
  // after each interval and with true once a stop is requested.
  std::unique_lock lock(sweepMutex_);
  while (!sweepWake_.wait_for(lock, stop, kSweepInterval, [&stop] { return stop.stop_requested(); })) {
    const auto now = Clock::now();
    for (const auto& connection : everyConnection()) {
      const std::unique_lock held(connection->mutex, std::try_to_lock);
      if (held && !connection->closed && connection->deadline() < now) close(*connection);
    }
    // The exchange reads and clears the flag in one step, so a pause set by a worker at the same
    // moment is not lost. If accepting fails again, acceptAll sets it for the next sweep.
    if (listenerPaused_.exchange(false)) watch(EPOLL_CTL_MOD, listener_, kListenerId);
  }
}

void ConnectionLoop::serve(uint64_t id) {
  const std::shared_ptr<Connection> connection = find(id);
  if (!connection) return;
  const std::lock_guard lock(connection->mutex);
  // The sweep or makeRoom may have closed it between find and the lock; the shared pointer keeps
  // the object alive for this check.
  if (connection->closed) return;
  const bool open = connection->lingerUntil ? connection->discard() : readAndAnswer(*connection);
  if (open) {
    watch(EPOLL_CTL_MOD, connection->socket, id);
  } else {
    close(*connection);
  }
}

bool ConnectionLoop::readAndAnswer(Connection& connection) {
  // A client may send a request and close its side at once, so the result is kept until the whole
  // requests already held are answered.
  const bool open = connection.receive(connection.reader.mostBytes());
  // The buffer can hold several requests, so the loop goes on until the reader needs more bytes,
  // refuses, or an answer ends the connection.
  for (;;) {
    const RequestReader::Progress progress = connection.reader.advance(connection.bytes, Clock::now());
    switch (progress.step) {
      case RequestReader::Step::More:
        connection.bytes.reserve(connection.reader.expectedBytes());
        return open;
      case RequestReader::Step::Continue:
        if (!sendAll(connection.socket, kContinueAnswer, limits_.writeTimeout)) return false;
        break;
      case RequestReader::Step::Whole:
        if (!answer(connection, progress.end)) return false;
        break;
      case RequestReader::Step::Refused:
        refuse(connection, progress.status);
        return open;
    }
  }
}

// The stream sees only the first end bytes, so the handler cannot read into a following request.
// It looks into connection.bytes itself, which is why the erase waits until the handler has
// returned.
bool ConnectionLoop::answer(Connection& connection, size_t end) {
  RequestStream stream(connection.socket, std::string_view(connection.bytes).substr(0, end), connection.peer,
                       limits_.writeTimeout);
  const bool last = ++connection.answered >= ServingSettings::kRequestsPerConnection;
  bool closed = false;
  // The handler must run first in this chain, because it sets closed, which is read next.
  const bool kept = handler_(stream, last, closed) && !closed && !last;
  connection.bytes.erase(0, end);
  if (connection.bytes.capacity() > kKeptCapacity) connection.bytes.shrink_to_fit();
  connection.reader.next(Clock::now());
  return kept;
}

void ConnectionLoop::refuse(Connection& connection, int status) {
  sendAll(connection.socket, refusalAnswer(status), limits_.writeTimeout);
  ::shutdown(connection.socket, SHUT_WR);
  connection.bytes = std::string();
  // From here serve only discards, and deadline() gives this time, so the sweep ends the
  // connection if the client does not.
  connection.lingerUntil = Clock::now() + limits_.linger;
}

// The caller holds the connection's mutex. Setting closed keeps a thread that already has the
// pointer from using the socket number, which the system may soon give to another connection.
void ConnectionLoop::close(Connection& connection) {
  connection.closed = true;
  ::close(connection.socket);
  const std::lock_guard lock(registryMutex_);
  connections_.erase(connection.id);
}

std::shared_ptr<Connection> ConnectionLoop::find(uint64_t id) {
  const std::lock_guard lock(registryMutex_);
  const auto found = connections_.find(id);
  return found == connections_.end() ? nullptr : found->second;
}

// Returns a copy, so that callers can lock and close connections as they go: close erases from the
// map, which would upset a loop over the map itself.
std::vector<std::shared_ptr<Connection>> ConnectionLoop::everyConnection() {
  const std::lock_guard lock(registryMutex_);
  std::vector<std::shared_ptr<Connection>> all;
  all.reserve(connections_.size());
  for (const auto& [id, connection] : connections_) all.push_back(connection);
  return all;
}

}  // namespace devserver
