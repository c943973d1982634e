/*
 * Edits one entry of the library's player table and starts voices in its mixer, with the library's
 * mutex held in each method. Settings are read only by start, so changing them leaves running
 * voices as they are. The player's id links its table entry to its voices.
 */
#include "audio/Player.h"

namespace audio {

Player::~Player() {
  std::lock_guard lock(library_.mutex_);
  if (library_.mixer_) library_.mixer_->stopPlayer(id_);
  library_.players_.erase(id_);
}

void Player::setCueName(const std::string& name) {
  std::lock_guard lock(library_.mutex_);
  auto& state = library_.players_.at(id_);
  state.cueName = name;
  state.byName = true;
}

void Player::setCueId(int id) {
  std::lock_guard lock(library_.mutex_);
  auto& state = library_.players_.at(id_);
  state.cueId = id;
  state.byName = false;
}

void Player::setStartTime(int64_t ms) {
  std::lock_guard lock(library_.mutex_);
  library_.players_.at(id_).startMs = ms;
}

void Player::setVolume(float volume) {
  std::lock_guard lock(library_.mutex_);
  library_.players_.at(id_).volume = volume;
}

PlaybackId Player::start() {
  std::lock_guard lock(library_.mutex_);
  auto& state = library_.players_.at(id_);
  const Cue* cue = state.byName ? library_.findCue(state.cueName) : library_.findCue(state.cueId);
  // A library without a mixer counts as a failed start, just like an unknown cue.
  state.failed = !cue || !library_.mixer_;
  if (state.failed) return invalidPlaybackId;
  state.started = true;
  // Adds a voice and does not replace earlier ones, so one player can have several playbacks.
  return library_.mixer_->start(*cue, VoiceStart{id_, state.startMs, state.volume});
}

void Player::stop() {
  std::lock_guard lock(library_.mutex_);
  if (library_.mixer_) library_.mixer_->stopPlayer(id_);
  auto& state = library_.players_.at(id_);
  state.started = false;
  state.failed = false;
}

void Player::pause(bool paused) {
  std::lock_guard lock(library_.mutex_);
  // Reaches only the voices that exist now; a later start begins unpaused.
  if (library_.mixer_) library_.mixer_->setPlayerPaused(id_, paused);
}

PlayerStatus Player::status() const {
  std::lock_guard lock(library_.mutex_);
  const auto& state = library_.players_.at(id_);
  // Checked first: after a failed start the status is error even while earlier voices play, until
  // stop or a successful start.
  if (state.failed) return PlayerStatus::error;
  const Mixer* mixer = library_.mixer_.get();
  if (mixer && mixer->playerHasVoices(id_))
    return mixer->playerIsHeard(id_) ? PlayerStatus::playing : PlayerStatus::prep;
  return state.started ? PlayerStatus::playEnd : PlayerStatus::stop;
}

}  // namespace audio
