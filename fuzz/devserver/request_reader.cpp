// Feeds arbitrary bytes to the local game server's request reader as a connection receives
// them, after the first byte: all at once, and in pieces of the size the first byte picks,
// dropping each whole request and reading on as the connection does. Both ways must find the
// same requests and the same refusal; a reader that wants more must never hold more than its
// own bound, or the connection would wait on bytes it will not read. Any crash, sanitizer
// report or disagreement is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/RequestReader.h"

namespace {

using devserver::RequestReader;

constexpr size_t kMostPiece = 64;

devserver::ConnectionLimits smallLimits() {
  devserver::ConnectionLimits limits;
  limits.maxHeadBytes = 512;
  limits.maxBodyBytes = 4096;
  return limits;
}

// The length of each whole request in turn, then the refusal's status as a negative number.
std::vector<long long> readAll(std::string_view input, size_t piece) {
  const devserver::ConnectionLimits limits = smallLimits();
  RequestReader reader(limits, RequestReader::Clock::now());
  std::vector<long long> found;
  std::string held;
  while (true) {
    const RequestReader::Progress progress = reader.advance(held, RequestReader::Clock::now());
    if (progress.step == RequestReader::Step::Refused) {
      found.push_back(-progress.status);
      return found;
    }
    if (progress.step == RequestReader::Step::Whole) {
      if (progress.end > held.size()) std::abort();
      found.push_back(static_cast<long long>(progress.end));
      held.erase(0, progress.end);
      reader.next(RequestReader::Clock::now());
    } else if (progress.step == RequestReader::Step::More) {
      if (held.size() > reader.mostBytes()) std::abort();
      if (input.empty()) return found;
      const size_t taken = std::min(piece, input.size());
      held.append(input.substr(0, taken));
      input.remove_prefix(taken);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t piece = 1 + data[0] % kMostPiece;
  if (readAll(input, piece) != readAll(input, input.size() + 1)) std::abort();
  return 0;
}
