// The plain rows the pack leaves for the local game server in its server/ folder: a JSON array
// of row objects (a header row first or not), read whole.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace devserver {

// An empty array when the file is missing or is not an array.
nlohmann::json packRows(const std::string& packDir, const std::string& name);
// A number member; 0 when missing or of another type.
double numberOf(const nlohmann::json& row, const std::string& key);
inline int intOf(const nlohmann::json& row, const std::string& key) { return static_cast<int>(numberOf(row, key)); }

}  // namespace devserver
