/*
 * Stands in for a sound card by pulling the source whenever the caller advances it, and throws the
 * rendered samples away. Opening a device makes it the current one, and the count of consumed
 * frames serves as its clock unless the engine clock was chosen.
 */
#include "backend/headless/headless_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine::headless {
namespace {

ScriptedOutputDevice* openDevice = nullptr;

}  // namespace

ScriptedOutputDevice* ScriptedOutputDevice::current() { return openDevice; }

ScriptedOutputDevice::ScriptedOutputDevice(int latencyFrames, int blockFrames, Timing timing)
    : latencyFrames_(latencyFrames), blockFrames_(std::max(1, blockFrames)), timing_(timing), block_(blockFrames_ * 2) {}

double ScriptedOutputDevice::clockSeconds() const {
  if (timing_ == Timing::engineClock) return OutputDevice::clockSeconds();
  return sampleRate_ > 0 ? static_cast<double>(consumed_) / sampleRate_ : 0;
}

bool ScriptedOutputDevice::open(int sampleRate, audio::OutputSource* source) {
  sampleRate_ = sampleRate;
  source_ = source;
  openDevice = this;
  return true;
}

void ScriptedOutputDevice::close() {
  source_ = nullptr;
  // Closing an older device must not clear a newer one that has opened since.
  if (openDevice == this) openDevice = nullptr;
}

void ScriptedOutputDevice::advance(int64_t frames) {
  if (paused_ || !source_) return;
  while (frames > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frames, blockFrames_));
    // Counted first: the played clock then stands where the block's pull leaves it.
    consumed_ += n;
    source_->render(block_.data(), n);
    frames -= n;
  }
}

// The fraction is kept for the next call: at 22050 Hz, 0.25 seconds is 5512.5 frames, so two calls
// advance 5512 and then 5513.
void ScriptedOutputDevice::advanceSeconds(double seconds) {
  const double exact = seconds * sampleRate_ + carry_;
  const double whole = std::floor(exact);
  carry_ = exact - whole;
  advance(static_cast<int64_t>(whole));
}

}  // namespace engine::headless
