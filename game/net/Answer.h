// Request bodies and server answers. Bodies are written by the JSON library, so any text is
// escaped (text that is not UTF-8 is mended rather than thrown over). Answers are read
// defensively: a body that does not parse, or a member that is missing or of another type,
// reads as absent. Nothing here throws.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Variant.h"

namespace net {

// The code an error popup names for an answer that could not be read (not JSON, a status
// missing or of another type, members that do not read).
inline constexpr const char* kUnreadableAnswer = "91101";

// The body as JSON; a discarded value when it does not parse.
nlohmann::json parseAnswer(const std::string& body);
// A request body: the members in the order given.
std::string bodyText(const nlohmann::ordered_json& body);
std::optional<std::string> textMember(const nlohmann::json& answer, const char* key);
// Every text member of an object; anything else is left out.
FieldMap textMembers(const nlohmann::json& object);
// A number member as an int; 0 when missing or not a number.
int intMember(const nlohmann::json& answer, const char* key);
// A text of the server that a screen shows (maintenance notice, status), cut to what a popup
// can hold, so a huge one never reaches a label whole.
std::string shownText(const std::string& text);

}  // namespace net
