/*
 * Holds the one live configuration and decides which values may enter it. An address or text from
 * a file passes a check of its form before it is stored, and the file is applied to a copy that
 * replaces the live object only when nothing was refused. loadForProgram picks the file and hands
 * it to load. overrideServer changes the live object directly, so it has to come after loading, or
 * hosts named in the file overwrite it.
 */
#include "core/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kSecureScheme = "https://";
constexpr const char* kPlainScheme = "http://";
constexpr int kHighestPort = 65535;

// Built-in values; the shipped configuration file holds the same.
constexpr const char* kPreProductionApi = "https://pre-api.vivlune.example";
constexpr const char* kReviewApi = "https://review-api.vivlune.example";
constexpr const char* kProductionApi = "https://api.vivlune.example";
constexpr const char* kStaticContent = "https://static.vivlune.example";
constexpr const char* kPromotion = "https://promo.vivlune.example";
constexpr const char* kDevelopmentResources = "https://dev-resources.vivlune.example";
constexpr const char* kApiConsumerKey = "vivlunelocalconsumerkey000000000";
constexpr const char* kSupportMail = "support@vivlune.example";
constexpr const char* kStorePackageId = "example.vivlune.game";
// The web form of the store's "market://details?id=" page.
constexpr const char* kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";

// The prefix must be given in lower case, since only the letters of the text are lowered.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char wanted, char got) { return std::tolower(static_cast<unsigned char>(got)) == wanted; });
}

// True for an empty text, so callers test for emptiness themselves.
bool allOf(const std::string& text, const std::string& extra) {
  return std::all_of(text.begin(), text.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string::npos;
  });
}

bool isPort(const std::string& text) {
  // The limit of five digits keeps std::stoi from overflowing; "99999" converts and then fails the
  // comparison with kHighestPort.
  const bool digits = !text.empty() && text.size() <= 5 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  return digits && std::stoi(text) >= 1 && std::stoi(text) <= kHighestPort;
}

bool isPortSuffix(const std::string& rest) { return rest.empty() || (rest.front() == ':' && isPort(rest.substr(1))); }

// "[v6]" or "[v6]:port"; name gets "[v6]".
bool splitBracketedHost(const std::string& host, std::string& name) {
  const auto close = host.find(']');
  // A closing bracket at index 1 means "[]", with no address inside. For "[::1]:8080" close is 4,
  // name becomes "[::1]" and ":8080" goes on to the port check.
  if (close == std::string::npos || close < 2) {
    return false;
  }
  name = host.substr(0, close + 1);
  const bool v6 = std::all_of(host.begin() + 1, host.begin() + static_cast<long>(close), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
  });
  return v6 && isPortSuffix(host.substr(close + 1));
}

// "host" or "host:port", or a bracketed v6 address; name gets the host without its port.
bool splitHost(const std::string& host, std::string& name) {
  if (!host.empty() && host.front() == '[') {
    return splitBracketedHost(host, name);
  }
  const auto colon = host.find(':');
  name = host.substr(0, colon);
  // Characters such as "/" and "@" are not in the set, so an address with a path or a user name is
  // refused. A second colon fails as well: "a:b:80" leaves "b:80", which is no port.
  return !name.empty() && allOf(name, ".-_") && (colon == std::string::npos || isPort(host.substr(colon + 1)));
}

bool isLoopbackName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "localhost" || name == "[::1]") {
    return true;
  }
  return name.rfind("127.", 0) == 0 &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

bool isHeaderSafeKey(const std::string& key) { return !key.empty() && allOf(key, "._~-"); }

bool isMailbox(const std::string& mail) {
  const auto at = mail.find('@');
  // The first "@" splits the text and neither set of characters holds one, so a second "@" is
  // refused. Both sides must be non-empty.
  return at != std::string::npos && at > 0 && at + 1 < mail.size() && allOf(mail.substr(0, at), "._%+-") &&
         allOf(mail.substr(at + 1), ".-");
}

bool isPackageId(const std::string& id) { return !id.empty() && allOf(id, "._"); }

// An https address of printable characters, without blanks.
bool isSecurePage(const std::string& url) {
  return url.size() > std::string(kSecureScheme).size() && startsWithNoCase(url, kSecureScheme) &&
         std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// A configuration path is the user's own, relative to the working directory, not a resource.
std::optional<std::string> readFile(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string absolute = std::filesystem::absolute(path).string();
  if (!files.isFileExist(absolute)) {
    return std::nullopt;
  }
  return files.getStringFromFile(absolute);
}

// Reads one optional member; false when present but refused.
bool readServer(const nlohmann::json& object, const char* key, ServerAddress& target) {
  if (!object.contains(key)) {
    return true;
  }
  const auto& value = object.at(key);
  const auto address = value.is_string() ? ServerAddress::parse(value.get<std::string>()) : std::nullopt;
  if (!address) {
    engine::logWarning("configuration: server \"%s\" refused (https, or http on a loopback host)", key);
    return false;
  }
  target = *address;
  return true;
}

bool readText(const nlohmann::json& object, const char* key, bool (*valid)(const std::string&), std::string& target) {
  if (!object.contains(key)) {
    return true;
  }
  const auto& value = object.at(key);
  if (!value.is_string() || !valid(value.get<std::string>())) {
    engine::logWarning("configuration: value \"%s\" refused", key);
    return false;
  }
  target = value.get<std::string>();
  return true;
}

// Members are written as they are read, so after a false return config may be half changed and the
// caller must pass a copy. A missing member keeps its value, an unknown one is ignored, and
// reading stops at the first refusal.
bool readAll(const nlohmann::json& root, GameConfig& config) {
  if (!root.is_object()) {
    return false;
  }
  if (root.contains("api")) {
    const auto& api = root.at("api");
    if (!api.is_object() || !readServer(api, "preProduction", config.apiPreProduction) ||
        !readServer(api, "review", config.apiReview) || !readServer(api, "production", config.apiProduction)) {
      return false;
    }
  }
  return readServer(root, "staticContent", config.staticContent) && readServer(root, "promotion", config.promotion) &&
         readServer(root, "developmentResources", config.developmentResources) &&
         readText(root, "apiConsumerKey", isHeaderSafeKey, config.apiConsumerKey) &&
         readText(root, "supportMail", isMailbox, config.supportMail) &&
         readText(root, "storePackageId", isPackageId, config.storePackageId) &&
         readText(root, "storeDetailsPage", isSecurePage, config.storeDetailsPage);
}

}  // namespace

bool ServerAddress::isSecure() const { return scheme == kSecureScheme; }

std::optional<ServerAddress> ServerAddress::parse(const std::string& url) {
  const bool secure = startsWithNoCase(url, kSecureScheme);
  if (!secure && !startsWithNoCase(url, kPlainScheme)) {
    return std::nullopt;
  }
  std::string host = url.substr(secure ? std::string(kSecureScheme).size() : std::string(kPlainScheme).size());
  if (!host.empty() && host.back() == '/') {
    host.pop_back();
  }
  std::string name;
  if (!splitHost(host, name) || (!secure && !isLoopbackName(name))) {
    return std::nullopt;
  }
  return ServerAddress{secure ? kSecureScheme : kPlainScheme, host};
}

GameConfig GameConfig::builtIn() {
  GameConfig config;
  // The results are dereferenced unchecked, so each built-in address must be one that parse
  // accepts.
  config.apiPreProduction = *ServerAddress::parse(kPreProductionApi);
  config.apiReview = *ServerAddress::parse(kReviewApi);
  config.apiProduction = *ServerAddress::parse(kProductionApi);
  config.staticContent = *ServerAddress::parse(kStaticContent);
  config.promotion = *ServerAddress::parse(kPromotion);
  config.developmentResources = *ServerAddress::parse(kDevelopmentResources);
  config.apiConsumerKey = kApiConsumerKey;
  config.supportMail = kSupportMail;
  config.storePackageId = kStorePackageId;
  config.storeDetailsPage = kStoreDetailsPage;
  return config;
}

GameConfig& GameConfig::current() {
  // Built on first use. load, overrideServer and reset assign to this same object, so a reference
  // from get() stays valid and shows the new values.
  static GameConfig config = builtIn();
  return config;
}

const GameConfig& GameConfig::get() { return current(); }

void GameConfig::reset() { current() = builtIn(); }

bool GameConfig::load(const std::string& path) {
  const auto text = readFile(path);
  if (!text) {
    engine::logWarning("configuration: %s cannot be read", path.c_str());
    return false;
  }
  // With exceptions switched off by the last argument, broken JSON comes back as a discarded value
  // instead of being thrown.
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  // Starting from the current values lets a file name only what it changes, and a second file
  // builds on the first.
  GameConfig candidate = current();
  if (root.is_discarded() || !readAll(root, candidate)) {
    engine::logWarning("configuration: %s refused; the previous values stay", path.c_str());
    return false;
  }
  current() = candidate;
  return true;
}

bool GameConfig::loadForProgram(const std::string& programPath) {
  // A named file is the only one tried: when load refuses it, the result is false and the places
  // beside the program are not searched.
  if (const char* named = std::getenv(kFileVariable)) {
    return load(named);
  }
  const std::filesystem::path beside = std::filesystem::path(programPath).parent_path();
  for (const auto& candidate : {beside / kFileName, beside / "config" / kFileName}) {
    if (engine::FileUtils::getInstance().isFileExist(candidate.string())) {
      return load(candidate.string());
    }
  }
  engine::log("configuration: no %s beside the program; built-in values", kFileName);
  return true;
}

bool GameConfig::overrideServer(const std::string& url) {
  const auto address = ServerAddress::parse(url);
  if (!address) {
    engine::logWarning("configuration: server refused (https, or http on a loopback host)");
    return false;
  }
  GameConfig& config = current();
  // promotion and developmentResources keep their own addresses.
  config.apiPreProduction = config.apiReview = config.apiProduction = config.staticContent = *address;
  return true;
}
