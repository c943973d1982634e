/*
 * Plays one song's cue sheet through CRIUtil and remembers which song was last asked for. The free
 * functions do the loading, playing and unloading; Player puts the name and playback id in front
 * of them, so that repeated requests for one song don't restart it.
 */
#include "widgets/SampleSong.h"

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"

namespace samplesong {
namespace {
constexpr int kSamplePriority = 255;
constexpr const char* kSoundProject = "sound/ZuvoVarivod.acf";
}  // namespace

int play(const std::string& music) {
  const std::string cueSheet = Manager::getPathServerMusic(music);
  // Tested before the audio is touched, so a missing file leaves the sound state as it was.
  if (!engine::FileUtils::getInstance().isFileExist(cueSheet)) return -1;
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound(kSoundProject), cueSheet);
  CRIUtil::setVolumeByCategory("BGM", DataUser::getInstance()->userVolumeGameBgm);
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

namespace samplesong {

void Player::play(const std::string& music) {
  if (!music_.empty()) {
    if (music_ == music) return;
    stop();
  }
  music_ = music;
  playbackId_ = samplesong::play(music);
  // Not downloaded yet: asked for again after the download.
  if (playbackId_ == -1) music_.clear();
}

void Player::stop() {
  playbackId_ = -1;
  samplesong::stop();
}

void Player::pause() const {
  // After a stop or a failed play the id is -1, and pausing does nothing.
  if (playbackId_ != -1) CRIUtil::pauseAudioByCueId(playbackId_);
}

void Player::resume() const {
  if (playbackId_ != -1) CRIUtil::resumeAudioByCueId(playbackId_);
}

}  // namespace samplesong
