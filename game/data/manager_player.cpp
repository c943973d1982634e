// Manager's helpers that read or change the player's own state: the volumes of the settings,
// the meter effect that plays, the stamina.
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/AudioEngine.h"

int Manager::playBGM(const std::string& name, bool preferBundled, bool loop) {
  // The volume is read when the sound starts; a later change of the setting does not reach it
  // through here.
  return playBGM(name, DataUser::getInstance()->userVolumeBgm, preferBundled, loop);
}

int Manager::playSE(const std::string& name, bool preferBundled) {
  return playSE(name, DataUser::getInstance()->userVolumeSe, preferBundled);
}

int Manager::initMeterSE() {
  // Only forgets the handle; a sound still playing goes on. stopMeterSE is the one that stops it.
  DataUser::getInstance()->meterSeId = kNoSoundHandle;
  return kNoSoundHandle;
}

int Manager::playMeterSE(const std::string& name) {
  DataUser* user = DataUser::getInstance();
  // Starts the effect only while no handle is held, so repeated calls do not stack sounds. The
  // handle is not cleared when the sound ends, so stopMeterSE or initMeterSE must come before the
  // next start.
  if (user->meterSeId == kNoSoundHandle) user->meterSeId = playSE(name, true);
  return user->meterSeId;
}

int Manager::stopMeterSE() {
  DataUser* user = DataUser::getInstance();
  engine::AudioEngine::getInstance().stop(user->meterSeId);
  user->meterSeId = kNoSoundHandle;
  return kNoSoundHandle;
}

int Manager::playVOICE(const std::string& name, bool preferBundled) {
  return playVOICE(name, DataUser::getInstance()->userVolumeVoice, preferBundled);
}

void Manager::updateUserStamina() {
  DataUser* user = DataUser::getInstance();
  // The stamina and its time are changed in place; the status update follows only when a point was
  // added.
  if (regenerateStamina(user->userStamina, user->userStaminaMax, user->systemStaminaUpTime)) {
    user->updateUserStatus();
  }
}
