// How a request's body is framed, as its head states it, and the short answers that refuse a
// request before it reaches a route. Only what the server can bound as it arrives is taken:
// a length within the cap, or chunks; never a body that runs until the connection closes, nor
// one whose coding would make it larger once decoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

inline constexpr int kBadRequest = 400;
inline constexpr int kPayloadTooLarge = 413;
inline constexpr int kUnsupportedCoding = 415;
inline constexpr int kHeadTooLarge = 431;
inline constexpr int kNotImplemented = 501;

struct BodyFraming {
  enum class Kind { None, Length, Chunked };
  Kind kind = Kind::None;
  size_t length = 0;
  // The client waits for a go-ahead before it sends the body.
  bool expectsContinue = false;
  // The status code that refuses the request; 0 when it may be read.
  int refusal = 0;
};

// The head runs from the request line to its empty line.
BodyFraming framingOf(std::string_view head, size_t maxBodyBytes);

// An answer of the status with no body, after which the connection closes.
std::string refusalAnswer(int status);

inline constexpr std::string_view kContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace devserver
