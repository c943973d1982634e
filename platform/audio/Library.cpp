/*
 * Joins the calls of the program to the sound pulled by the output device. Callers change sheets,
 * player settings and the mixer under mutex_, and the device's pulls enter through render, which
 * takes the same lock. Calls that open, close or pause the device therefore run with the lock
 * released. The mixer and the estimator exist from just before the device opens until finalize,
 * and most calls do nothing useful outside that span.
 */
#include "audio/Library.h"

#include <algorithm>

#include "audio/Player.h"
#include "engine/Log.h"

namespace audio {

Library& Library::getInstance() {
  static Library library;
  return library;
}

// A function-local static is built on first use, so a backend can set the factory even from a
// static initialiser.
Library::DeviceFactory& Library::deviceFactory() {
  static DeviceFactory factory;
  return factory;
}

void Library::setDeviceFactory(DeviceFactory factory) { deviceFactory() = std::move(factory); }

bool Library::initialize(const LibraryConfig& config) {
  // isInitialized takes the lock itself and the mutex is not recursive, so this check has to come
  // before any lock here.
  if (isInitialized()) return false;
  auto device = deviceFactory() ? deviceFactory()() : nullptr;
  if (!device) {
    engine::log("audio: no output device; sound is off");
    std::lock_guard lock(mutex_);
    deviceFailed_ = true;
    return false;
  }
  {
    // All that render needs is in place before open, since the first pull may come while open is
    // still running.
    std::lock_guard lock(mutex_);
    sampleRate_ = config.sampleRate;
    mixer_ = std::make_unique<Mixer>(sampleRate_);
    estimator_ = std::make_unique<LatencyEstimator>(sampleRate_);
    framesOutput_ = 0;
    pulling_ = device.get();
    lastRenderFrames_ = 0;
    soundStopped_ = false;
  }
  if (!device->open(config.sampleRate, this)) {
    engine::log("audio: the output device did not open; sound is off");
    std::lock_guard lock(mutex_);
    // Clears the raw pointer before the local device is destroyed on return, and without a mixer
    // render gives silence.
    pulling_ = nullptr;
    mixer_.reset();
    estimator_.reset();
    deviceFailed_ = true;
    return false;
  }
  std::lock_guard lock(mutex_);
  deviceFailed_ = false;
  latencyFrames_ = device->latencyFrames();
  // Set last: isInitialized turns true only for a device that has opened.
  device_ = std::move(device);
  return true;
}

void Library::finalize() {
  std::unique_ptr<OutputDevice> device;
  {
    std::lock_guard lock(mutex_);
    // Takes the device out under the lock but closes it without: a pull in progress may be waiting
    // for the mutex, and a close that waits for that pull would then never return.
    device = std::move(device_);
  }
  if (device) device->close();
  std::lock_guard lock(mutex_);
  pulling_ = nullptr;
  mixer_.reset();
  estimator_.reset();
  sheets_.clear();
  acfPath_.clear();
  meterAttached_ = false;
  meter_.reset();
  // Entries are reset, not erased, because living Player objects still look theirs up by id with
  // at(), which throws on a missing key.
  for (auto& [id, state] : players_) state = PlayerState();
}

bool Library::isInitialized() const {
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

int Library::sampleRate() const {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}

void Library::stopSound() {
  OutputDevice* device;
  {
    std::lock_guard lock(mutex_);
    device = device_.get();
    // From here framesSinceRender gives 0, so playback times stand still although the clock runs
    // on.
    soundStopped_ = true;
  }
  if (device) device->setPaused(true);
}

void Library::startSound() {
  OutputDevice* device;
  {
    std::lock_guard lock(mutex_);
    device = device_.get();
    soundStopped_ = false;
    // Forgets the last pull; otherwise the length of the stop would count as played time until the
    // next one.
    lastRenderFrames_ = 0;
  }
  if (device) device->setPaused(false);
}

bool Library::registerAcf(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (!mixer_) return false;
  // Registering the file in force again keeps the volumes callers have set since.
  if (path == acfPath_) return true;
  const auto categories = loadProjectSettings(path);
  // A file that does not load leaves the former categories and path in force.
  if (!categories) return false;
  mixer_->setCategories(*categories);
  acfPath_ = path;
  return true;
}

void Library::unregisterAcf() {
  std::lock_guard lock(mutex_);
  // With the path forgotten, registering the same file later reads it again and restores its
  // volumes.
  acfPath_.clear();
  if (mixer_) mixer_->clearCategories();
}

AcbHandle Library::loadAcb(const std::string& path) {
  const int rate = sampleRate();
  if (rate == 0) return invalidAcb;
  // Decoding takes a while; the device keeps pulling meanwhile.
  auto sheet = CueSheet::load(path, rate);
  if (!sheet) return invalidAcb;
  std::lock_guard lock(mutex_);
  // The library may have been finalized during the decoding, which ran without the lock.
  if (!mixer_) return invalidAcb;
  const AcbHandle handle = nextAcb_++;
  sheets_.emplace(handle, std::move(*sheet));
  return handle;
}

void Library::releaseAcb(AcbHandle handle) {
  std::unique_lock lock(mutex_);
  const auto found = sheets_.find(handle);
  if (found == sheets_.end()) return;
  // Only the move happens under the lock, so render is not held up by the freeing. Voices share
  // ownership of their Pcm and play on after the release.
  CueSheet sheet = std::move(found->second);
  sheets_.erase(found);
  lock.unlock();
  freeAside(std::move(sheet));
}

// A song's decoded sound is tens of megabytes, whose pages take the kernel milliseconds to
// take back: the caller, often the frame that ends the song, does not wait for that.
void Library::freeAside(CueSheet sheet) {
  // The thread's body is empty: the sheet goes with the lambda that owns it. Assigning to a
  // jthread first joins the one before, so a second release waits for an unfinished first.
  freeing_ = std::jthread([released = std::move(sheet)] {});
}

void Library::releaseAllAcbs() {
  std::lock_guard lock(mutex_);
  sheets_.clear();
}

// The caller holds mutex_ and uses the pointer only under it, since a release would leave it
// dangling. Handles are given out in rising order and sort the map, so the oldest loaded sheet
// wins.
const Cue* Library::findCue(const std::string& name) const {
  for (const auto& [handle, sheet] : sheets_) {
    if (const Cue* cue = sheet.findByName(name)) return cue;
  }
  return nullptr;
}

const Cue* Library::findCue(int id) const {
  for (const auto& [handle, sheet] : sheets_) {
    if (const Cue* cue = sheet.findById(id)) return cue;
  }
  return nullptr;
}

std::optional<int64_t> Library::cueLengthMs(const std::string& cueName) const {
  std::lock_guard lock(mutex_);
  const Cue* cue = findCue(cueName);
  if (!cue || sampleRate_ == 0) return std::nullopt;
  // Counts the sound once, without its loop: 66150 frames at 44100 Hz give 1500 ms, and an empty
  // sound gives 0.
  return cue->pcm->frames() * 1000 / sampleRate_;
}

std::unique_ptr<Player> Library::createPlayer() {
  std::lock_guard lock(mutex_);
  const int id = nextPlayer_++;
  players_.emplace(id, PlayerState());
  return std::unique_ptr<Player>(new Player(*this, id));
}

int Library::playerCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(players_.size());
}

void Library::pausePlayback(PlaybackId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (mixer_) mixer_->setPaused(id, paused);
}

bool Library::isPlaybackPaused(PlaybackId id) const {
  std::lock_guard lock(mutex_);
  return mixer_ && mixer_->isPaused(id);
}

void Library::stopPlayback(PlaybackId id) {
  std::lock_guard lock(mutex_);
  if (mixer_) mixer_->stop(id);
}

// The caller holds mutex_. At 44100 Hz, 5 ms after a 512-frame pull this gives 220; after 20 ms
// the 882 frames are cut to 512, as no more than the pulled block can have played.
int64_t Library::framesSinceRender() const {
  if (!pulling_ || soundStopped_ || lastRenderFrames_ == 0) return 0;
  const double since = (pulling_->clockSeconds() - lastRenderAt_) * sampleRate_;
  return std::clamp<int64_t>(static_cast<int64_t>(since), 0, lastRenderFrames_);
}

int64_t Library::playbackTimeMs(PlaybackId id) const {
  std::lock_guard lock(mutex_);
  const auto time = mixer_ ? mixer_->timeMs(id, latencyFrames_, framesSinceRender()) : std::nullopt;
  return time.value_or(-1);
}

bool Library::setCategoryVolume(const std::string& name, float volume) {
  std::lock_guard lock(mutex_);
  return mixer_ && mixer_->setCategoryVolume(name, volume);
}

void Library::attachLevelMeter() {
  std::lock_guard lock(mutex_);
  meterAttached_ = true;
}

void Library::detachLevelMeter() {
  std::lock_guard lock(mutex_);
  meterAttached_ = false;
  meter_.reset();
}

LevelInfo Library::levelInfo() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller reads it without racing the next render.
  return meter_.info();
}

void Library::startLatencyEstimator() {
  std::lock_guard lock(mutex_);
  if (estimator_) estimator_->start();
}

void Library::stopLatencyEstimator() {
  std::lock_guard lock(mutex_);
  if (estimator_) estimator_->stop();
}

LatencyState Library::latencyState() const {
  std::lock_guard lock(mutex_);
  // Without sound no estimate ever comes; say so rather than keep callers waiting on "stopped".
  if (deviceFailed_) return LatencyState::error;
  return estimator_ ? estimator_->state() : LatencyState::stopped;
}

float Library::latencyEstimateMs() const {
  std::lock_guard lock(mutex_);
  return estimator_ ? estimator_->estimateMs() : 0.0f;
}

int64_t Library::framesOutput() const {
  std::lock_guard lock(mutex_);
  return framesOutput_;
}

void Library::render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  // The buffer has to be filled even without a mixer, or the device would play what was left in
  // it.
  if (!mixer_) {
    std::fill(out, out + frames * 2, 0.0f);
    return;
  }
  mixer_->render(out, frames, latencyFrames_);
  if (pulling_) lastRenderAt_ = pulling_->clockSeconds();
  lastRenderFrames_ = frames;
  if (meterAttached_) meter_.measure(out, frames);
  // Needs no null check: the estimator is made and reset together with the mixer, under the same
  // lock.
  estimator_->observe(frames, latencyFrames_);
  framesOutput_ += frames;
}

}  // namespace audio
