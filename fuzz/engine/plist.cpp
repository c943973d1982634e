// Feeds arbitrary text as a property list (sprite sheets and particle files come from
// downloaded resources) and walks what parses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Plist.h"

namespace {

size_t walk(const engine::PlistValue& value, int depth) {
  size_t count = 1;
  for (const auto& [key, child] : value.asDictionary()) count += walk(child, depth + 1) + key.size();
  for (const auto& child : value.asArray()) count += walk(child, depth + 1);
  (void)value.asNumber();
  (void)value.asBool();
  return count + value.asString().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto value = engine::parsePlist(text)) (void)walk(*value, 0);
  return 0;
}
