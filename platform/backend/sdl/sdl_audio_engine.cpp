#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "backend/sdl/SdlAudioEngine.h"
#include "backend/sdl/SdlAudioInit.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr int mixRate = 44100;
constexpr int mixBufferFrames = 1024;
// Decoded sounds are kept for the next play; past this much, the ones not playing go.
constexpr size_t chunkCacheBytes = 64u << 20;

// The id each channel plays, -1 when idle. SDL_mixer reports a finished channel from its
// audio thread, so this is the only state that thread touches.
std::array<std::atomic<int>, SdlAudioEngine::channelCount> playingIds;

void onChannelFinished(int channel) {
  if (channel >= 0 && channel < SdlAudioEngine::channelCount) playingIds[channel] = -1;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioEngine::SdlAudioEngine() {
  for (auto& id : playingIds) id = -1;
  if (!initAudioSubsystem()) return;
  if (Mix_OpenAudio(mixRate, MIX_DEFAULT_FORMAT, 2, mixBufferFrames) != 0) {
    engine::log("sdl: cannot open the mixer: %s", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(channelCount);
  Mix_ChannelFinished(&onChannelFinished);
  open_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

Mix_Chunk* SdlAudioEngine::load(const std::string& path) {
  if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  const std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
  if (full.empty()) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
  if (!chunk) {
    engine::log("sdl: cannot decode %s: %s", full.c_str(), Mix_GetError());
    return nullptr;
  }
  if (chunkBytes_ + chunk->alen > chunkCacheBytes) dropUnusedChunks();
  chunks_[path] = chunk;
  chunkBytes_ += chunk->alen;
  return chunk;
}

void SdlAudioEngine::dropUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    for (int c = 0; c < channelCount; ++c) inUse = inUse || (Mix_Playing(c) && Mix_GetChunk(c) == it->second);
    if (inUse) {
      ++it;
      continue;
    }
    chunkBytes_ -= it->second->alen;
    Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
}

int SdlAudioEngine::play2d(const std::string& path, bool loop, float volume) {
  if (!open_) return invalidAudioId;
  Mix_Chunk* chunk = load(path);
  if (!chunk) return invalidAudioId;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= channelCount) return invalidAudioId;
  Mix_Volume(channel, mixVolume(volume));
  const int id = nextId_++;
  playingIds[channel] = id;
  // A sound shorter than a mixer buffer may already be over.
  if (!Mix_Playing(channel)) playingIds[channel] = -1;
  std::erase_if(channelById_, [](const auto& entry) { return playingIds[entry.second] != entry.first; });
  channelById_[id] = channel;
  return id;
}

int SdlAudioEngine::channelOf(int audioId) const {
  const auto it = channelById_.find(audioId);
  if (it == channelById_.end() || playingIds[it->second] != audioId) return -1;
  return it->second;
}

void SdlAudioEngine::setVolume(int audioId, float volume) {
  if (const int c = channelOf(audioId); c >= 0) Mix_Volume(c, mixVolume(volume));
}

void SdlAudioEngine::pause(int audioId) {
  if (const int c = channelOf(audioId); c >= 0) Mix_Pause(c);
}

void SdlAudioEngine::resume(int audioId) {
  if (const int c = channelOf(audioId); c >= 0) Mix_Resume(c);
}

void SdlAudioEngine::stop(int audioId) {
  if (const int c = channelOf(audioId); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioEngine::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

engine::AudioState SdlAudioEngine::getState(int audioId) const {
  const int c = channelOf(audioId);
  if (c < 0) return engine::AudioState::error;
  return Mix_Paused(c) ? engine::AudioState::paused : engine::AudioState::playing;
}

}  // namespace engine::sdl
