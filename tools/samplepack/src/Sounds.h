// Generated sounds. There is no MP3 encoder here, so the ".mp3" files hold 16-bit PCM WAV
// data: the audio back end recognises the format by its content, not by the name.
#pragma once

#include <cstdint>
#include <vector>

namespace sounds {

// A sine tone with short fades, mono 44,100 Hz, as a complete WAV file.
std::vector<uint8_t> tone(double frequency, double seconds);
// A few seconds of a simple repeating melody starting on the given note.
std::vector<uint8_t> melody(double baseFrequency, double seconds);
// A song's audio: the melody kept quiet under a short, bright click at each time (seconds
// from the start), so a player hears where every note lies.
std::vector<uint8_t> clickTrack(double baseFrequency, double seconds, const std::vector<double>& clickSeconds);
// The rate every generated sound is written at (the mixer's own).
constexpr int kSampleRate = 44100;

}  // namespace sounds
