/*
 * Turns a media file, from memory or from disk, into one vector of stereo samples. Both entry
 * points open a MediaInput and hand it to decodeInput(), which reads packets and passes those of
 * the sound stream to a SoundDecoder. The decoder appends its converted frames to a single growing
 * vector, and finish() moves that vector out, so it comes last and once.
 */
#include "engine/SoundTrack.h"

#include <memory>

#include "engine/MediaInput.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace engine {
namespace {

constexpr int kStereo = 2;

// swr_free() wants the pointer's address so that it can null it; here that is the deleter's own
// copy.
struct SwrFree {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

// Borrows the codec context, which must outlive it, and owns the converter, the frame and the
// samples. start() must succeed before the first decode().
class SoundDecoder {
 public:
  SoundDecoder(AVCodecContext* codec, int rate) : codec_(codec), rate_(rate) {}

  bool start(std::string& error) {
    if (configure(codec_->ch_layout, codec_->sample_fmt, codec_->sample_rate)) return true;
    error = "cannot convert the sound to 16-bit stereo";
    return false;
  }

  // Sends a packet (nullptr at the end) and converts every frame it gives.
  bool decode(const AVPacket* packet) {
    if (avcodec_send_packet(codec_, packet) < 0) return false;
    while (avcodec_receive_frame(codec_, frame_.get()) == 0) {
      // A stream may change its channels, format or rate between frames (an MP3 can): the
      // converter must be set up for each frame's own shape, or it reads planes that are not there.
      const bool ready = fitsConverter(*frame_) || refitConverter(*frame_);
      if (ready) convert(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
      // Released before the early return too, so the frame is empty again whichever way the loop
      // goes on.
      av_frame_unref(frame_.get());
      if (!ready) return false;
    }
    return true;
  }

  StereoSamples finish() {
    // The resampler holds back some samples between calls; without this drain the end of the sound
    // would be lost.
    convert(nullptr, 0);
    return std::move(samples_);
  }

 private:
  bool configure(const AVChannelLayout& layout, AVSampleFormat format, int rate) {
    AVChannelLayout in{};
    // A stream may tell only its channel count; the default layout for that count stands in, such
    // as stereo for 2.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&in, layout.nb_channels);
    } else if (av_channel_layout_copy(&in, &layout) < 0) {
      return false;
    }
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* swr = nullptr;
    const int code = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, rate_, &in, format, rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    // Owned before the result is checked, so a context that was allocated but failed to initialise
    // is freed by the reset below.
    swr_.reset(swr);
    inFormat_ = format;
    inRate_ = rate;
    inChannels_ = layout.nb_channels;
    if (code >= 0 && swr_init(swr) >= 0) return true;
    swr_.reset();
    return false;
  }

  bool fitsConverter(const AVFrame& frame) const {
    return frame.format == inFormat_ && frame.sample_rate == inRate_ && frame.ch_layout.nb_channels == inChannels_;
  }

  // Drains what the old converter holds, then sets one up for the frame's shape.
  bool refitConverter(const AVFrame& frame) {
    // The drain must come first: configure() replaces the old converter, and the samples still in
    // it would go too.
    convert(nullptr, 0);
    return configure(frame.ch_layout, static_cast<AVSampleFormat>(frame.format), frame.sample_rate);
  }

  // Grows the vector by the most frames the converter could give, then trims it to what came. With
  // room for 1200 frames and 1115 converted, it grows by 2400 values and keeps 2230. A null input
  // drains the converter; an error keeps nothing of this call.
  void convert(const uint8_t** in, int count) {
    if (!swr_) return;
    const int room = swr_get_out_samples(swr_.get(), count);
    if (room <= 0) return;
    const size_t at = samples_.size();
    samples_.resize(at + static_cast<size_t>(room) * kStereo);
    auto* out = reinterpret_cast<uint8_t*>(samples_.data() + at);
    const int got = swr_convert(swr_.get(), &out, room, in, count);
    samples_.resize(at + static_cast<size_t>(std::max(got, 0)) * kStereo);
  }

  AVCodecContext* codec_;
  int rate_;
  std::unique_ptr<SwrContext, SwrFree> swr_;
  int inFormat_ = AV_SAMPLE_FMT_NONE;
  int inRate_ = 0;
  int inChannels_ = 0;
  media::Frame frame_{av_frame_alloc()};
  StereoSamples samples_;
};

std::optional<StereoSamples> decodeInput(const media::MediaInput* input, int rate, std::string& error,
                                         const std::stop_token& stop) {
  if (!input) return std::nullopt;
  media::CodecContext codec;
  const int stream = input->openStream(AVMEDIA_TYPE_AUDIO, codec);
  if (stream < 0) {
    error = "no sound stream";
    return std::nullopt;
  }
  SoundDecoder decoder(codec.get(), rate);
  const media::Packet packet(av_packet_alloc());
  if (!packet || !decoder.start(error)) return std::nullopt;
  // A read error past the start is a cut file: what decoded so far is kept.
  while (!stop.stop_requested() && av_read_frame(input->format(), packet.get()) >= 0) {
    const bool ours = packet->stream_index == stream;
    // Packets of other streams count as decoded, so they are passed over without ending the loop.
    const bool decoded = !ours || decoder.decode(packet.get());
    av_packet_unref(packet.get());
    if (!decoded) break;
  }
  // The null packet makes the codec give up the frames it still holds; this runs after a stop or a
  // failed packet as well.
  decoder.decode(nullptr);
  return decoder.finish();
}

}  // namespace

std::optional<StereoSamples> decodeSoundTrack(std::string_view bytes, const char* container, int rate, std::string& error) {
  const auto input = media::MediaInput::fromMemory(bytes, container, error);
  return decodeInput(input.get(), rate, error, {});
}

std::optional<StereoSamples> decodeSoundTrackFile(const std::string& path, const char* container, int rate,
                                                  std::string& error, const std::stop_token& stop) {
  const auto input = media::MediaInput::fromFile(path, container, error);
  return decodeInput(input.get(), rate, error, stop);
}

}  // namespace engine
