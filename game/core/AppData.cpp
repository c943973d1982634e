/*
 * Keeps settings as text in two stores, choosing by key between a plain settings file and a
 * credentials file. The typed setters turn values into text and the getters parse it back, with a
 * default for missing keys. Each access goes through one mutex and one shared Stores object, which
 * opens a store when first needed and drops both when the writable directory changes.
 */
#include "core/AppData.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/CredentialStore.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

namespace {

constexpr const char* kSettingsFile = "settings.db";
constexpr const char* kCredentialsFile = "credentials.db";
// The list decides where a key is both written and read. Adding a key later would leave a value
// already in the settings file unread.
constexpr std::array<const char*, 5> kCredentialKeys = {"accessToken", "secretToken", "deviceSecret", "continueCode",
                                                         "inputContinueCode"};

bool isCredential(const std::string& key) {
  for (const char* credential : kCredentialKeys) {
    if (key == credential) {
      return true;
    }
  }
  return false;
}

// Both stores live in the writable directory; they are reopened when it changes (tests).
// The credentials open on first use only, since that may ask the desktop's key store.
class Stores {
 public:
  bool store(const std::string& key, const std::string& value) {
    return isCredential(key) ? credentials().set(key, value) : plain().set(key, value);
  }
  std::optional<std::string> load(const std::string& key) {
    return isCredential(key) ? credentials().get(key) : plain().get(key);
  }
  // True for the first call after the plain store began anew, then false until the directory
  // changes. It does not open the credentials.
  bool takeStartedAnew() {
    const bool anew = plain().startedAnew() && !startedAnewTaken_;
    startedAnewTaken_ = startedAnewTaken_ || anew;
    return anew;
  }

 private:
  // Runs before each use of a store, so neither can outlive a change of directory. The taken mark
  // is cleared too, as it belongs to the old settings file.
  void follow() {
    const std::string& dir = engine::FileUtils::getInstance().getWritablePath();
    if (dir == dir_) return;
    dir_ = dir;
    plain_.reset();
    credentials_.reset();
    startedAnewTaken_ = false;
  }
  engine::SettingsStore& plain() {
    follow();
    // The directory and file name are simply joined, so the writable path must end in a separator.
    if (!plain_) plain_ = std::make_unique<engine::SettingsStore>(dir_ + kSettingsFile, false);
    return *plain_;
  }
  engine::CredentialStore& credentials() {
    follow();
    if (!credentials_) credentials_ = std::make_unique<engine::CredentialStore>(dir_ + kCredentialsFile);
    return *credentials_;
  }

  std::string dir_;
  std::unique_ptr<engine::SettingsStore> plain_;
  std::unique_ptr<engine::CredentialStore> credentials_;
  bool startedAnewTaken_ = false;
};

// Stores does no locking itself, so its callers hold this mutex. It is not recursive: code inside
// Stores must not call back into AppData.
std::mutex& storeMutex() {
  static std::mutex mutex;
  return mutex;
}

Stores& stores() {
  static Stores instance;
  return instance;
}

bool store(const std::string& key, const std::string& value) {
  const std::lock_guard lock(storeMutex());
  return stores().store(key, value);
}

std::string load(const std::string& key, const std::string& missing) {
  const std::lock_guard lock(storeMutex());
  return stores().load(key).value_or(missing);
}

std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

bool AppData::takeStartedAnew() {
  const std::lock_guard lock(storeMutex());
  return stores().takeStartedAnew();
}

bool AppData::setInt(const std::string& key, int value) { return store(key, std::to_string(value)); }
// Text that is not a number reads as 0, like a missing key.
int AppData::getInt(const std::string& key) { return std::atoi(load(key, "0").c_str()); }

// Nine significant digits are enough to read back the same float; a double needs the seventeen
// used below.
bool AppData::setFloat(const std::string& key, float value) { return store(key, formatted("%.9g", value)); }
float AppData::getFloat(const std::string& key) { return std::strtof(load(key, "0").c_str(), nullptr); }

bool AppData::setDouble(const std::string& key, double value) { return store(key, formatted("%.17g", value)); }
double AppData::getDouble(const std::string& key) { return std::strtod(load(key, "0").c_str(), nullptr); }

bool AppData::setBool(const std::string& key, bool value) { return store(key, value ? "1" : "0"); }
// Just the text "1" is true: a key written by setInt with 1 reads true, with 2 false.
bool AppData::getBool(const std::string& key) { return load(key, "0") == "1"; }

bool AppData::setString(const std::string& key, const std::string& value) { return store(key, value); }
std::string AppData::getString(const std::string& key) { return load(key, ""); }
