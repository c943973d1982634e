// An output device that plays only when told to: tests and headless runs advance it by a
// number of frames or by a frame time, and the mixer is pulled right there, on the caller's
// thread, in blocks like a sound card's.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/OutputDevice.h"

namespace engine::headless {

class ScriptedOutputDevice : public audio::OutputDevice {
 public:
  static constexpr int defaultBlockFrames = 512;

  explicit ScriptedOutputDevice(int latencyFrames = defaultBlockFrames, int blockFrames = defaultBlockFrames);
  ~ScriptedOutputDevice() override { close(); }
  // The device open now, if any: the audio library holds only one.
  static ScriptedOutputDevice* current();

  bool open(int sampleRate, audio::OutputSource* source) override;
  void close() override;
  void setPaused(bool paused) override { paused_ = paused; }
  int latencyFrames() const override { return latencyFrames_; }

  // Pulls frames from the mixer, unless paused or closed.
  void advance(int64_t frames);
  // The frames a real device would take in that time; fractions carry over.
  void advanceSeconds(double seconds);

  int64_t framesConsumed() const { return consumed_; }

 private:
  int latencyFrames_;
  int blockFrames_;
  int sampleRate_ = 0;
  audio::OutputSource* source_ = nullptr;
  bool paused_ = false;
  int64_t consumed_ = 0;
  double carry_ = 0.0;
  std::vector<float> block_;
};

}  // namespace engine::headless
