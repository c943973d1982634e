// SoundStream: a sound held in memory (interleaved 16-bit stereo) that an audio engine plays
// by reading it on its own thread. What has been read is what is heard, less the output's
// latency, so a movie's picture can follow its sound.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SoundStream {
 public:
  SoundStream(std::shared_ptr<const std::vector<int16_t>> samples, int rate);

  int rate() const { return rate_; }
  double lengthSeconds() const;

  // From the audio engine's thread: the next frames (up to count) into out; 0 at the end.
  int read(int16_t* out, int count);
  // The frames the engine holds between reading and the speaker.
  void setLatencyFrames(int frames) { latencyFrames_ = frames; }

  // Whether the engine has begun to read, and whether it has read everything.
  bool isStarted() const { return read_.load() > 0; }
  bool isExhausted() const;
  // The position heard now: what was read less the latency, moved on since the last read by
  // the time passed (at most that read's length), never below 0.
  double heardSeconds() const;

 private:
  using SteadyClock = std::chrono::steady_clock;

  std::shared_ptr<const std::vector<int16_t>> samples_;
  int rate_;
  int latencyFrames_ = 0;
  std::atomic<int64_t> read_{0};
  std::atomic<int> lastCount_{0};
  std::atomic<SteadyClock::rep> lastReadAt_{0};
};

}  // namespace engine
