/*
 * Writes one value to two places, the DataUser member the pointer selects and the AppData key, so
 * the caller must pass a key and a member that belong together.
 */
#include "scenes/menu/MirroredSetting.h"

#include "core/AppData.h"

namespace mirrored {

void save(const char* key, int DataUser::*mirror, int value) {
  DataUser::getInstance()->*mirror = value;
  AppData::setInt(key, value);
}

void save(const char* key, float DataUser::*mirror, float value) {
  DataUser::getInstance()->*mirror = value;
  AppData::setFloat(key, value);
}

void save(const char* key, bool DataUser::*mirror, bool value) {
  DataUser::getInstance()->*mirror = value;
  AppData::setBool(key, value);
}

}  // namespace mirrored
