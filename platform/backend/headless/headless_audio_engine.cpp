/*
 * Keeps one record per accepted play and changes it in place as volume, pause, resume and stop
 * calls come in. Records are never removed, so a stopped sound can still be looked up, but its
 * error state bars further changes.
 */
#include "backend/headless/headless_audio_engine.h"

#include "engine/FileUtils.h"

namespace engine::headless {

using engine::AudioState;

int RecordingAudioEngine::play2d(const std::string& path, bool loop, float volume) {
  if (engine::FileUtils::getInstance().fullPathForFilename(path).empty()) return invalidAudioId;
  plays_.push_back(Sound{nextId_, path, loop, volume, AudioState::playing, nullptr});
  // Ids count up from 0 and are used up only by accepted plays, so a refused file or null stream
  // leaves no gap.
  return nextId_++;
}

int RecordingAudioEngine::playStream(std::shared_ptr<engine::SoundStream> stream, float volume) {
  if (!stream) return invalidAudioId;
  plays_.push_back(Sound{nextId_, std::string(), false, volume, AudioState::playing, std::move(stream)});
  return nextId_++;
}

// Skips stopped sounds, which makes late calls on a finished id do nothing instead of reviving it.
RecordingAudioEngine::Sound* RecordingAudioEngine::findLive(int audioId) {
  for (auto& sound : plays_) {
    if (sound.id == audioId && sound.state != AudioState::error) return &sound;
  }
  return nullptr;
}

const RecordingAudioEngine::Sound* RecordingAudioEngine::find(int audioId) const {
  for (const auto& sound : plays_) {
    if (sound.id == audioId) return &sound;
  }
  return nullptr;
}

void RecordingAudioEngine::setVolume(int audioId, float volume) {
  if (Sound* sound = findLive(audioId)) sound->volume = volume;
}

void RecordingAudioEngine::pause(int audioId) {
  if (Sound* sound = findLive(audioId)) sound->state = AudioState::paused;
}

void RecordingAudioEngine::resume(int audioId) {
  Sound* sound = findLive(audioId);
  // Only a paused sound goes back to playing.
  if (sound && sound->state == AudioState::paused) sound->state = AudioState::playing;
}

void RecordingAudioEngine::stop(int audioId) {
  if (Sound* sound = findLive(audioId)) sound->state = AudioState::error;
}

void RecordingAudioEngine::stopAll() {
  for (auto& sound : plays_) sound.state = AudioState::error;
}

// An unknown id and a stopped sound give the same answer, error.
AudioState RecordingAudioEngine::getState(int audioId) const {
  const Sound* sound = find(audioId);
  return sound ? sound->state : AudioState::error;
}

}  // namespace engine::headless
