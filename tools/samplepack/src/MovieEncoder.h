// MovieEncoder: writes an MP4 movie with FFmpeg's libraries: MPEG-4 pictures and an AAC sound
// track, its index at the front (so a player can start before the end has arrived, and a
// file cut short still opens).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Audio.h"

namespace movies {

struct MovieSpec {
  int width = 1136;
  int height = 640;
  int fps = 30;
  int frames = 120;
};

// draw paints frame n into pixels: width x height native-endian 32-bit ARGB words, rows top
// first (cairo's image format). sound is stereo at any rate; an empty one gives a movie
// without sound. False with the reason.
bool writeMovie(const std::string& path, const MovieSpec& spec,
                const std::function<void(int frame, std::vector<uint32_t>& pixels)>& draw, const music::Audio& sound,
                std::string& error);

}  // namespace movies
