/*
 * Reads a movie's picture stream through FFmpeg and returns RGBA pictures with their times. open
 * checks the stream and fixes the output size and timing; nextPicture then feeds packets to the
 * codec, and receive converts what comes out. At the end of the file, or at a packet that does not
 * decode, the codec is drained before the end is reported.
 */
#include "engine/MovieFile.h"

#include "engine/MediaInput.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

constexpr double kFallbackFrameSeconds = 1.0 / 30;
// Larger pictures are refused: a hostile header must not make the decoder allocate gigabytes.
constexpr int kMaxSide = 4096;

}  // namespace

struct MovieFile::Decoding {
  std::unique_ptr<media::MediaInput> input;
  media::CodecContext codec;
  int stream = -1;
  double timeBase = 0;
  int64_t startPts = 0;
  media::Scaler scaler;
  media::Frame frame{av_frame_alloc()};
  media::Packet packet{av_packet_alloc()};
};

MovieFile::MovieFile() : decoding_(std::make_unique<Decoding>()) {}
// Defined here because Decoding is complete only in this file, and unique_ptr needs that to delete
// it.
MovieFile::~MovieFile() = default;

std::unique_ptr<MovieFile> MovieFile::open(const std::string& path, std::string& error) {
  std::unique_ptr<MovieFile> movie(new MovieFile);
  Decoding& d = *movie->decoding_;
  d.input = media::MediaInput::fromFile(path, kContainer, error);
  if (!d.input) return nullptr;
  d.stream = d.input->openStream(AVMEDIA_TYPE_VIDEO, d.codec);
  if (d.stream < 0 || !d.frame || !d.packet) {
    error = "no picture stream";
    return nullptr;
  }
  const AVStream* stream = d.input->format()->streams[d.stream];
  movie->width_ = d.codec->width;
  movie->height_ = d.codec->height;
  // This size is also the output size of every picture: at the limit, 4096 x 4096 x 4 bytes is 64
  // MiB each.
  if (movie->width_ <= 0 || movie->height_ <= 0 || movie->width_ > kMaxSide || movie->height_ > kMaxSide) {
    error = "pictures of " + std::to_string(movie->width_) + "x" + std::to_string(movie->height_);
    return nullptr;
  }
  d.timeBase = av_q2d(stream->time_base);
  d.startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  const AVRational rate = av_guess_frame_rate(d.input->format(), const_cast<AVStream*>(stream), nullptr);
  // A rate of 25/1 is inverted to 0.04 s a picture.
  movie->frameSeconds_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : kFallbackFrameSeconds;
  if (stream->duration != AV_NOPTS_VALUE) movie->durationSeconds_ = static_cast<double>(stream->duration) * d.timeBase;
  media::CodecContext sound;
  // Only the yes or no is kept; this codec context goes when open returns.
  movie->hasSound_ = d.input->openStream(AVMEDIA_TYPE_AUDIO, sound) >= 0;
  return movie;
}

// A picture the decoder holds, converted; nullopt when it holds none now.
std::optional<MoviePicture> MovieFile::receive() {
  Decoding& d = *decoding_;
  if (avcodec_receive_frame(d.codec.get(), d.frame.get()) != 0) return std::nullopt;
  AVFrame* f = d.frame.get();
  // FFmpeg reuses the old context or frees it for a new one, hence release. A stream that changes
  // its size midway is still scaled to width_ x height_.
  d.scaler.reset(sws_getCachedContext(d.scaler.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                      width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  MoviePicture picture;
  const int64_t pts = f->best_effort_timestamp;
  // With a start of 512 and a time base of 1/12800, a timestamp of 1536 gives 0.08 s. Without a
  // timestamp the picture follows one frame after the previous one.
  picture.seconds = pts == AV_NOPTS_VALUE ? lastSeconds_ + frameSeconds_ : static_cast<double>(pts - d.startPts) * d.timeBase;
  lastSeconds_ = picture.seconds;
  if (d.scaler) {
    picture.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {width_ * 4};
    sws_scale(d.scaler.get(), f->data, f->linesize, 0, f->height, planes, strides);
  }
  av_frame_unref(f);
  if (picture.rgba.empty()) return std::nullopt;
  return picture;
}

std::optional<MoviePicture> MovieFile::nextPicture(std::string& error) {
  Decoding& d = *decoding_;
  for (;;) {
    // One packet may yield no picture or several, so the codec is emptied before it is fed again.
    if (auto picture = receive()) return picture;
    if (draining_) return std::nullopt;
    const int read = av_read_frame(d.input->format(), d.packet.get());
    if (read < 0) {
      if (read != AVERROR_EOF) error = "the movie ends broken (" + media::errorText(read) + ")";
      if (error.empty() && lastSeconds_ + 2 * frameSeconds_ < durationSeconds_) {
        error = "the movie ends at " + std::to_string(lastSeconds_) + " s of its " + std::to_string(durationSeconds_) + " s";
      }
      draining_ = true;
      // A null packet makes the codec give out the pictures it still holds for reordering. They
      // are returned first, so error can be set several calls before nullopt comes.
      avcodec_send_packet(d.codec.get(), nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream && avcodec_send_packet(d.codec.get(), d.packet.get()) < 0) {
      error = "a picture does not decode";
      draining_ = true;
      avcodec_send_packet(d.codec.get(), nullptr);
    }
    av_packet_unref(d.packet.get());
  }
}

}  // namespace engine
