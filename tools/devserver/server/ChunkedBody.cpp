/*
 * Walks a chunked body as a state machine: a size line, its data, the line end after the data, and
 * after a size of zero the trailer lines up to an empty one. Position and part are kept between
 * calls, so each call must pass the same bytes again with the new ones appended.
 */
#include "server/ChunkedBody.h"

#include <algorithm>
#include <charconv>

namespace devserver {

ChunkedBody::State ChunkedBody::advance(std::string_view bytes) {
  for (;;) {
    if (part_ == Part::Data) {
      const size_t taken = std::min(dataLeft_, bytes.size() - at_);
      at_ += taken;
      dataLeft_ -= taken;
      if (dataLeft_ > 0) return State::More;
      part_ = Part::DataEnd;
    }
    if (part_ == Part::DataEnd) {
      if (bytes.size() - at_ < 2) return State::More;
      if (bytes.substr(at_, 2) != "\r\n") return State::Malformed;
      at_ += 2;
      part_ = Part::Size;
    }
    // A line sent a byte at a time is searched once, not again with every byte.
    const size_t lineEnd = bytes.find("\r\n", std::max(at_, scanned_ > 0 ? scanned_ - 1 : 0));
    if (lineEnd == std::string_view::npos) {
      // The next search starts one byte before this, since a '\r' that ended these bytes may pair
      // with a '\n' yet to come.
      scanned_ = bytes.size();
      return framingState(bytes);
    }
    const std::string_view line = bytes.substr(at_, lineEnd - at_);
    at_ = lineEnd + 2;
    if (part_ == Part::Trailer) {
      if (line.empty()) return State::Whole;
    } else if (const State state = readSize(line); state != State::More) {
      return state;
    }
    // Only the bytes up to at_ are measured: those after it may be data of the chunk just
    // announced.
    if (const State state = framingState(bytes.substr(0, at_)); state != State::More) return state;
  }
}

// A size in hexadecimal, then nothing, an extension after ';' or blanks before one.
ChunkedBody::State ChunkedBody::readSize(std::string_view line) {
  size_t size = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
  if (error == std::errc::result_out_of_range) return State::TooLarge;
  const std::string_view rest(end, static_cast<size_t>(line.data() + line.size() - end));
  if (end == line.data() || (!rest.empty() && rest.front() != ';' && rest.front() != ' ' && rest.front() != '\t')) {
    return State::Malformed;
  }
  // Subtracting cannot wrap, as dataBytes_ stays within the cap, while adding a huge size could.
  // With a cap of 100 and 60 counted, 41 is refused.
  if (size > maxDataBytes_ - dataBytes_) return State::TooLarge;
  dataBytes_ += size;
  dataLeft_ = size;
  part_ = size == 0 ? Part::Trailer : Part::Data;
  return State::More;
}

// Everything read but the data is framing.
ChunkedBody::State ChunkedBody::framingState(std::string_view bytes) const {
  // Data announced less data still to come: after "5\r\n" that is 5 - 5 = 0, so all 3 bytes are
  // framing.
  const size_t data = dataBytes_ - dataLeft_;
  return bytes.size() - data > kMaxFramingBytes ? State::TooLarge : State::More;
}

}  // namespace devserver
