// GameConfig: the values the game takes from its configuration file ("vivlune.json"): the
// game-server hosts with their schemes, the API consumer key and the outside addresses.
// The built-in values are the defaults; a file replaces any of them. A server is https, or
// plain http on a loopback host only (the local game server). A refused file changes nothing.
#pragma once

#include <optional>
#include <string>

// One server: its scheme and host (with a port where one is given).
struct ServerAddress {
  std::string scheme;  // "https://" or "http://"
  std::string host;
  bool isSecure() const;
  std::string origin() const { return scheme + host; }
  bool operator==(const ServerAddress&) const = default;

  // "https://host[:port]" (a trailing "/" allowed), or "http://" with a loopback host.
  static std::optional<ServerAddress> parse(const std::string& url);
};

struct GameConfig {
  ServerAddress apiPreProduction;
  ServerAddress apiReview;
  ServerAddress apiProduction;
  ServerAddress staticContent;
  ServerAddress promotion;
  // The development build's resource host (its debug downloads).
  ServerAddress developmentResources;
  std::string apiConsumerKey;
  std::string supportMail;
  std::string storePackageId;
  // The store's web page of an application, to which the package id is appended (the desktop
  // opens web pages, not the phone store's own scheme).
  std::string storeDetailsPage;

  // The application's own store page.
  std::string storePage() const { return storeDetailsPage + storePackageId; }

  static constexpr const char* kFileName = "vivlune.json";
  static constexpr const char* kFileVariable = "VIVLUNE_CONFIG";

  static const GameConfig& get();
  static GameConfig builtIn();

  // Reads a file over the current values: all of it or, when it is unreadable, not JSON or
  // holds a refused value, none of it (false and a log line).
  static bool load(const std::string& path);
  // At program start: the file named by $VIVLUNE_CONFIG, else vivlune.json or
  // config/vivlune.json beside the program. No file keeps the built-in values.
  static bool loadForProgram(const std::string& programPath);
  // Points every API and content host at one server (--server URL).
  static bool overrideServer(const std::string& url);
  // Back to the built-in values (tests).
  static void reset();

 private:
  static GameConfig& current();
};
