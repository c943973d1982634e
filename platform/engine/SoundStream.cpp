/*
 * Copies frames from a shared sample buffer on the audio thread and, from the size and time of the
 * last copy, estimates how far the sound has been heard. Positions count frames, two samples each.
 */
#include "engine/SoundStream.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int kStereo = 2;
}

SoundStream::SoundStream(std::shared_ptr<const std::vector<int16_t>> samples, int rate)
    : samples_(std::move(samples)), rate_(rate) {}

double SoundStream::lengthSeconds() const {
  return static_cast<double>(samples_->size() / kStereo) / rate_;
}

int SoundStream::read(int16_t* out, int count) {
  const int64_t total = static_cast<int64_t>(samples_->size() / kStereo);
  const int64_t at = read_.load();
  // Clamped to what is left: with 1000 frames in all, 900 read and 256 asked for, 100 are copied;
  // at the end 0.
  const int got = static_cast<int>(std::clamp<int64_t>(total - at, 0, count));
  std::memcpy(out, samples_->data() + at * kStereo, static_cast<size_t>(got) * kStereo * sizeof(int16_t));
  lastCount_ = got;
  lastReadAt_ = SteadyClock::now().time_since_epoch().count();
  read_ = at + got;
  return got;
}

bool SoundStream::isExhausted() const { return read_.load() >= static_cast<int64_t>(samples_->size() / kStereo); }

double SoundStream::heardSeconds() const {
  const int64_t read = read_.load();
  if (read == 0) return 0;
  const SteadyClock::duration since(SteadyClock::now().time_since_epoch().count() - lastReadAt_.load());
  const double moved = std::min(std::chrono::duration<double>(since).count(), static_cast<double>(lastCount_.load()) / rate_);
  // At 48000 Hz with 4800 frames read, the last 480 of them 5 ms ago, and a latency of 960: 3360 /
  // 48000 + 0.005 = 0.075 s.
  return std::max(0.0, static_cast<double>(read - lastCount_.load() - latencyFrames_) / rate_ + moved);
}

}  // namespace engine
