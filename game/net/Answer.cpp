/*
 * Writes request bodies as JSON text and reads typed members out of answers, giving failures back
 * as values: a discarded JSON value, nullopt, an empty map or 0. A discarded value is not an
 * object, so a failed parse can go straight into the readers.
 */
#include "net/Answer.h"

#include "engine/Utf8.h"

namespace net {
namespace {

constexpr size_t kMaxShownTextBytes = 2048;

}  // namespace


nlohmann::json parseAnswer(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

std::string bodyText(const nlohmann::ordered_json& body) {
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::string> textMember(const nlohmann::json& answer, const char* key) {
  if (!answer.is_object()) return std::nullopt;
  const auto found = answer.find(key);
  if (found == answer.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

FieldMap textMembers(const nlohmann::json& object) {
  FieldMap fields;
  if (!object.is_object()) return fields;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) fields[key] = value.get<std::string>();
  }
  return fields;
}

int intMember(const nlohmann::json& answer, const char* key) {
  if (!answer.is_object()) return 0;
  const auto found = answer.find(key);
  // Any JSON number is accepted, and a fraction is cut off: 3.7 reads as 3.
  return found != answer.end() && found->is_number() ? found->get<int>() : 0;
}

std::string shownText(const std::string& text) { return engine::truncateUtf8(text, kMaxShownTextBytes); }

}  // namespace net
