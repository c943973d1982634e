/*
 * Encodes drawn pictures and, if there is any sound, stereo samples into one MP4. writeMovie sets
 * up the tracks, opens the file and writes the header; then it draws, converts and encodes each
 * picture and lets SoundFeeder catch up to that picture's end, which keeps the two tracks close
 * together in the file. The order matters: tracks come before the header, each encoder is flushed
 * after its last frame, and the trailer comes last. The error text is set at the start and cleared
 * only on success, so every early return carries it.
 */
#include "MovieEncoder.h"

#include <memory>

#include "engine/MediaInput.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace movies {
namespace {

// MPEG-4's quantiser: 2 is near lossless, 31 coarse.
constexpr int kPictureQuality = 4;
constexpr int kKeyFrameEvery = 30;
constexpr int64_t kSoundBitRate = 128000;

// Closes the file and frees the muxer on every way out of writeMovie. pb has to be closed first,
// because the context that holds it goes next.
struct Output {
  AVFormatContext* format = nullptr;
  ~Output() {
    if (!format) return;
    if (format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
using engine::media::Frame;

struct Track {
  engine::media::CodecContext codec;
  // Owned by the format context, so the track must not free it or outlive that context.
  AVStream* stream = nullptr;
};

bool addTrack(AVFormatContext* format, AVCodecID id, const std::function<void(AVCodecContext*)>& setUp, Track& track) {
  const AVCodec* encoder = avcodec_find_encoder(id);
  if (!encoder) return false;
  track.codec.reset(avcodec_alloc_context3(encoder));
  track.stream = avformat_new_stream(format, nullptr);
  if (!track.codec || !track.stream) return false;
  setUp(track.codec.get());
  // Such formats keep the codec's setup data in the file header, and the encoder has to know this
  // before it is opened.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(track.codec.get(), encoder, nullptr) < 0) return false;
  // Only a hint: avformat_write_header may choose another time base, which is why encode rescales
  // each packet's times.
  track.stream->time_base = track.codec->time_base;
  return avcodec_parameters_from_context(track.stream->codecpar, track.codec.get()) >= 0;
}

// Sends a frame (nullptr to flush) and writes every packet it gives.
bool encode(AVFormatContext* format, Track& track, const AVFrame* frame) {
  if (avcodec_send_frame(track.codec.get(), frame) < 0) return false;
  const engine::media::Packet packet(av_packet_alloc());
  // One frame may give no packet or several, as the encoder can hold frames back. The loop ends
  // when it wants more input or, after a flush, is drained.
  while (avcodec_receive_packet(track.codec.get(), packet.get()) == 0) {
    av_packet_rescale_ts(packet.get(), track.codec->time_base, track.stream->time_base);
    packet->stream_index = track.stream->index;
    if (av_interleaved_write_frame(format, packet.get()) < 0) return false;
  }
  return true;
}

// Cuts the sound into codec frames and keeps its place in next_, so each call goes on where the
// last one stopped. It holds references only: the sound and the track must outlive it.
class SoundFeeder {
 public:
  SoundFeeder(const music::Audio& sound, Track& track) : sound_(sound), track_(track) {}

  // Encodes the sound up to the time (seconds), a whole codec frame at a time.
  bool feedUntil(AVFormatContext* format, double seconds) {
    AVCodecContext* c = track_.codec.get();
    // Samples lie in left-right pairs and one pair counts as a frame: 88200 values are 44100
    // frames.
    const int64_t frames = static_cast<int64_t>(sound_.samples.size() / 2);
    // At 44100 Hz, with codec frames of 1024 and 30 pictures a second, the first call asks for
    // 1/30 s, or 1470 samples. Frames start at 0 and 1024, then next_ is 2048 and the loop ends, a
    // little ahead of the picture.
    while (next_ < frames && static_cast<double>(next_) / c->sample_rate < seconds) {
      const Frame frame(av_frame_alloc());
      frame->nb_samples = c->frame_size;
      frame->format = c->sample_fmt;
      frame->sample_rate = c->sample_rate;
      if (av_channel_layout_copy(&frame->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0) return false;
      for (int i = 0; i < c->frame_size; ++i) {
        const int64_t at = next_ + i;
        for (int channel = 0; channel < 2; ++channel) {
          // The codec's planar float format has one plane per channel and a range of -1 to 1, so
          // -16384 becomes -0.5. Past the end of the sound, the last frame is filled up with
          // silence.
          const float value = at < frames ? sound_.samples[2 * at + channel] / 32768.0f : 0.0f;
          reinterpret_cast<float*>(frame->data[channel])[i] = value;
        }
      }
      frame->pts = next_;
      next_ += c->frame_size;
      if (!encode(format, track_, frame.get())) return false;
    }
    return true;
  }

 private:
  const music::Audio& sound_;
  Track& track_;
  int64_t next_ = 0;
};

}  // namespace

bool writeMovie(const std::string& path, const MovieSpec& spec,
                const std::function<void(int frame, std::vector<uint32_t>& pixels)>& draw, const music::Audio& sound,
                std::string& error) {
  error = "cannot write the movie " + path;
  av_log_set_level(AV_LOG_ERROR);
  Output out;
  if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()) < 0) return false;
  Track picture;
  const bool pictures = addTrack(out.format, AV_CODEC_ID_MPEG4, [&](AVCodecContext* c) {
    c->width = spec.width;
    c->height = spec.height;
    // One tick per picture, so the frame number can serve as the timestamp.
    c->time_base = AVRational{1, spec.fps};
    c->framerate = AVRational{spec.fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = kKeyFrameEvery;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    // The quantiser is given in FFmpeg's lambda units, hence the factor. It holds the quality
    // steady and lets the bit rate vary.
    c->global_quality = FF_QP2LAMBDA * kPictureQuality;
  }, picture);
  Track music;
  // Without sound the music track has no codec or stream, so each later use of it must stay behind
  // withSound.
  const bool withSound = !sound.samples.empty();
  const bool sounds = !withSound || addTrack(out.format, AV_CODEC_ID_AAC, [&](AVCodecContext* c) {
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = sound.rate;
    c->bit_rate = kSoundBitRate;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&c->ch_layout, &stereo);
    c->time_base = AVRational{1, sound.rate};
  }, music);
  if (!pictures || !sounds || avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(out.format, &options);
  av_dict_free(&options);
  if (header < 0) return false;

  const engine::media::Scaler toYuv(sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB32, spec.width,
                                                                   spec.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                                                   nullptr, nullptr, nullptr));
  const Frame yuv(av_frame_alloc());
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = spec.width;
  yuv->height = spec.height;
  if (!toYuv || av_frame_get_buffer(yuv.get(), 0) < 0) return false;
  SoundFeeder feeder(sound, music);
  std::vector<uint32_t> pixels(static_cast<size_t>(spec.width) * spec.height);
  for (int n = 0; n < spec.frames; ++n) {
    draw(n, pixels);
    // The encoder may still hold the last picture's buffer; this gives yuv one of its own before
    // sws_scale overwrites it.
    if (av_frame_make_writable(yuv.get()) < 0) return false;
    const uint8_t* planes[1] = {reinterpret_cast<const uint8_t*>(pixels.data())};
    const int strides[1] = {spec.width * 4};
    sws_scale(toYuv.get(), planes, strides, 0, spec.height, yuv->data, yuv->linesize);
    yuv->pts = n;
    if (!encode(out.format, picture, yuv.get())) return false;
    if (withSound && !feeder.feedUntil(out.format, static_cast<double>(n + 1) / spec.fps)) return false;
  }
  if (!encode(out.format, picture, nullptr)) return false;
  // Sound that outlasts the pictures is fed here, before the flush, since an encoder takes no more
  // frames after it.
  if (withSound && (!feeder.feedUntil(out.format, sound.seconds()) || !encode(out.format, music, nullptr))) return false;
  if (av_write_trailer(out.format) < 0) return false;
  error.clear();
  return true;
}

}  // namespace movies
