/*
 * Plays a song's cue sheet through CRIUtil and, on stop, halts everything playing there before
 * unloading it.
 */
#include "app/SampleSong.h"

#include "app/CRIUtil.h"
#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"

namespace samplesong {
namespace {
constexpr int kSamplePriority = 255;
constexpr const char* kSoundProject = "sound/ZuvoVarivod.acf";
}  // namespace

int play(const std::string& music) {
  const std::string cueSheet = Manager::getPathServerMusic(music);
  // Checked before any CRIUtil call, so a missing song leaves the current audio as it is.
  if (!engine::FileUtils::getInstance().isFileExist(cueSheet)) return -1;
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound(kSoundProject), cueSheet);
  CRIUtil::setVolumeByCategory("BGM", DataUser::getInstance()->userVolumeGameBgm);
  // The song name serves twice: it gives the cue sheet's path above and names the cue to play
  // here.
  const int playback = CRIUtil::playAudioByName(music, kSamplePriority);
  CRIUtil::resumeAudio();
  CRIUtil::setAudioTime(0);
  return playback;
}

void stop() {
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
}

}  // namespace samplesong
