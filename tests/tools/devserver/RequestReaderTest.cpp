/*
 * Feeds hand-written HTTP requests to a RequestReader and checks what it reports after each call:
 * more bytes needed, a go-ahead to send, a whole request with its end, or a refusal with its
 * status. The reader is handed the connection's bytes from the request's start each time, not just
 * the new ones, and keeps its own state between calls. Time is passed in by the caller, so the
 * deadline test runs on made-up instants without waiting. After a whole request, next() readies
 * the reader for the following one.
 */
#include "server/RequestReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using devserver::ChunkedBody;
using devserver::ConnectionLimits;
using devserver::RequestReader;
using Step = RequestReader::Step;
using namespace std::chrono_literals;

constexpr size_t kCap = 1024;

// Small enough that short literals can cross them; the limits not set here keep their defaults.
ConnectionLimits smallLimits() {
  ConnectionLimits limits;
  limits.maxHeadBytes = 256;
  limits.maxBodyBytes = kCap;
  return limits;
}

// Each header in fields must bring its own CRLF, as the one added after them is the blank line
// that closes the head.
std::string post(const std::string& fields, const std::string& body = {}) {
  return "POST /a HTTP/1.1\r\nHost: h\r\n" + fields + "\r\n" + body;
}

// The reader's last word on the bytes, given whole or a byte at a time; Continue is passed
// over, as the connection answers it and reads on.
RequestReader::Progress outcome(const ConnectionLimits& limits, const std::string& bytes, bool byteByByte) {
  RequestReader reader(limits, RequestReader::Clock::now());
  RequestReader::Progress progress;
  // Given whole, the loop runs once with all bytes; otherwise the prefix grows by one byte a turn,
  // and bytes after the request's end are never reached.
  for (size_t size = byteByByte ? 1 : bytes.size(); size <= bytes.size(); ++size) {
    progress = reader.advance(std::string_view(bytes).substr(0, size), RequestReader::Clock::now());
    // The same prefix goes in again because Continue says nothing about the body: when all bytes
    // came at once there is no longer prefix to follow, and the loop would end on Continue.
    if (progress.step == Step::Continue) progress = reader.advance(std::string_view(bytes).substr(0, size), {});
    if (progress.step != Step::More) return progress;
  }
  return progress;
}

struct Case {
  const char* name;
  std::string bytes;
  Step step;
  size_t end;  // Whole: where the request ends; Refused: the status
};

}  // namespace

// Where a request ends, or why it is refused, read from its bytes however they arrive.
TEST(RequestReader, finds_where_each_request_ends_or_why_it_is_refused) {
  const std::string head = post("");
  const std::string lengthy = post("Content-Length: 5\r\n", "hello");
  const std::string chunked = post("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n");
  const std::string trailed = post("Transfer-Encoding: Chunked\r\n", "5;name=x\r\nhello\r\n0\r\nX-Sum: 1\r\n\r\n");
  // Ends past lengthy.size() add the extra header line: 22 bytes for the Expect line, 28 for the
  // identity one. Chunk sizes are hexadecimal: 401 is 1025, one over kCap, and 200 with 201 is 512
  // + 513, again 1025. Text after a whole request, such as GET /next, must not move its end.
  const std::vector<Case> cases = {
      {"no body", head + "GET /next", Step::Whole, head.size()},
      {"a stated length", lengthy + "POST /next", Step::Whole, lengthy.size()},
      {"the go-ahead asked", post("Expect: 100-continue\r\nContent-Length: 5\r\n", "hello"), Step::Whole,
       lengthy.size() + 22},
      {"chunks", chunked + "POST", Step::Whole, chunked.size()},
      {"chunks with an extension and a trailer", trailed, Step::Whole, trailed.size()},
      {"a length past the cap", post("Content-Length: 1025\r\n"), Step::Refused, 413},
      {"a length past any number", post("Content-Length: 99999999999999999999999\r\n"), Step::Refused, 413},
      {"a length that is no number", post("Content-Length: 5x\r\n"), Step::Refused, 400},
      {"lengths that differ", post("Content-Length: 5\r\nContent-Length: 6\r\n"), Step::Refused, 400},
      {"a length beside chunks", post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"), Step::Refused, 400},
      {"another transfer coding", post("Transfer-Encoding: gzip, chunked\r\n"), Step::Refused, 501},
      {"a content coding", post("Content-Encoding: gzip\r\nContent-Length: 5\r\n"), Step::Refused, 415},
      {"the plain content coding", post("Content-Encoding: identity\r\nContent-Length: 5\r\n", "hello"), Step::Whole,
       lengthy.size() + 28},
      {"a chunk past the cap", post("Transfer-Encoding: chunked\r\n", "401\r\n"), Step::Refused, 413},
      {"chunks past the cap together",
       post("Transfer-Encoding: chunked\r\n", "200\r\n" + std::string(512, 'x') + "\r\n201\r\n"), Step::Refused, 413},
      {"a chunk size past any number", post("Transfer-Encoding: chunked\r\n", "fffffffffffffffffffff\r\n"),
       Step::Refused, 413},
      {"a chunk size that is no number", post("Transfer-Encoding: chunked\r\n", "zz\r\n"), Step::Refused, 400},
      {"data running past its chunk", post("Transfer-Encoding: chunked\r\n", "2\r\nabc\r\n"), Step::Refused, 400},
      {"a size line without end", post("Transfer-Encoding: chunked\r\n", "1;" + std::string(ChunkedBody::kMaxFramingBytes, 'e')),
       Step::Refused, 413},
      {"a head past its size", "GET /" + std::string(300, 'a'), Step::Refused, 431},
  };
  for (const Case& each : cases) {
    for (const bool byteByByte : {false, true}) {
      const auto progress = outcome(smallLimits(), each.bytes, byteByByte);
      EXPECT_EQ(progress.step, each.step) << each.name << (byteByByte ? ", a byte at a time" : "");
      EXPECT_EQ(each.step == Step::Whole ? progress.end : static_cast<size_t>(progress.status), each.end) << each.name;
    }
  }
}

// A client that waits for the go-ahead is given it once its head is whole, and only then.
TEST(RequestReader, the_go_ahead_comes_once_the_head_is_whole) {
  RequestReader reader(smallLimits(), RequestReader::Clock::now());
  const std::string request = post("Expect: 100-continue\r\nContent-Length: 5\r\n", "hello");
  const size_t headSize = request.size() - 5;
  EXPECT_EQ(reader.advance(std::string_view(request).substr(0, headSize - 1), {}).step, Step::More);
  EXPECT_EQ(reader.advance(std::string_view(request).substr(0, headSize), {}).step, Step::Continue);
  // The same bytes a second time give More, so the go-ahead is not sent twice.
  EXPECT_EQ(reader.advance(std::string_view(request).substr(0, headSize), {}).step, Step::More);
  EXPECT_EQ(reader.advance(request, {}).step, Step::Whole);
}

// The head's deadline runs from its first byte, however often more bytes come; silence
// before a request and within a body is measured from the last thing that came.
TEST(RequestReader, the_head_has_one_deadline_from_its_first_byte) {
  ConnectionLimits limits = smallLimits();
  // Three different spans, so that each deadline below shows which limit set it.
  limits.idleTimeout = 5s;
  limits.headDeadline = 10s;
  limits.bodySilence = 3s;
  const auto start = RequestReader::Clock::now();
  RequestReader reader(limits, start);
  EXPECT_EQ(reader.deadline(), start + 5s);
  const std::string request = post("Content-Length: 5\r\n", "hello");
  const size_t headSize = request.size() - 5;
  // Stops one byte short of the whole head, with the first byte at start + 1.001 s and each later
  // one a millisecond on.
  for (size_t size = 1; size < headSize; ++size) reader.advance(std::string_view(request).substr(0, size), start + 1s + size * 1ms);
  EXPECT_EQ(reader.deadline(), start + 1s + 1ms + 10s);
  // The head is now complete with two of five body bytes, so the body's silence limit takes over
  // from the head's deadline.
  reader.advance(std::string_view(request).substr(0, headSize + 2), start + 4s);
  EXPECT_EQ(reader.deadline(), start + 4s + 3s);
  // No new byte came with this call, so the deadline still counts from 4 s and stays at 7 s.
  reader.advance(std::string_view(request).substr(0, headSize + 2), start + 5s);
  EXPECT_EQ(reader.deadline(), start + 4s + 3s);
  ASSERT_EQ(reader.advance(request, start + 6s).step, Step::Whole);
  reader.next(start + 6s);
  EXPECT_EQ(reader.deadline(), start + 6s + 5s);
}
