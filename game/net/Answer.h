// Reading server answers defensively: a body that does not parse, or a member that is
// missing or of another type, reads as absent; nothing here throws.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace net {

// The body as JSON; a discarded value when it does not parse.
nlohmann::json parseAnswer(const std::string& body);
std::optional<std::string> textMember(const nlohmann::json& answer, const char* key);

}  // namespace net
