// MediaInput: a media file opened with FFmpeg's libraries for decoding, from memory or from a
// local file, read only as the one container format named (a file is taken for what its
// name says, and no other demuxer or protocol ever sees it). For code that works with FFmpeg
// itself: the engine's movie and sound decoding, the pack tool's movie encoder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
struct SwsContext;
}

namespace engine::media {

// FFmpeg's objects, freed with their own calls.
struct CodecContextFree {
  void operator()(AVCodecContext* context) const;
};
struct FrameFree {
  void operator()(AVFrame* frame) const;
};
struct PacketFree {
  void operator()(AVPacket* packet) const;
};
struct ScalerFree {
  void operator()(SwsContext* scaler) const;
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Scaler = std::unique_ptr<SwsContext, ScalerFree>;

class MediaInput {
 public:
  // container: FFmpeg's short name of the demuxer ("mp3", "mp4"). nullptr with the reason
  // when the data does not open as that container.
  static std::unique_ptr<MediaInput> fromMemory(std::string_view bytes, const char* container, std::string& error);
  static std::unique_ptr<MediaInput> fromFile(const std::string& path, const char* container, std::string& error);
  ~MediaInput();
  MediaInput(const MediaInput&) = delete;
  MediaInput& operator=(const MediaInput&) = delete;

  AVFormatContext* format() const { return format_; }
  // The best stream of the kind with its decoder opened; -1 (and no decoder) when there is none.
  int openStream(AVMediaType type, CodecContext& decoder, int threads = 1) const;

  // The bytes the reader hands FFmpeg.
  struct Source {
    std::string_view memory;
    FILE* file = nullptr;
    int64_t position = 0;
  };

 private:
  MediaInput() = default;
  static std::unique_ptr<MediaInput> open(std::unique_ptr<MediaInput> input, const char* container, std::string& error);

  Source source_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
};

// FFmpeg's text for an error code.
std::string errorText(int code);

}  // namespace engine::media
