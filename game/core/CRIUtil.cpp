/*
 * Wraps the audio library behind static calls that work on one shared object. The first counted
 * use brings up the library, two players, the latency estimator and the level meter; the last one
 * takes them down. Songs and voices start on the music player and effects on the other, and the
 * integer a play call returns is what the pause, stop and time calls take. Without a player, play
 * calls return the invalid id and player settings do nothing.
 */
#include "core/CRIUtil.h"

#include <cstdint>

#include "audio/Library.h"
#include "audio/Player.h"
#include "engine/Log.h"

namespace {

// The longest path the middleware's path buffers take.
constexpr size_t maxPathBytes = 255;

audio::Library& library() { return audio::Library::getInstance(); }

int toPlaybackInt(audio::PlaybackId id) { return static_cast<int>(id); }
audio::PlaybackId toPlaybackId(int id) { return static_cast<audio::PlaybackId>(id); }

// Callers set the cue first, since start uses what the player holds at that moment; the priority
// is likewise set before starting.
int startOn(audio::Player* player, int priority) {
  if (!player) return toPlaybackInt(audio::invalidPlaybackId);
  player->setVoicePriority(priority);
  return toPlaybackInt(player->start());
}

}  // namespace

CRIUtil* CRIUtil::getInstance() {
  // Created on first use and not deleted, so no destructor runs at exit while other static objects
  // are going away.
  static CRIUtil* instance = new CRIUtil();
  return instance;
}

void CRIUtil::initilaize() {
  CRIUtil* self = getInstance();
  if (++self->useCount_ > 1) return;
  self->start();
}

void CRIUtil::finalize() {
  CRIUtil* self = getInstance();
  // A call at count 0 returns at once, which keeps the count from going negative and the library
  // from being stopped twice.
  if (self->useCount_ == 0 || --self->useCount_ > 0) return;
  self->stop();
}

void CRIUtil::finalizeAll() {
  CRIUtil* self = getInstance();
  if (self->useCount_ == 0) return;
  // The count is reset so that the next initilaize goes from 0 to 1 and starts the sound again.
  self->useCount_ = 0;
  self->stop();
}

void CRIUtil::start() {
  // Start-up has normally brought the library up with its own settings already; this second
  // initialisation is then refused and those settings stay.
  library().initialize();
  musicPlayer_ = library().createPlayer();
  effectPlayer_ = library().createPlayer();
  library().startLatencyEstimator();
  library().attachLevelMeter();
}

// The library is finalized last, because the steps before it still call into it. The players go
// before the cue sheets are released, and the sheet list is cleared so that no old handle is
// released later.
void CRIUtil::stop() {
  library().detachLevelMeter();
  musicPlayer_.reset();
  effectPlayer_.reset();
  library().releaseAllAcbs();
  loadedSheets_.clear();
  library().unregisterAcf();
  library().stopLatencyEstimator();
  library().finalize();
}

void CRIUtil::loadAudio(const std::string& acfPath, const std::string& acbPath) {
  CRIUtil* self = getInstance();
  if (acfPath.size() > maxPathBytes || acbPath.size() > maxPathBytes) {
    engine::logWarning("CRIUtil: path longer than %zu bytes: %s", maxPathBytes, acbPath.c_str());
    // A path that is too long still adds an entry, so the list grows by one per call, as it does
    // for a failed load.
    self->loadedSheets_.push_back(audio::invalidAcb);
    return;
  }
  library().registerAcf(acfPath);
  self->loadedSheets_.push_back(library().loadAcb(acbPath));
}

// Releases the cue sheets but leaves the ACF registered; stop unregisters it.
void CRIUtil::unloadAudio() {
  CRIUtil* self = getInstance();
  for (const int sheet : self->loadedSheets_) library().releaseAcb(sheet);
  self->loadedSheets_.clear();
}

int CRIUtil::playAudio(int cueId, int priority) {
  audio::Player* player = getInstance()->musicPlayer_.get();
  if (player) player->setCueId(cueId);
  return startOn(player, priority);
}

int CRIUtil::playAudioByName(const std::string& cueName, int priority) {
  audio::Player* player = getInstance()->musicPlayer_.get();
  if (player) player->setCueName(cueName);
  return startOn(player, priority);
}

int CRIUtil::playAudioByNameSe(const std::string& cueName, int priority) {
  audio::Player* player = getInstance()->effectPlayer_.get();
  if (player) player->setCueName(cueName);
  return startOn(player, priority);
}

// Takes the playback id returned by a play call, not a cue id.
void CRIUtil::pauseAudioByCueId(int playbackId) { library().pausePlayback(toPlaybackId(playbackId), true); }

void CRIUtil::resumeAudioByCueId(int playbackId) {
  if (library().isPlaybackPaused(toPlaybackId(playbackId))) library().pausePlayback(toPlaybackId(playbackId), false);
}

void CRIUtil::stopAudio(int playbackId) { library().stopPlayback(toPlaybackId(playbackId)); }

int CRIUtil::getAudioTime(int playbackId) {
  // The low 32 bits, as the callers have always read it.
  return static_cast<int>(static_cast<uint32_t>(library().playbackTimeMs(toPlaybackId(playbackId))));
}

void CRIUtil::setAudioTime(int ms) {
  if (audio::Player* player = getInstance()->musicPlayer_.get()) player->setStartTime(ms);
}

int CRIUtil::getAudioLength(const std::string& cueName) {
  const auto length = library().cueLengthMs(cueName);
  // The large negative value marks a missing cue, so a length of 0 stays distinct.
  return length ? static_cast<int>(*length) : missingCueLength;
}

int CRIUtil::getAudioLevel() {
  float sum = 0.0f;
  // Adds the channels' decibel values without averaging, then cuts the fraction: -20.5 and -21.25
  // give -41.75, returned as -41.
  for (const float db : library().levelInfo().rmsDb) sum += db;
  return static_cast<int>(sum);
}

int CRIUtil::getAudioState() {
  const audio::Player* player = getInstance()->musicPlayer_.get();
  // Having no player gives the same -1 as a player error.
  if (!player) return -1;
  switch (player->status()) {
    case audio::PlayerStatus::stop: return 0;
    case audio::PlayerStatus::prep: return 1;
    case audio::PlayerStatus::playing: return 2;
    case audio::PlayerStatus::playEnd: return 3;
    case audio::PlayerStatus::error: return -1;
  }
  return -1;
}

// Acts on the music player; effects already playing are not touched.
void CRIUtil::stopAll() {
  if (audio::Player* player = getInstance()->musicPlayer_.get()) player->stop();
}

void CRIUtil::pauseAudio() {
  if (audio::Player* player = getInstance()->musicPlayer_.get()) player->pause(true);
  // Pausing halts the player before the sound output, and resumeAudio goes the opposite way, so
  // the output runs again before the player continues.
  library().stopSound();
}

void CRIUtil::resumeAudio() {
  library().startSound();
  if (audio::Player* player = getInstance()->musicPlayer_.get()) player->pause(false);
}

void CRIUtil::setVolume(float volume) {
  if (audio::Player* player = getInstance()->musicPlayer_.get()) player->setVolume(volume);
}

void CRIUtil::setVolumeByCategory(const std::string& category, float volume) {
  library().setCategoryVolume(category, volume);
}

int CRIUtil::latencyState() {
  switch (library().latencyState()) {
    case audio::LatencyState::done: return 0;
    case audio::LatencyState::stopped: return -2;
    case audio::LatencyState::measuring: return -3;
    case audio::LatencyState::error: return -4;
  }
  // Reached for a state outside the four listed, so -1 stays apart from their codes.
  return -1;
}

float CRIUtil::getLatencyEstimateMsec() { return library().latencyEstimateMs(); }

void CRIUtil::setCriManaLock(bool) {}
