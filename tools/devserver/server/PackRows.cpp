#include "server/PackRows.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace devserver {

nlohmann::json packRows(const std::string& packDir, const std::string& name) {
  std::ifstream in(packDir + "/server/" + name);
  auto rows = nlohmann::json::parse(in, nullptr, false);
  return rows.is_array() ? rows : nlohmann::json::array();
}

double numberOf(const nlohmann::json& row, const std::string& key) {
  if (!row.is_object()) return 0;
  const auto found = row.find(key);
  return found != row.end() && found->is_number() ? found->get<double>() : 0;
}

}  // namespace devserver
