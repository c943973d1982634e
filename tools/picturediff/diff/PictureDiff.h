// PictureDiff: how far two pictures (PNG files) lie apart, pixel by pixel, and the same for
// two folders of them, picture by picture of the same name.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

struct PictureDifference {
  // Both read, and of one size.
  bool comparable = false;
  size_t pixels = 0;
  // Pixels where some channel differs by more than the tolerance.
  size_t differing = 0;
  // The largest difference of any channel of any pixel.
  int largest = 0;
};

struct PictureTolerance {
  // A channel may differ by this much (of 255) without the pixel counting as differing.
  int channel = 8;
  // The share of a picture's pixels that may differ.
  double share = 0.01;
};

PictureDifference comparePictures(const std::string& before, const std::string& after, int channelTolerance);

// One line per picture of either folder; false when a picture is on one side only, cannot
// be read, changed size, or has more differing pixels than the tolerance allows.
bool compareFolders(const std::string& before, const std::string& after, const PictureTolerance& tolerance,
                    std::ostream& report);
