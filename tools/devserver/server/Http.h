// Small helpers shared by the server's route files.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/RequestRouter.h"

namespace devserver {

// Far above what one live scores with every bonus; more is not a live's.
inline constexpr long long kMaxLiveScore = 100000000;

inline void answerJson(httplib::Response& response, const nlohmann::json& body) {
  response.set_content(body.dump(), "application/json");
}

inline void answerStatus(httplib::Response& response, const std::string& status) {
  answerJson(response, {{"status", status}});
}

// The request body as a JSON object; nullopt for anything else.
inline std::optional<nlohmann::json> objectBody(const httplib::Request& request) {
  auto body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  return body;
}

// A string member, or empty when missing or of another type.
inline std::string textOf(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A member holding a decimal id as text ("12"), as event and campaign ids are sent.
inline std::optional<int> decimalIdOf(const nlohmann::json& object, const char* key) {
  constexpr size_t kMaxIdDigits = 9;
  const std::string text = textOf(object, key);
  if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(text);
}

// An integer member within [low, high]; nullopt when missing, of another type or out of bounds.
inline std::optional<long long> integerOf(const nlohmann::json& object, const char* key, long long low, long long high) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const long long value = found->get<long long>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Text a player typed that others will see: no control characters and no markup brackets.
inline bool isAcceptableText(const std::string& text, size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '<' || c == '>') return false;
  }
  return true;
}

}  // namespace devserver
