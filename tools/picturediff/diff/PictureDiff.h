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
  // Pixels of either picture with no pixel near them in the other within the channel
  // tolerance (the larger count of the two ways).
  size_t differing = 0;
  // The largest difference of any channel between pixels at the same place.
  int largest = 0;
};

struct PictureTolerance {
  // A channel may differ by this much (of 255) without the pixel counting as differing.
  int channel = 8;
  // How many pixels away a matching pixel may lie: an edge drawn a pixel over still matches.
  int shift = 1;
  // The share of a picture's pixels that may differ.
  double share = 0.002;
};

PictureDifference comparePictures(const std::string& before, const std::string& after,
                                  const PictureTolerance& tolerance);

// One line per picture of either folder; false when a picture is on one side only, cannot
// be read, changed size, or has more differing pixels than the tolerance allows.
bool compareFolders(const std::string& before, const std::string& after, const PictureTolerance& tolerance,
                    std::ostream& report);
