// An output device that plays only when told to: tests and headless runs advance it by a
// number of frames or by a frame time, and the mixer is pulled right there, on the caller's
// thread, in blocks like a sound card's. Its clock is the sound it has played, so no time
// passes between pulls; on the engine clock instead, it stands for a card whose callbacks
// come at the times the caller pulls its blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/OutputDevice.h"

namespace engine::headless {

class ScriptedOutputDevice : public audio::OutputDevice {
 public:
  static constexpr int defaultBlockFrames = 512;

  enum class Timing { played, engineClock };

  explicit ScriptedOutputDevice(int latencyFrames = defaultBlockFrames, int blockFrames = defaultBlockFrames,
                                Timing timing = Timing::played);
  ~ScriptedOutputDevice() override { close(); }
  // The device open now, if any: the audio library holds only one.
  static ScriptedOutputDevice* current();

  bool open(int sampleRate, audio::OutputSource* source) override;
  void close() override;
  void setPaused(bool paused) override { paused_ = paused; }
  int latencyFrames() const override { return latencyFrames_; }
  double clockSeconds() const override;

  // Pulls frames from the mixer, unless paused or closed.
  void advance(int64_t frames);
  // The frames a real device would take in that time; fractions carry over.
  void advanceSeconds(double seconds);
  // One callback: a whole block, pulled now.
  void pullBlock() { advance(blockFrames_); }
  int blockFrames() const { return blockFrames_; }

  int64_t framesConsumed() const { return consumed_; }

 private:
  int latencyFrames_;
  int blockFrames_;
  Timing timing_;
  int sampleRate_ = 0;
  audio::OutputSource* source_ = nullptr;
  bool paused_ = false;
  int64_t consumed_ = 0;
  double carry_ = 0.0;
  std::vector<float> block_;
};

}  // namespace engine::headless
