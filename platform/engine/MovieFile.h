// MovieFile: the pictures of an MP4 movie, decoded one after the other with FFmpeg's
// libraries into RGBA at the movie's own size, each with its time from the movie's start.
// Used from one thread at a time (the video player's decoder).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace media {
class MediaInput;
}

struct MoviePicture {
  double seconds = 0;
  std::vector<uint8_t> rgba;
};

class MovieFile {
 public:
  // The container every movie is read as.
  static constexpr const char* kContainer = "mp4";

  // nullptr with the reason when the file does not open as an MP4 movie with a picture stream.
  static std::unique_ptr<MovieFile> open(const std::string& path, std::string& error);
  ~MovieFile();

  int width() const { return width_; }
  int height() const { return height_; }
  // Seconds one picture stands: from the stream's frame rate.
  double frameSeconds() const { return frameSeconds_; }
  bool hasSound() const { return hasSound_; }

  // The next picture in showing order; nullopt at the end, with the reason in error when the
  // file ended broken or before the length its index gives.
  std::optional<MoviePicture> nextPicture(std::string& error);

 private:
  MovieFile();
  std::optional<MoviePicture> receive();

  struct Decoding;
  std::unique_ptr<Decoding> decoding_;
  int width_ = 0;
  int height_ = 0;
  double frameSeconds_ = 0;
  // What the file's index promises; 0 when it does not say.
  double durationSeconds_ = 0;
  bool hasSound_ = false;
  bool draining_ = false;
  double lastSeconds_ = -1;
};

}  // namespace engine
