#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "audio/SoundFile.h"
#include "backend/sdl/SdlAudioEngine.h"
#include "backend/sdl/SdlAudioInit.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundStream.h"

namespace engine::sdl {
namespace {

constexpr int mixRate = 44100;
constexpr int mixChannels = 2;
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

// The stream a channel plays, owned by the channel's effect until the channel stops.
struct StreamEffect {
  std::shared_ptr<engine::SoundStream> stream;
};

// On the mixer's thread: the silent loop's buffer becomes the stream's next frames.
void readStream(int, void* buffer, int bytes, void* effect) {
  auto* out = static_cast<int16_t*>(buffer);
  const int frames = bytes / static_cast<int>(mixChannels * sizeof(int16_t));
  const int got = static_cast<StreamEffect*>(effect)->stream->read(out, frames);
  std::fill(out + got * mixChannels, out + frames * mixChannels, int16_t{0});
}

void dropStream(int, void* effect) { delete static_cast<StreamEffect*>(effect); }

}  // namespace

SdlAudioEngine::SdlAudioEngine() {
  for (auto& id : playingIds) id = -1;
  if (!initAudioSubsystem()) return;
  // No format changes allowed: decoded sounds and streams are made at exactly this format.
  if (Mix_OpenAudioDevice(mixRate, AUDIO_S16SYS, mixChannels, mixBufferFrames, nullptr, 0) != 0) {
    engine::log("sdl: cannot open the mixer: %s", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(channelCount);
  Mix_ChannelFinished(&onChannelFinished);
  silence_.assign(static_cast<size_t>(mixBufferFrames) * mixChannels, 0);
  silentLoop_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                  static_cast<Uint32>(silence_.size() * sizeof(int16_t)));
  open_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk.mix);
  Mix_FreeChunk(silentLoop_);
  Mix_CloseAudio();
}

int SdlAudioEngine::streamRate() const { return mixRate; }

Mix_Chunk* SdlAudioEngine::load(const std::string& path) {
  if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second.mix;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string full = files.fullPathForFilename(path);
  if (full.empty()) return nullptr;
  const auto bytes = files.getStringFromFile(full);
  auto pcm = bytes ? audio::decodeSoundFile(full, *bytes, mixRate) : std::nullopt;
  if (!pcm || pcm->samples.empty()) return nullptr;
  const size_t size = pcm->samples.size() * sizeof(int16_t);
  if (chunkBytes_ + size > chunkCacheBytes) dropUnusedChunks();
  Chunk& chunk = chunks_[path];
  chunk.samples = std::move(pcm->samples);
  chunk.mix = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.samples.data()), static_cast<Uint32>(size));
  chunkBytes_ += size;
  return chunk.mix;
}

void SdlAudioEngine::dropUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    for (int c = 0; c < channelCount; ++c) inUse = inUse || (Mix_Playing(c) && Mix_GetChunk(c) == it->second.mix);
    if (inUse) {
      ++it;
      continue;
    }
    chunkBytes_ -= it->second.samples.size() * sizeof(int16_t);
    Mix_FreeChunk(it->second.mix);
    it = chunks_.erase(it);
  }
}

int SdlAudioEngine::start(Mix_Chunk* chunk, bool loop, float volume) {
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

int SdlAudioEngine::play2d(const std::string& path, bool loop, float volume) {
  if (!open_) return invalidAudioId;
  Mix_Chunk* chunk = load(path);
  return chunk ? start(chunk, loop, volume) : invalidAudioId;
}

int SdlAudioEngine::playStream(std::shared_ptr<engine::SoundStream> stream, float volume) {
  if (!open_ || !silentLoop_ || !stream || stream->rate() != mixRate) return invalidAudioId;
  const int id = start(silentLoop_, true, volume);
  const int channel = channelOf(id);
  if (channel < 0) return invalidAudioId;
  // Until the effect is on, the channel mixes its silence; the stream's clock starts at its first read.
  auto* effect = new StreamEffect{std::move(stream)};
  if (Mix_RegisterEffect(channel, &readStream, &dropStream, effect) == 0) {
    delete effect;
    Mix_HaltChannel(channel);
    return invalidAudioId;
  }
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
