// Writes small WAV files for audio tests: a sine tone or silence, 16-bit PCM.
#pragma once

#include <string>

// frequency 0 gives silence.
std::string makeWav(double seconds, double frequency, int sampleRate = 44100, int channels = 2, double amplitude = 0.5);
void writeFile(const std::string& path, const std::string& content);
