/*
 * Starts and silences an event's song through CRIUtil: play loads the cue sheet anew on each call
 * and begins at the song's start, and stop unloads it again.
 */
#include "widgets/event/EventMusic.h"

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"

namespace eventmusic {
namespace {
constexpr int kPriority = 255;
}

bool isOnDevice(const std::string& song) {
  return engine::FileUtils::getInstance().isFileExist(Manager::getPathServerMusic(song));
}

void play(const std::string& song) {
  // Leaving before the audio engine is touched keeps a missing file silent.
  if (!isOnDevice(song)) return;
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound("sound/ZuvoVarivod.acf"),
                     Manager::getPathServerMusic(song));
  CRIUtil::setVolumeByCategory("BGM", DataUser::getInstance()->userVolumeGameBgm);
  CRIUtil::playAudioByName(song, kPriority);
  CRIUtil::resumeAudio();
  CRIUtil::setAudioTime(0);
}

void stop() {
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
}

}  // namespace eventmusic
