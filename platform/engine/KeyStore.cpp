/*
 * Loads or makes one 32-byte key and keeps it in memory behind a mutex. The first key() after
 * configure() runs loadOrCreate, which settles on the Secret Service when it can find or store a
 * key there, and otherwise on the key file; later calls return the cached copy. Both stores hold
 * the key as hex text, and it is accepted back only at its exact length. source_ records where the
 * cached key is kept, and configure() resets the two together.
 */
#include "engine/KeyStore.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Encoding.h"
#include "engine/Log.h"
#include "engine/SecretService.h"

namespace engine {
namespace {

constexpr const char* kKeyFileName = "credentials.key";
constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

// Beside the user's other program settings, never in the data folder that is copied along.
std::string defaultKeyFile(const std::string& application) {
  // An empty variable counts as unset. With neither variable usable the path stays empty, and
  // loadOrCreate then does without a file.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::string(config) + "/" + application + "/" + kKeyFileName;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.config/" + application + "/" + kKeyFileName;
  }
  return {};
}

std::optional<KeyStore::Key> keyOfHex(const std::string& text) {
  const auto bytes = fromHex(text);
  if (!bytes || bytes->size() != KeyStore::kKeyBytes) return std::nullopt;
  KeyStore::Key key{};
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

std::string hexOfKey(const KeyStore::Key& key) { return toHex(std::vector<uint8_t>(key.begin(), key.end())); }

std::optional<KeyStore::Key> freshKey() {
  KeyStore::Key key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  return key;
}

std::optional<KeyStore::Key> readKeyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ::fchmod(fd, kOwnerOnlyFile);  // an older or copied file may have been readable by others
  // Room for 64 hex digits and a two-byte line ending, which is cut off before keyOfHex checks the
  // length.
  char buffer[2 * KeyStore::kKeyBytes + 2] = {};
  const ssize_t count = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  std::string text(buffer, count > 0 ? static_cast<size_t>(count) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return keyOfHex(text);
}

// Written beside the target and renamed over it, so a kill leaves the old file or the new one.
bool writeKeyFile(const std::string& path, const KeyStore::Key& key) {
  const std::filesystem::path target(path);
  std::error_code ignored;
  std::filesystem::create_directories(target.parent_path(), ignored);
  ::chmod(target.parent_path().c_str(), kOwnerOnlyFolder);
  // The process id keeps two running programs from writing to the same temporary file.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kOwnerOnlyFile);
  if (fd < 0) return false;
  const std::string text = hexOfKey(key) + "\n";
  // fsync comes before the rename, so that the target's name does not pass to data still waiting
  // to reach the disk.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

KeyStore& KeyStore::getInstance() {
  static KeyStore instance;
  return instance;
}

KeyStore::KeyStore() { configure({}); }

void KeyStore::configure(Settings settings) {
  const std::lock_guard lock(mutex_);
  if (settings.keyFile.empty()) settings.keyFile = defaultKeyFile(settings.application);
  settings_ = std::move(settings);
  key_.reset();
  source_ = Source::none;
}

std::optional<KeyStore::Key> KeyStore::key() {
  const std::lock_guard lock(mutex_);
  // A failed load leaves key_ empty, so the next call tries again.
  if (!key_) key_ = loadOrCreate();
  return key_;
}

KeyStore::Source KeyStore::source() {
  // Loads the key so that source_ is settled. This must come before the lock, because key() takes
  // the same mutex and std::mutex is not recursive.
  key();
  const std::lock_guard lock(mutex_);
  return source_;
}

// The Secret Service first. A key file left by a run without one is carried into the
// service, so that what it sealed stays readable.
std::optional<KeyStore::Key> KeyStore::loadOrCreate() {
  // key() holds mutex_ here, so nothing below may call key() or source().
  const std::optional<Key> fromFile = settings_.keyFile.empty() ? std::nullopt : readKeyFile(settings_.keyFile);
  if (settings_.useSecretService && secretservice::sessionBusAvailable()) {
    const secretservice::Lookup found = secretservice::lookup(settings_.application);
    if (found.reachable) {
      if (found.secret) {
        if (const auto key = keyOfHex(*found.secret)) {
          source_ = Source::secretService;
          return key;
        }
        logWarning("key store: the Secret Service holds no usable key; a new one replaces it");
      }
      // The file's key is preferred to a fresh one even when the service held an unusable entry.
      // If store fails, control falls through to the file below.
      const std::optional<Key> key = fromFile ? fromFile : freshKey();
      if (key && secretservice::store(settings_.application, hexOfKey(*key))) {
        source_ = Source::secretService;
        return key;
      }
    }
  }
  if (fromFile) {
    source_ = Source::file;
    return fromFile;
  }
  const std::optional<Key> key = freshKey();
  // A key that cannot be saved is not handed out, since whatever it sealed would be unreadable
  // after a restart.
  if (!key || settings_.keyFile.empty() || !writeKeyFile(settings_.keyFile, *key)) {
    logError("key store: no place to keep the credential key");
    return std::nullopt;
  }
  source_ = Source::file;
  return key;
}

}  // namespace engine
