/*
 * Keeps one voice for each running playback and adds them all into each block the device pulls. A
 * voice has two counters: position wraps with the loop and picks the samples, while consumed only
 * grows and gives the time heard and the moment the voice ends. Gains come from the voice and from
 * its category, looked up anew for each block.
 */
#include "audio/Mixer.h"

#include <algorithm>

namespace audio {

PlaybackId Mixer::start(const Cue& cue, const VoiceStart& how) {
  // A start past the end is cut to the sound's length, leaving no tail to play.
  const int64_t startFrame = std::clamp<int64_t>(how.startMs * sampleRate_ / 1000, 0, cue.pcm->frames());
  const PlaybackId id = nextId_;
  // After 0xFFFFFFFE the ids go on at 1, skipping both the invalid id and 0.
  nextId_ = nextId_ + 1 == invalidPlaybackId ? kFirstPlaybackId : nextId_ + 1;
  voices_.push_back(Voice{id, how.player, cue.pcm, cue.category, cue.loops, cue.loopStartFrame, cue.loopEndFrame,
                          startFrame, 0, cue.pcm->frames() - startFrame, std::max<int64_t>(how.startMs, 0),
                          how.volume, false});
  return id;
}

void Mixer::stop(PlaybackId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopPlayer(int player) {
  std::erase_if(voices_, [player](const Voice& v) { return v.player == player; });
}

bool Mixer::setPaused(PlaybackId id, bool paused) {
  Voice* voice = find(id);
  if (!voice) return false;
  voice->paused = paused;
  // A paused playback stands still from now on, not from the next pull.
  if (paused) voice->advanced = false;
  return true;
}

bool Mixer::isPaused(PlaybackId id) const {
  const Voice* voice = find(id);
  return voice && voice->paused;
}

void Mixer::setPlayerPaused(int player, bool paused) {
  for (auto& voice : voices_) {
    if (voice.player != player) continue;
    voice.paused = paused;
    if (paused) voice.advanced = false;
  }
}

std::optional<int64_t> Mixer::timeMs(PlaybackId id, int latencyFrames, int64_t sinceRenderFrames) const {
  const Voice* voice = find(id);
  if (!voice) return std::nullopt;
  const int64_t since = voice->advanced ? sinceRenderFrames : 0;
  // With 44100 frames consumed, a latency of 2048 and 220 since the pull, 42272 frames have been
  // heard, or 958 ms at 44100 Hz. Before the first frame gets through the latency the result is
  // held at the start time.
  const int64_t heard = std::max<int64_t>(0, voice->consumed - latencyFrames + since);
  return voice->startMs + heard * 1000 / sampleRate_;
}

bool Mixer::playerHasVoices(int player) const {
  return std::any_of(voices_.begin(), voices_.end(), [player](const Voice& v) { return v.player == player; });
}

bool Mixer::playerIsHeard(int player) const {
  // Counts as heard once the device has taken a block, even if the latency has not passed yet.
  return std::any_of(voices_.begin(), voices_.end(),
                     [player](const Voice& v) { return v.player == player && v.consumed > 0; });
}

void Mixer::setCategories(const std::vector<CategoryDefault>& categories) {
  categoryVolumes_.clear();
  for (const auto& c : categories) categoryVolumes_[c.name] = c.volume;
}

bool Mixer::setCategoryVolume(const std::string& name, float volume) {
  // Only categories from the settings can be set; an unknown name is refused, not added.
  const auto it = categoryVolumes_.find(name);
  if (it == categoryVolumes_.end()) return false;
  it->second = volume;
  return true;
}

float Mixer::categoryVolume(const std::string& name) const {
  const auto it = categoryVolumes_.find(name);
  return it == categoryVolumes_.end() ? 1.0f : it->second;
}

void Mixer::mixVoice(Voice& voice, float* out, int frames) const {
  // Scales 16-bit samples to floats: 16384 at volume 0.5 in a category at 1.0 adds 0.25.
  const float gain = voice.volume * categoryVolume(voice.category) / 32768.0f;
  const auto& samples = voice.pcm->samples;
  for (int i = 0; i < frames; ++i) {
    // Tested before each read, because loopEnd is exclusive and a short loop may wrap several
    // times in one block.
    if (voice.loops && voice.position >= voice.loopEnd) voice.position = voice.loopStart;
    if (voice.position >= voice.pcm->frames()) break;
    out[i * 2] += samples[voice.position * 2] * gain;
    out[i * 2 + 1] += samples[voice.position * 2 + 1] * gain;
    ++voice.position;
  }
  // Counts the whole block even if the sound ended inside it; render needs the silence after the
  // end to see the latency run out.
  voice.consumed += frames;
}

void Mixer::render(float* out, int frames, int latencyFrames) {
  std::fill(out, out + frames * 2, 0.0f);
  for (auto& voice : voices_) {
    voice.advanced = !voice.paused;
    if (voice.advanced) mixVoice(voice, out, frames);
  }
  // A playback ends when its last frame has been heard, not when it was handed over.
  std::erase_if(voices_, [latencyFrames](const Voice& v) {
    // With a tail of 44100 frames and a latency of 2048, the voice goes at 46148 consumed frames,
    // which is the 91st block of 512.
    return !v.loops && v.consumed >= v.tailFrames + latencyFrames;
  });
  // Clamps the finished sum, not single voices, so loud voices can still cancel each other out.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

Mixer::Voice* Mixer::find(PlaybackId id) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::find(PlaybackId id) const {
  return const_cast<Mixer*>(this)->find(id);
}

}  // namespace audio
