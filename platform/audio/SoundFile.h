// Sound files as the audio back ends read them: a ".wav" must hold RIFF/WAVE data and an
// ".mp3" must hold MP3 (an ID3 tag or an MPEG audio frame at its start); a file that is not
// what its name says is refused with a log line. Other names are taken by their content.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "audio/Pcm.h"

namespace audio {

enum class SoundFormat { wav, mp3, unknown };

// What the bytes hold, by their first bytes only.
SoundFormat formatOf(std::string_view bytes);
// Decoded to stereo at the rate; nullopt (logged with the name) when it cannot be.
std::optional<Pcm> decodeSoundFile(const std::string& name, std::string_view bytes, int sampleRate);
// MP3 decoded with FFmpeg's libraries, the encoder's delay and padding trimmed where its
// tag tells them.
std::optional<Pcm> decodeMp3(std::string_view bytes, int sampleRate);

}  // namespace audio
