// A player of the local game server spoken to directly over HTTP, as another game on the
// machine would be: registered, and its token and device secret opened with the server's
// public key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace devserver {
class DevServer;
}

struct ServerPlayer {
  std::string userId;
  std::string token;
  std::string deviceSecret;
  // The authorisation header's value for the consumer key.
  std::string authorization(const std::string& consumerKey) const;
};

// A party post the server takes, carrying a text of noteBytes beyond its members, so that
// reading it back is as heavy as a stored post may be.
std::string partyPostWithNote(size_t noteBytes);

// nullopt when the server refuses the registration or the token, or its envelopes do not open.
std::optional<ServerPlayer> registerServerPlayer(const devserver::DevServer& server, const std::string& consumerKey,
                                                 const std::string& name);
