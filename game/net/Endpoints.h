// The game server's addresses and the API consumer key: the one place where the server
// client reads the game's configuration.
#pragma once

#include <string>

namespace net {

std::string apiUrl(const std::string& path);
std::string oneTimeUrl();
std::string coreServerUrl();
std::string staticUrl(const std::string& path);
// The share text and image live in the other platform's folder of the static host.
std::string shareUrl(const std::string& path);
std::string consumerKey();
// Where the downloaded share image is kept.
std::string tweetImagePath();

// Points every address at one server ("http://127.0.0.1:PORT"): the local game server.
void setServerBase(const std::string& base);

}  // namespace net
