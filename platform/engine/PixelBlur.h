// Softening of four-channel pixels (a shadow, a glow) by repeated box passes, which come
// close to a gaussian blur of the radius.
#pragma once

namespace engine {

// Blurs width x height pixels of four bytes each in place; stride is the bytes of a row.
void blurPixels(unsigned char* data, int width, int height, int stride, int radius);

// How far a blur of the radius reaches beyond the pixels it softens.
int blurReach(int radius);

}  // namespace engine
