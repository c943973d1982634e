// AppData: typed access to the persistent settings store. Every set is flushed at once and
// says whether it reached the disk (a full one refuses it); a missing key reads as 0, false or
// the empty string. Credential keys are kept apart,
// sealed under the key store's key in a file only the user can read. A spoiled settings file
// is set aside and the settings begin anew.
#pragma once

#include <string>

class AppData {
 public:
  AppData() = delete;

  static bool setInt(const std::string& key, int value);
  static int getInt(const std::string& key);
  static bool setFloat(const std::string& key, float value);
  static float getFloat(const std::string& key);
  static bool setDouble(const std::string& key, double value);
  static double getDouble(const std::string& key);
  static bool setBool(const std::string& key, bool value);
  static bool getBool(const std::string& key);
  static bool setString(const std::string& key, const std::string& value);
  static std::string getString(const std::string& key);

  // True once after the settings file was found unreadable, set aside and begun anew: the
  // settings then say nothing of the player, so the first-run values and the player's store
  // must.
  static bool takeStartedAnew();
};
