// The one secret key that seals credentials at rest. The desktop's key store keeps it (the
// Secret Service, reached over the session bus) when one answers; otherwise a file that only
// the user can read, outside the data folder. The key is made on first use and never logged.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class KeyStore {
 public:
  static constexpr size_t kKeyBytes = 32;
  using Key = std::array<uint8_t, kKeyBytes>;
  enum class Source { none, secretService, file };

  struct Settings {
    std::string application = "vivlune";  // names the key in the Secret Service
    std::string keyFile;                   // the fallback; empty: the user's configuration folder
    bool useSecretService = true;
  };

  static KeyStore& getInstance();
  // Forgets the key loaded so far; the next key() looks it up again with these settings.
  void configure(Settings settings);
  const Settings& settings() const { return settings_; }

  // Safe from any thread. nullopt when neither store can keep a key.
  std::optional<Key> key();
  Source source();

 private:
  KeyStore();
  std::optional<Key> loadOrCreate();

  std::mutex mutex_;
  Settings settings_;
  std::optional<Key> key_;
  Source source_ = Source::none;
};

}  // namespace engine
