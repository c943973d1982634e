// Placeholder pictures: flat PNGs with a frame, coloured from their name so that different
// pictures look different on screen.
#pragma once

#include <string>

namespace pictures {

// Writes a width x height PNG at path; false on failure.
bool writePng(const std::string& path, int width, int height);
// Writes a bitmap font (digits, capitals and "_" of scale x scale dots, white) as fntPath and
// its page picture beside it; false on failure.
bool writeBitmapFont(const std::string& fntPath, int scale);
// A size that fits the folder the picture lives in (backgrounds fill the screen, cards are
// card-shaped, icons square).
void sizeFor(const std::string& relativePath, int& width, int& height);

}  // namespace pictures
