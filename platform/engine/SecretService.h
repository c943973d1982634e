// The desktop's Secret Service (GNOME Keyring, KWallet, ...) through libsecret: one secret
// text per application. Nothing is tried without a session bus, so a machine without a desktop
// session answers at once instead of starting one.
#pragma once

#include <optional>
#include <string>

namespace engine::secretservice {

// A session bus to ask is announced in the environment or by its socket.
bool sessionBusAvailable();

struct Lookup {
  bool reachable = false;              // the service answered
  std::optional<std::string> secret;   // stored for this application
};
Lookup lookup(const std::string& application);
bool store(const std::string& application, const std::string& secret);
bool clear(const std::string& application);

}  // namespace engine::secretservice
