// Reads one request after another out of a connection's bytes as they arrive: where the head
// ends (within its size and its deadline), how the body is framed and where it ends (within
// the cap), so that only a whole request is handed on, and a refusal as soon as one is due.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "server/ChunkedBody.h"
#include "server/ConnectionLimits.h"
#include "server/RequestFraming.h"

namespace devserver {

class RequestReader {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Step {
    More,      // the request is not whole yet
    Continue,  // the head is whole and the client waits for a go-ahead to send the body
    Whole,     // the request is the bytes before `end`
    Refused,   // answer `status` and take nothing more
  };
  struct Progress {
    Step step = Step::More;
    size_t end = 0;
    int status = 0;
  };

  RequestReader(const ConnectionLimits& limits, Clock::time_point now);

  // The bytes the connection holds from the first of this request on, those of the last call
  // and any that came since.
  Progress advance(std::string_view bytes, Clock::time_point now);
  // The request was answered and its bytes dropped; the next one starts after them.
  void next(Clock::time_point now);
  // When the connection has waited too long for what it waits for now.
  Clock::time_point deadline() const;
  // Waiting for the first byte of a request.
  bool isIdle() const { return phase_ == Phase::Idle; }
  Clock::time_point idleSince() const { return since_; }
  // How many bytes the whole request will take, once the head tells (for chunks the most they
  // may take); 0 before.
  size_t expectedBytes() const;
  // The most bytes worth holding of this request: past them a refusal is due, or the rest
  // belongs to the next request.
  size_t mostBytes() const { return phase_ == Phase::Body ? expectedBytes() : limits_.maxHeadBytes + 1; }

 private:
  enum class Phase { Idle, Head, Body };

  Progress readHead(std::string_view bytes, Clock::time_point now);
  Progress readBody(std::string_view bytes, Clock::time_point now);

  const ConnectionLimits limits_;
  Phase phase_ = Phase::Idle;
  // When the idle wait, the head or the body's last progress began.
  Clock::time_point since_;
  size_t scanned_ = 0;
  size_t headEnd_ = 0;
  BodyFraming framing_;
  std::optional<ChunkedBody> chunks_;
};

}  // namespace devserver
