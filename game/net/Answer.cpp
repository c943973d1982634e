#include "net/Answer.h"

namespace net {

std::string trim(const std::string& text) {
  constexpr const char* kBlanks = " \t\v\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

nlohmann::json parseAnswer(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

std::optional<std::string> textMember(const nlohmann::json& answer, const char* key) {
  if (!answer.is_object()) return std::nullopt;
  const auto found = answer.find(key);
  if (found == answer.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace net
