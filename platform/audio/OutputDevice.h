// The sink the mixer plays into. A device pulls blocks of frames from its source on a thread
// of its own (or, in tests, when told to) and reports how far behind the ear its pulls run.
// Nothing here knows how the sound reaches a speaker.
#pragma once

#include <cstdint>

#include "engine/Clock.h"

namespace audio {

class OutputSource {
 public:
  virtual ~OutputSource() = default;
  // Fills frames × 2 interleaved stereo floats. Called from the device's thread.
  virtual void render(float* out, int frames) = 0;
};

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Opens the device at the mixer's rate (stereo) and starts pulling from source.
  virtual bool open(int sampleRate, OutputSource* source) = 0;
  virtual void close() = 0;
  // While paused the device pulls nothing. Returns only once no pull is running.
  virtual void setPaused(bool paused) = 0;
  // Frames that a pulled block waits before it is heard.
  virtual int latencyFrames() const = 0;
  // Seconds now on the clock the device pulls by: the one between its pulls tells how far
  // the block last pulled has played. Cheap and lock-free, so the library reads it under its
  // lock, from any thread.
  virtual double clockSeconds() const { return engine::Clock::steady(); }
};

}  // namespace audio
