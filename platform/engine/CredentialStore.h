// Credentials (tokens, hand-over codes) in an owner-only settings file, each value sealed under
// the key store's key. A plain value left by an older version is sealed in place when the
// store opens, and its old bytes are wiped from the file. A value that does not open (the
// file came from another machine) reads as missing.
#pragma once

#include <optional>
#include <string>

#include "engine/SettingsStore.h"

namespace engine {

class CredentialStore {
 public:
  explicit CredentialStore(const std::string& path);

  std::optional<std::string> get(const std::string& key);
  // False when no key could be had: the value is then not stored at all, never in the clear.
  bool set(const std::string& key, const std::string& value);

 private:
  void sealPlainValues();
  SettingsStore store_;
};

}  // namespace engine
