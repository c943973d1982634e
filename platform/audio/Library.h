// The audio library context: project settings, cue sheets, players, categories, the level
// meter and the latency estimator, over one output device. Process-wide, like the sound
// hardware it stands for. Every call is safe from the main thread while the device pulls on
// its own thread; the device is never called with the library's lock held, but for its
// clock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/CueSheet.h"
#include "audio/LatencyEstimator.h"
#include "audio/LevelMeter.h"
#include "audio/Mixer.h"
#include "audio/OutputDevice.h"

namespace audio {

using AcbHandle = int;
inline constexpr AcbHandle invalidAcb = -1;

struct LibraryConfig {
  int sampleRate = 44100;
};

enum class PlayerStatus { stop, prep, playing, playEnd, error };

class Player;

class Library : private OutputSource {
 public:
  using DeviceFactory = std::function<std::unique_ptr<OutputDevice>()>;

  static Library& getInstance();
  // The backend's way to make the output device; set before the first initialize.
  static void setDeviceFactory(DeviceFactory factory);

  // False when already initialised (the settings in force stay) or when no device opens.
  bool initialize(const LibraryConfig& config = {});
  void finalize();
  bool isInitialized() const;
  int sampleRate() const;

  // Stops and restarts the whole output: nothing is mixed, no playback time passes.
  void stopSound();
  void startSound();

  bool registerAcf(const std::string& path);
  void unregisterAcf();
  AcbHandle loadAcb(const std::string& path);
  void releaseAcb(AcbHandle handle);
  void releaseAllAcbs();
  // Searched in every loaded sheet, in load order.
  std::optional<int64_t> cueLengthMs(const std::string& cueName) const;

  std::unique_ptr<Player> createPlayer();
  int playerCount() const;

  void pausePlayback(PlaybackId id, bool paused);
  bool isPlaybackPaused(PlaybackId id) const;
  void stopPlayback(PlaybackId id);
  // The position heard now: from the frames the device has taken, moved on by the device's
  // clock since its last pull (at most that pull's length), so it advances smoothly between
  // pulls and never goes back. -1 once the playback has ended or for an unknown id.
  int64_t playbackTimeMs(PlaybackId id) const;

  bool setCategoryVolume(const std::string& name, float volume);

  void attachLevelMeter();
  void detachLevelMeter();
  LevelInfo levelInfo() const;

  void startLatencyEstimator();
  void stopLatencyEstimator();
  LatencyState latencyState() const;
  float latencyEstimateMs() const;

  // Frames the device has taken since initialize.
  int64_t framesOutput() const;

 private:
  friend class Player;
  // The settings a player's next start uses, and what became of its last start.
  struct PlayerState {
    std::string cueName;
    int cueId = 0;
    bool byName = true;
    int64_t startMs = 0;
    float volume = 1.0f;
    bool failed = false;
    bool started = false;
  };

  Library() = default;
  void render(float* out, int frames) override;
  const Cue* findCue(const std::string& name) const;
  const Cue* findCue(int id) const;
  int latency() const;
  int64_t framesSinceRender() const;
  // Frees a released sheet's sounds on a thread of their own, one sheet at a time.
  void freeAside(CueSheet sheet);

  mutable std::mutex mutex_;
  static DeviceFactory& deviceFactory();
  std::unique_ptr<OutputDevice> device_;
  // The device that pulls, from its open on (render may run before open returns).
  OutputDevice* pulling_ = nullptr;
  double lastRenderAt_ = 0;
  int lastRenderFrames_ = 0;
  bool soundStopped_ = false;
  bool deviceFailed_ = false;
  int latencyFrames_ = 0;
  int sampleRate_ = 0;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<LatencyEstimator> estimator_;
  LevelMeter meter_;
  bool meterAttached_ = false;
  std::string acfPath_;
  std::map<AcbHandle, CueSheet> sheets_;
  AcbHandle nextAcb_ = 0;
  std::map<int, PlayerState> players_;
  int nextPlayer_ = 0;
  int64_t framesOutput_ = 0;
  // Last, so that it is joined before anything else goes.
  std::jthread freeing_;
};

}  // namespace audio
