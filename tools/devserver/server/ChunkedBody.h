// Finds where a chunked body ends as its bytes arrive, counting its data against the cap
// before the data has come, and bounding what frames it (sizes, extensions, line ends and
// trailer fields) so that tiny chunks cannot carry a body many times the cap.
#pragma once

#include <cstddef>
#include <string_view>

namespace devserver {

class ChunkedBody {
 public:
  static constexpr size_t kMaxFramingBytes = 1u << 20;

  enum class State { More, Whole, Malformed, TooLarge };

  explicit ChunkedBody(size_t maxDataBytes) : maxDataBytes_(maxDataBytes) {}

  // The body's bytes from its first, those of the last call and any that came since; reads on
  // from where it stopped.
  State advance(std::string_view bytes);
  // Once whole, the body's length as sent.
  size_t end() const { return at_; }

 private:
  enum class Part { Size, Data, DataEnd, Trailer };

  State readSize(std::string_view line);
  State framingState(std::string_view bytes) const;

  Part part_ = Part::Size;
  size_t at_ = 0;
  size_t scanned_ = 0;
  size_t dataLeft_ = 0;
  size_t dataBytes_ = 0;
  size_t maxDataBytes_;
};

}  // namespace devserver
