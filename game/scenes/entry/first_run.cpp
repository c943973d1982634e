/*
 * Brings stored settings up to date in seven blocks, each guarded by its own flag in AppData.
 * runFirstRunBlocks walks them in table order, so an older installation gets just the blocks it
 * lacks. The order matters: the fourth block marks the fifth as done, and the seventh overwrites
 * the sort index the third one wrote.
 */
#include "scenes/entry/first_run.h"

#include <array>
#include <functional>

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/user/DataUser.h"

namespace {

constexpr int kGuestSortFirst = 5;
constexpr int kGuestSortNow = 7;

// A volume or speed setting mirrored by a user-state field.
struct Mirrored {
  const char* key;
  // A pointer to member, so one loop can fill different DataUser fields from a table.
  float DataUser::*field;
  float value;
};

constexpr std::array<Mirrored, 4> kVolumes = {{
    {"userVolumeGameBgm", &DataUser::userVolumeGameBgm, 0.8f},
    {"userVolumeBgm", &DataUser::userVolumeBgm, 0.3f},
    {"userVolumeSe", &DataUser::userVolumeSe, 0.6f},
    {"userVolumeVoice", &DataUser::userVolumeVoice, 0.9f},
}};

constexpr std::array<Mirrored, 2> kGameVolumes = {{
    {"userVolumeGameSe", &DataUser::userVolumeGameSe, 0.8f},
    {"userVolumeGameVoice", &DataUser::userVolumeGameVoice, 0.8f},
}};

constexpr std::array<Mirrored, 5> kNoteSpeeds = {{
    {"userLiveNodeSpeedEasy", &DataUser::userLiveNodeSpeedEasy, 0.4f},
    {"userLiveNodeSpeedNormal", &DataUser::userLiveNodeSpeedNormal, 0.5f},
    {"userLiveNodeSpeedHard", &DataUser::userLiveNodeSpeedHard, 0.6f},
    {"userLiveNodeSpeedExpert", &DataUser::userLiveNodeSpeedExpert, 0.7f},
    {"userLiveNodeSpeedMother", &DataUser::userLiveNodeSpeedMother, 0.8f},
}};

template <size_t N>
void writeMirrored(const std::array<Mirrored, N>& settings) {
  DataUser* user = DataUser::getInstance();
  for (const Mirrored& setting : settings) {
    user->*setting.field = setting.value;
    // The stored value is read back from the field, so DataUser and AppData hold the same number.
    AppData::setFloat(setting.key, user->*setting.field);
  }
}

void readNoteSpeeds() {
  DataUser* user = DataUser::getInstance();
  for (const Mirrored& speed : kNoteSpeeds) {
    user->*speed.field = AppData::getFloat(speed.key);
  }
}

void blockVolumes() {
  writeMirrored(kVolumes);
  DataUser::getInstance()->storyMessageSpeed = 1;
  AppData::setInt("storyMessageSpeed", DataUser::getInstance()->storyMessageSpeed);
  // The install events have a flag of their own, apart from the block's, and it is set before they
  // are sent.
  if (!AppData::getBool("isInstallTrackSend")) {
    AppData::setBool("isInstallTrackSend", true);
    NativeLauncher::nativeLaunch("onSimplePartytrack", "install", "", "", 0, 0, 0);
    NativeLauncher::nativeLaunch("onAdbrixtrack", "install", "", "", 0, 0, 0);
  }
}

void blockNoteSpeeds() {
  writeMirrored(kNoteSpeeds);
  readNoteSpeeds();
  // A new installation starts with the speeds of this block; only older ones convert.
  AppData::setBool("isInitAppData5", true);
}

// The speed scale changed: an old speed s becomes (s + 0.2) / 1.5.
void blockConvertNoteSpeeds() {
  DataUser* user = DataUser::getInstance();
  for (const Mirrored& speed : kNoteSpeeds) {
    // An old 0.7 becomes (0.7 + 0.2) / 1.5 = 0.6, and 1.0 becomes 0.8. A second pass would turn
    // that 0.6 into about 0.53, so this must run once only.
    const double converted = (static_cast<double>(AppData::getFloat(speed.key)) + 0.2) / 1.5;
    user->*speed.field = static_cast<float>(converted);
    AppData::setFloat(speed.key, user->*speed.field);
  }
}

struct Block {
  const char* flag;
  std::function<void()> run;
};

const std::array<Block, 7>& blocks() {
  static const std::array<Block, 7> all = {{
      {"isInitAppData", blockVolumes},
      {"isInitAppData2", [] { writeMirrored(kGameVolumes); }},
      {"isInitAppData3", [] { AppData::setInt("GUEST_SORT_TYPE_INDEX", kGuestSortFirst); }},
      {"isInitAppData4", blockNoteSpeeds},
      {"isInitAppData5", blockConvertNoteSpeeds},
      {"isInitAppData6", [] { Manager::removeLocalStoryResource(); }},
      {"isInitAppData7", [] { AppData::setInt("GUEST_SORT_TYPE_INDEX", kGuestSortNow); }},
  }};
  return all;
}

}  // namespace

void runFirstRunBlocks() {
  for (const Block& block : blocks()) {
    // The flag is read when the block's turn comes, not beforehand; that is how the fourth block
    // can still skip the fifth.
    if (!AppData::getBool(block.flag)) {
      // Set before the block runs: one that is cut short is not run again, which keeps speeds
      // already converted from being converted twice.
      AppData::setBool(block.flag, true);
      block.run();
    }
  }
}
