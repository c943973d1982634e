// MovieDecoder: a movie decoded on a thread of its own: its sound track first, whole (for the
// audio engine), then its pictures, a few ahead of the one shown. The main thread takes the
// picture due at a time. Destroying the decoder stops its thread at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MovieFile.h"

namespace engine {

class MovieDecoder {
 public:
  static constexpr size_t kPicturesAhead = 4;
  enum class State { opening, decoding, ended, failed };

  // soundRate: the rate the sound track is decoded at (the audio engine's).
  MovieDecoder(const std::string& path, int soundRate);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  State state() const;
  // Why it failed, or why it ended before the file's end; empty otherwise.
  std::string error() const;
  // Known once the state is past opening.
  int width() const;
  int height() const;
  // The sound track: null without one, or when it does not decode.
  std::shared_ptr<const std::vector<int16_t>> sound() const;

  // The last of the decoded pictures due at seconds (earlier ones are dropped); nullopt when
  // none is due. With a wait it first waits, up to the wait, until what is due is known: a
  // later picture decoded, or the movie at its end. stalled tells when the wait ran out.
  std::optional<MoviePicture> pictureAt(double seconds, std::chrono::milliseconds wait, bool& stalled);
  // What is due at seconds is not known yet: the decoder owes a picture.
  bool isBehind(double seconds) const;
  // Every picture has been taken and the file has ended (or failed).
  bool isDone() const;
  // When the last picture stops standing; 0 until the file has ended.
  double endSeconds() const;

 private:
  void run(const std::stop_token& stop, const std::string& path, int soundRate);
  void end(State state, const std::string& error);
  bool dueIsKnown(double seconds) const;

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  State state_ = State::opening;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  double frameSeconds_ = 0;
  double lastPicture_ = 0;
  double endSeconds_ = 0;
  std::shared_ptr<const std::vector<int16_t>> sound_;
  std::deque<MoviePicture> pictures_;
  // Last: stopped and joined before the state it works on goes.
  std::jthread thread_;
};

}  // namespace engine
