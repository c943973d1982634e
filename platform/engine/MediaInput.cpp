/*
 * Feeds FFmpeg from a memory block or an open file through custom read and seek callbacks, and
 * opens decoders on the result. fromMemory() and fromFile() fill in the source, then open() builds
 * the I/O context around it and probes the container. The callbacks and the input share the Source
 * struct, whose position must follow each read and seek. Every failure path returns nullptr and
 * leaves the cleanup to the destructor.
 */
#include "engine/MediaInput.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine::media {
namespace {

constexpr int kIoBufferBytes = 64 * 1024;

int readPacket(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<MediaInput::Source*>(opaque);
  if (source->file) {
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), source->file);
    source->position += static_cast<int64_t>(got);
    // FFmpeg expects AVERROR_EOF at the end of the data, not a count of zero.
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
  }
  // Can be negative, since seekTo() accepts a target past the end. With 100 bytes, position 90 and
  // a request for 64, left is 10 and 10 bytes are copied.
  const auto left = static_cast<int64_t>(source->memory.size()) - source->position;
  if (left <= 0) return AVERROR_EOF;
  const int got = static_cast<int>(std::min<int64_t>(left, size));
  std::memcpy(buffer, source->memory.data() + source->position, static_cast<size_t>(got));
  source->position += got;
  return got;
}

// A file is measured by seeking to its end and back, so the read position is unchanged afterwards.
int64_t sizeOf(MediaInput::Source* source) {
  if (!source->file) return static_cast<int64_t>(source->memory.size());
  const long at = std::ftell(source->file);
  std::fseek(source->file, 0, SEEK_END);
  const long size = std::ftell(source->file);
  std::fseek(source->file, at, SEEK_SET);
  return size;
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<MediaInput::Source*>(opaque);
  // AVSEEK_SIZE asks for the total size and must not move the position.
  if (whence & AVSEEK_SIZE) return sizeOf(source);
  int64_t target = offset;
  // AVSEEK_FORCE is only a hint and is masked off before comparing. SEEK_SET keeps the offset as
  // it is; SEEK_END with -10 on 100 bytes gives 90.
  if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) target = source->position + offset;
  if ((whence & ~AVSEEK_FORCE) == SEEK_END) target = sizeOf(source) + offset;
  if (target < 0) return AVERROR(EINVAL);
  if (source->file && std::fseek(source->file, static_cast<long>(target), SEEK_SET) != 0) return AVERROR(EIO);
  source->position = target;
  return target;
}

}  // namespace

// FFmpeg's free calls take the address of a pointer and null it; here that is the by-value
// parameter.
void CodecContextFree::operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
void FrameFree::operator()(AVFrame* frame) const { av_frame_free(&frame); }
void PacketFree::operator()(AVPacket* packet) const { av_packet_free(&packet); }
void ScalerFree::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Only the view is stored, so the caller's bytes must outlive the returned input.
std::unique_ptr<MediaInput> MediaInput::fromMemory(std::string_view bytes, const char* container, std::string& error) {
  std::unique_ptr<MediaInput> input(new MediaInput);
  input->source_.memory = bytes;
  return open(std::move(input), container, error);
}

std::unique_ptr<MediaInput> MediaInput::fromFile(const std::string& path, const char* container, std::string& error) {
  std::unique_ptr<MediaInput> input(new MediaInput);
  input->source_.file = std::fopen(path.c_str(), "rb");
  if (!input->source_.file) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return open(std::move(input), container, error);
}

// Owns the input from here on: returning nullptr destroys it and releases whatever was built so
// far, the file included.
std::unique_ptr<MediaInput> MediaInput::open(std::unique_ptr<MediaInput> input, const char* container, std::string& error) {
  // The engine logs what goes wrong itself; FFmpeg's own lines would only repeat it on stderr.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  const AVInputFormat* demuxer = av_find_input_format(container);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
  // The address of source_ stays valid because moving the unique_ptr does not move the object. The
  // 0 makes the context read-only.
  input->io_ = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 0, &input->source_, &readPacket, nullptr, &seekTo) : nullptr;
  input->format_ = avformat_alloc_context();
  if (!demuxer || !input->io_ || !input->format_) {
    // Until an I/O context exists nobody else owns the buffer; afterwards the destructor frees it
    // through io_.
    if (!input->io_) av_free(buffer);
    error = std::string("no ") + container + " reader";
    return nullptr;
  }
  input->format_->pb = input->io_;
  // Tells FFmpeg that the I/O context is the caller's, so closing the format leaves io_ to the
  // destructor.
  input->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  // A failed open frees the context itself.
  if (const int code = avformat_open_input(&input->format_, nullptr, demuxer, nullptr); code < 0) {
    error = "not " + std::string(container) + " data (" + errorText(code) + ")";
    return nullptr;
  }
  if (const int code = avformat_find_stream_info(input->format_, nullptr); code < 0) {
    error = "unreadable " + std::string(container) + " streams (" + errorText(code) + ")";
    return nullptr;
  }
  return input;
}

// The format goes first, as it still refers to io_. The buffer is freed through io_ because FFmpeg
// may have replaced the one allocated in open(). The file closes last, after its reader is gone.
MediaInput::~MediaInput() {
  avformat_close_input(&format_);
  if (io_) av_freep(&io_->buffer);
  avio_context_free(&io_);
  if (source_.file) std::fclose(source_.file);
}

// The caller's decoder is assigned only once everything has succeeded; on -1 it keeps what it
// held.
int MediaInput::openStream(AVMediaType type, CodecContext& decoder, int threads) const {
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format_, type, -1, -1, &codec, 0);
  if (index < 0 || !codec) return -1;
  CodecContext context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), format_->streams[index]->codecpar) < 0) return -1;
  context->thread_count = threads;
  // Tells the decoder the unit of the packets' timestamps, which is the stream's own.
  context->pkt_timebase = format_->streams[index]->time_base;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return -1;
  decoder = std::move(context);
  return index;
}

}  // namespace engine::media
