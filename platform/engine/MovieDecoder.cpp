/*
 * Decodes one movie on a worker thread and hands its pictures to a consumer through a short queue.
 * The worker opens the file, decodes the whole sound track, publishes size and sound, then keeps
 * the queue filled until the file ends. pictureAt takes pictures out and so makes room for more.
 * Both sides share the fields under one mutex and wait on one condition variable.
 */
#include "engine/MovieDecoder.h"

#include "engine/SoundTrack.h"

namespace engine {

MovieDecoder::MovieDecoder(const std::string& path, int soundRate)
    : thread_([this, path, soundRate](const std::stop_token& stop) { run(stop, path, soundRate); }) {}

MovieDecoder::~MovieDecoder() {
  thread_.request_stop();
  changed_.notify_all();
}

void MovieDecoder::run(const std::stop_token& stop, const std::string& path, int soundRate) {
  std::string error;
  const auto movie = MovieFile::open(path, error);
  if (!movie) return end(State::failed, error);
  // A sound track that does not decode leaves the movie silent, and says why at its end.
  std::shared_ptr<const std::vector<int16_t>> sound;
  std::string soundError;
  if (movie->hasSound()) {
    if (auto samples = decodeSoundTrackFile(path, MovieFile::kContainer, soundRate, soundError, stop)) {
      sound = std::make_shared<const std::vector<int16_t>>(std::move(*samples));
    }
  }
  {
    // Size, sound and state change under one lock, so a reader that sees decoding finds the others
    // set.
    const std::lock_guard lock(mutex_);
    width_ = movie->width();
    height_ = movie->height();
    frameSeconds_ = movie->frameSeconds();
    sound_ = std::move(sound);
    if (!sound_ && !soundError.empty()) error_ = "its sound: " + soundError;
    state_ = State::decoding;
  }
  changed_.notify_all();
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [this] { return pictures_.size() < kPicturesAhead; })) return;
    }
    // Decoded outside the lock, so the consumer can take queued pictures meanwhile; movie belongs
    // to this thread alone.
    std::optional<MoviePicture> picture = movie->nextPicture(error);
    if (!picture) return end(State::ended, error);
    {
      const std::lock_guard lock(mutex_);
      lastPicture_ = picture->seconds;
      pictures_.push_back(std::move(*picture));
    }
    changed_.notify_all();
  }
}

void MovieDecoder::end(State state, const std::string& error) {
  {
    const std::lock_guard lock(mutex_);
    state_ = state;
    // An empty error keeps the sound message run may have stored; a picture error replaces it.
    if (!error.empty()) error_ = error;
    // With the last picture at 9.96 s and 0.04 s a frame, the movie ends at 10.0 s.
    endSeconds_ = lastPicture_ + frameSeconds_;
  }
  changed_.notify_all();
}

MovieDecoder::State MovieDecoder::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::string MovieDecoder::error() const {
  const std::lock_guard lock(mutex_);
  return error_;
}

int MovieDecoder::width() const {
  const std::lock_guard lock(mutex_);
  return width_;
}

int MovieDecoder::height() const {
  const std::lock_guard lock(mutex_);
  return height_;
}

std::shared_ptr<const std::vector<int16_t>> MovieDecoder::sound() const {
  const std::lock_guard lock(mutex_);
  return sound_;
}

// Also when the queue is full of pictures already due (the time leapt): the decoder can give no
// more until they are taken, and the next frames catch up.
bool MovieDecoder::dueIsKnown(double seconds) const {
  // Takes no lock itself: callers hold mutex_.
  if (state_ == State::ended || state_ == State::failed || pictures_.size() >= kPicturesAhead) return true;
  return !pictures_.empty() && pictures_.back().seconds > seconds;
}

std::optional<MoviePicture> MovieDecoder::pictureAt(double seconds, std::chrono::milliseconds wait, bool& stalled) {
  std::unique_lock lock(mutex_);
  // A wait of zero never blocks and never reports a stall; isBehind answers that question instead.
  stalled = wait.count() > 0 && !changed_.wait_for(lock, wait, [&] { return dueIsKnown(seconds); });
  std::optional<MoviePicture> due;
  // With 1.00, 1.04 and 1.08 queued, a call for 1.05 drops the first, returns 1.04 and leaves
  // 1.08.
  while (!pictures_.empty() && pictures_.front().seconds <= seconds) {
    due = std::move(pictures_.front());
    pictures_.pop_front();
  }
  lock.unlock();
  if (due) changed_.notify_all();
  return due;
}

bool MovieDecoder::isBehind(double seconds) const {
  const std::lock_guard lock(mutex_);
  return !dueIsKnown(seconds);
}

bool MovieDecoder::isDone() const {
  const std::lock_guard lock(mutex_);
  // Ended alone is not enough, as decoded pictures may still be queued.
  return pictures_.empty() && (state_ == State::ended || state_ == State::failed);
}

double MovieDecoder::endSeconds() const {
  const std::lock_guard lock(mutex_);
  return endSeconds_;
}

}  // namespace engine
