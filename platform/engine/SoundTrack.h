// The sound track of a media file decoded whole, with FFmpeg's libraries: its first sound
// stream as interleaved 16-bit stereo at the rate asked for. The container is the one its name
// says (FFmpeg's demuxer name, "mp3" or "mp4"); an MP3 with the encoder's gapless tag starts
// and ends on the encoded samples.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using StereoSamples = std::vector<int16_t>;

// nullopt, with the reason in error, when the data is not that container, has no sound
// stream or cannot be decoded. A stream cut short keeps what decoded before the cut; so does
// a decoding that stop ends early.
std::optional<StereoSamples> decodeSoundTrack(std::string_view bytes, const char* container, int rate, std::string& error);
std::optional<StereoSamples> decodeSoundTrackFile(const std::string& path, const char* container, int rate,
                                                  std::string& error, const std::stop_token& stop = {});

}  // namespace engine
