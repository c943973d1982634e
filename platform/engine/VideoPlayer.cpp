/*
 * Drives a movie from the node's update. Each frame sets the movie clock, asks the decoder for the
 * picture due at that time and puts it into one reused texture, which draw scales into the box.
 * play creates the decoder and the background listener; halt releases them on every way out, be it
 * stop, completion, failure or destruction. The last picture outlives halt and stays on show until
 * the next play.
 */
#include "engine/VideoPlayer.h"

#include <algorithm>
#include <chrono>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MovieDecoder.h"
#include "engine/PendingWork.h"
#include "engine/Renderer.h"
#include "engine/SoundStream.h"

namespace engine {

namespace {
// What the audio engine holds between reading a stream and the speaker: about one mixer buffer.
constexpr int kSoundLatencyFrames = 1024;
}  // namespace

VideoPlayer::VideoPlayer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

VideoPlayer::~VideoPlayer() { halt(); }

VideoPlayer* VideoPlayer::create() { return makeAutoreleased<VideoPlayer>(); }

void VideoPlayer::setFileName(const std::string& path) { fileName_ = path; }

void VideoPlayer::play() {
  // A paused movie still counts as playing, so only resume continues it; play does nothing then.
  if (playing_) return;
  playing_ = true;
  paused_ = false;
  started_ = false;
  clock_ = shownSeconds_ = 0;
  owedSince_.reset();
  // The texture is sized once, from the first picture, so one left from an earlier movie must go:
  // setPixels would ignore pictures of another size.
  picture_ = nullptr;
  const std::string full = FileUtils::getInstance().fullPathForFilename(fileName_);
  decoder_ = std::make_unique<MovieDecoder>(full.empty() ? fileName_ : full, AudioEngine::getInstance().streamRate());
  backgroundListener_ = Director::getInstance()->getEventDispatcher().addCustomEventListener(
      Director::kAnimationStoppedEvent, [this](EventCustom*) { pause(); });
  scheduleUpdate();
  report(EventType::PLAYING);
}

void VideoPlayer::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioEngine::getInstance().pause(soundId_);
  report(EventType::PAUSED);
}

void VideoPlayer::resume() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  // Time spent paused must not count as the decoder's delay.
  owedSince_.reset();
  AudioEngine::getInstance().resume(soundId_);
  report(EventType::PLAYING);
}

void VideoPlayer::stop() {
  if (playing_) finish(EventType::STOPPED);
}

void VideoPlayer::update(float dt) {
  if (!playing_ || paused_) return;
  // Once the sound has run out, the clock goes on by frame time from the last value heard, so
  // pictures that outlast the sound are still shown.
  const bool soundClocked = sound_ && sound_->isStarted() && !sound_->isExhausted();
  // Until the decoder has opened the movie the clock stays at 0, so slow opening skips no
  // pictures.
  if (started_) clock_ = soundClocked ? sound_->heardSeconds() : clock_ + dt;
  // A headless frame waits for the picture it is owed, so that it shows the same one every run;
  // a window's frame never waits, and gives the movie up once the picture is a whole wait late.
  const bool waits = !soundClocked && PendingWork::framesWait();
  bool stalled = false;
  const auto wait = std::chrono::milliseconds(waits ? kDecodeWaitMs : 0);
  std::optional<MoviePicture> picture = decoder_->pictureAt(clock_, wait, stalled);
  // A frame that did not wait cannot judge from one call whether the decoder has stalled, so the
  // delay is measured across frames instead.
  if (!waits) stalled = owedTooLong();
  const std::string error = decoder_->error();
  if (decoder_->state() == MovieDecoder::State::failed || stalled) {
    logWarning("video: cannot play %s: %s", fileName_.c_str(), stalled ? "the decoder stalled" : error.c_str());
    // finish may let the player go through the callback, so nothing here touches members after it.
    return finish(EventType::COMPLETED);
  }
  if (!started_ && decoder_->state() != MovieDecoder::State::opening) {
    // The movie's time starts with its first picture, its sound with it.
    started_ = true;
    startSound();
  }
  if (picture) show(*picture);
  const double soundEnd = sound_ ? sound_->lengthSeconds() : 0;
  // The longer of the two tracks decides: with pictures ending at 10.0 and sound at 10.4 seconds,
  // the movie completes at 10.4.
  if (decoder_->isDone() && clock_ >= std::max(decoder_->endSeconds(), soundEnd)) {
    if (!error.empty()) logWarning("video: %s: %s", fileName_.c_str(), error.c_str());
    finish(EventType::COMPLETED);
  }
}

// Measures one unbroken stretch of lateness. Behind since second 12, the movie is given up on the
// first frame past second 22; a single frame on time in between starts the count anew.
bool VideoPlayer::owedTooLong() {
  if (!decoder_->isBehind(clock_)) {
    owedSince_.reset();
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!owedSince_) owedSince_ = now;
  return now - *owedSince_ > std::chrono::milliseconds(kDecodeWaitMs);
}

void VideoPlayer::startSound() {
  const auto samples = decoder_->sound();
  // Without sound_ the clock keeps following the frame time.
  if (!samples) return;
  AudioEngine& audio = AudioEngine::getInstance();
  sound_ = std::make_shared<SoundStream>(samples, audio.streamRate());
  sound_->setLatencyFrames(kSoundLatencyFrames);
  soundId_ = audio.playStream(sound_, 1.0f);
}

void VideoPlayer::show(MoviePicture& picture) {
  shownSeconds_ = picture.seconds;
  if (!picture_) picture_ = Texture2D::createWithPixels(decoder_->width(), decoder_->height(), true);
  // Takes the pixels out of the caller's picture, whose rgba is not to be used afterwards.
  picture_->setPixels(std::move(picture.rgba));
}

void VideoPlayer::finish(EventType event) {
  halt();
  // The callback may drop the last outside reference to the player; this one keeps it alive until
  // report returns. The state is already cleared by then, so the callback can call play again.
  const RefPtr<VideoPlayer> keep(this);
  report(event);
}

// Stops the decoder, the sound and the updates, reporting nothing.
void VideoPlayer::halt() {
  // May run twice, as when the player is destroyed after finishing: each step finds its member
  // already cleared.
  playing_ = false;
  paused_ = false;
  decoder_.reset();
  if (soundId_ != AudioEngine::invalidAudioId) AudioEngine::getInstance().stop(soundId_);
  soundId_ = AudioEngine::invalidAudioId;
  sound_.reset();
  if (backgroundListener_) Director::getInstance()->getEventDispatcher().removeEventListener(backgroundListener_);
  backgroundListener_.reset();
  unscheduleUpdate();
}

void VideoPlayer::report(EventType event) {
  if (callback_) callback_(this, event);
}

Rect VideoPlayer::pictureBox() const {
  const Size box = getContentSize();
  if (!picture_ || !keepAspectRatio_) return Rect(0, 0, box.width, box.height);
  const Size movie = picture_->getContentSize();
  // The smaller ratio makes the whole picture fit. A 1600 x 900 movie in a 400 x 400 box gets
  // min(0.25, 0.44) = 0.25, so it is shown at 400 x 225, starting at (0, 87.5).
  const float scale = std::min(box.width / movie.width, box.height / movie.height);
  const Size shown(movie.width * scale, movie.height * scale);
  return Rect((box.width - shown.width) / 2, (box.height - shown.height) / 2, shown.width, shown.height);
}

// The picture, and black where it leaves the box uncovered (all of it before the first one).
void VideoPlayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Size box = getContentSize();
  if (!picture_) return renderer.drawSolidRect(nodeToWorld, box, kFrameColor);
  const Rect shown = pictureBox();
  const auto band = [&](float x, float y, float w, float h) {
    // The offset is applied before nodeToWorld, so bands are given in the node's own coordinates.
    // Empty bands are left out.
    if (w > 0 && h > 0) renderer.drawSolidRect(nodeToWorld.concat(AffineTransform{1, 0, 0, 1, x, y}), Size(w, h), kFrameColor);
  };
  // Left and right bands take the full height, the lower and upper ones only the picture's width,
  // so that none overlap. In the 400 x 400 example only the last two are drawn, each 87.5 high.
  band(0, 0, shown.getMinX(), box.height);
  band(shown.getMaxX(), 0, box.width - shown.getMaxX(), box.height);
  band(shown.getMinX(), 0, shown.size.width, shown.getMinY());
  band(shown.getMinX(), shown.getMaxY(), shown.size.width, box.height - shown.getMaxY());
  const Size movie = picture_->getContentSize();
  renderer.drawTexture(nodeToWorld, *picture_, Rect(0, 0, movie.width, movie.height), shown, Color4B{255, 255, 255, 255},
                       false, false);
}

}  // namespace engine
