/*
 * Follows one request through three phases: Idle until a byte comes, Head until the empty line,
 * Body until the framing says it is whole; next() returns to Idle. Every call to advance gets the
 * request's bytes from its first one again, and scanned_ remembers how many were seen before.
 * since_ is restarted at each change of phase, and deadline() adds the limit of the current phase
 * to it.
 */
#include "server/RequestReader.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";

}  // namespace

RequestReader::RequestReader(const ConnectionLimits& limits, Clock::time_point now) : limits_(limits), since_(now) {}

RequestReader::Progress RequestReader::advance(std::string_view bytes, Clock::time_point now) {
  if (phase_ == Phase::Idle) {
    if (bytes.empty()) return {};
    phase_ = Phase::Head;
    since_ = now;
  }
  return phase_ == Phase::Head ? readHead(bytes, now) : readBody(bytes, now);
}

RequestReader::Progress RequestReader::readHead(std::string_view bytes, Clock::time_point now) {
  // The head's end may be split between two arrivals, so the search steps back four bytes: after
  // 100 scanned bytes it resumes at 96.
  const size_t found = bytes.find(kHeadEnd, scanned_ > kHeadEnd.size() ? scanned_ - kHeadEnd.size() : 0);
  scanned_ = bytes.size();
  if (found == std::string_view::npos) {
    // A head of exactly the cap may still wait here; one byte more refuses it, which is why
    // mostBytes() allows the cap plus one.
    if (bytes.size() > limits_.maxHeadBytes) return {Step::Refused, 0, kHeadTooLarge};
    return {};
  }
  headEnd_ = found + kHeadEnd.size();
  if (headEnd_ > limits_.maxHeadBytes) return {Step::Refused, 0, kHeadTooLarge};
  framing_ = framingOf(bytes.substr(0, headEnd_), limits_.maxBodyBytes);
  if (framing_.refusal != 0) return {Step::Refused, 0, framing_.refusal};
  phase_ = Phase::Body;
  since_ = now;
  scanned_ = headEnd_;
  if (framing_.kind == BodyFraming::Kind::Chunked) chunks_.emplace(limits_.maxBodyBytes);
  // A go-ahead is pointless once body bytes have come. The phase is already Body, so the next call
  // goes straight to readBody and Continue is given once.
  if (framing_.expectsContinue && framing_.kind != BodyFraming::Kind::None && bytes.size() == headEnd_) {
    return {Step::Continue};
  }
  return readBody(bytes, now);
}

RequestReader::Progress RequestReader::readBody(std::string_view bytes, Clock::time_point now) {
  // Only new bytes restart the clock, so the body's deadline measures silence and not the total
  // time.
  if (bytes.size() > scanned_) since_ = now;
  scanned_ = bytes.size();
  switch (framing_.kind) {
    case BodyFraming::Kind::None:
      return {Step::Whole, headEnd_};
    case BodyFraming::Kind::Length:
      // With a head of 200 bytes and a length of 50 the request ends at 250; bytes past that
      // belong to the next one.
      if (bytes.size() - headEnd_ < framing_.length) return {};
      return {Step::Whole, headEnd_ + framing_.length};
    case BodyFraming::Kind::Chunked:
      switch (chunks_->advance(bytes.substr(headEnd_))) {
        case ChunkedBody::State::More:
          return {};
        case ChunkedBody::State::Whole:
          // The chunk reader counts from the body's start, so the head is added back.
          return {Step::Whole, headEnd_ + chunks_->end()};
        case ChunkedBody::State::Malformed:
          return {Step::Refused, 0, kBadRequest};
        case ChunkedBody::State::TooLarge:
          return {Step::Refused, 0, kPayloadTooLarge};
      }
  }
  return {};
}

void RequestReader::next(Clock::time_point now) {
  phase_ = Phase::Idle;
  since_ = now;
  scanned_ = 0;
  headEnd_ = 0;
  framing_ = {};
  chunks_.reset();
}

RequestReader::Clock::time_point RequestReader::deadline() const {
  switch (phase_) {
    case Phase::Idle:
      return since_ + limits_.idleTimeout;
    case Phase::Head:
      // since_ stays at the head's first byte, so a head that trickles in gains no time.
      return since_ + limits_.headDeadline;
    case Phase::Body:
      break;
  }
  return since_ + limits_.bodySilence;
}

size_t RequestReader::expectedBytes() const {
  if (phase_ != Phase::Body) return 0;
  if (framing_.kind == BodyFraming::Kind::Chunked) {
    return headEnd_ + limits_.maxBodyBytes + ChunkedBody::kMaxFramingBytes;
  }
  return headEnd_ + framing_.length;
}

}  // namespace devserver
