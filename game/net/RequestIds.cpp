#include "net/RequestIds.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

#include "engine/Encoding.h"

namespace net {
namespace {

constexpr size_t kIdBytes = 16;

// From the system's source, not the game's seeded one: an id must never repeat across runs.
// Empty when the source fails: the request then goes without one.
std::string newId() {
  std::array<uint8_t, kIdBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
  return engine::toHex(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

std::string RequestIds::idFor(const std::string& address) {
  std::string& id = byAddress_[address];
  if (!resending_ || id.empty()) id = newId();
  return id;
}

void RequestIds::resend(const std::function<void()>& send) {
  const bool outer = resending_;
  resending_ = true;
  send();
  resending_ = outer;
}

}  // namespace net
