#include "server/PackRows.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

namespace devserver {

nlohmann::json packRows(const std::string& packDir, const std::string& name) {
  // Read whole first: parsing from the stream goes a character at a time.
  std::ifstream in(packDir + "/server/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto rows = nlohmann::json::parse(text.str(), nullptr, false);
  return rows.is_array() ? rows : nlohmann::json::array();
}

double numberOf(const nlohmann::json& row, const std::string& key) {
  if (!row.is_object()) return 0;
  const auto found = row.find(key);
  return found != row.end() && found->is_number() ? found->get<double>() : 0;
}

}  // namespace devserver
