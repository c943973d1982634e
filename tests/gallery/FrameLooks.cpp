#include "FrameLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Channel levels a field varies by at most: one flat colour, where a button's body is
// shaded from top to bottom.
constexpr double kFlatField = 6;
// Channel levels the ground around a field varies by at most.
constexpr double kFlat = 20;
// Channel levels a border stands apart from the field and the ground by at least.
constexpr double kDistinct = 40;
// Design pixels outside the box where its ground is read.
constexpr double kGroundGap = 4;
// Design pixels in from a corner, along its diagonal, by which the border is drawn.
constexpr double kCornerReach = 4;

// The pixel, or the nearest on the frame.
Rgb pixel(const ScreenFrame& frame, int x, int y) {
  return frame.at(std::clamp(x, 0, frame.width() - 1), std::clamp(y, 0, frame.height() - 1));
}

Rgb mean(const std::vector<Rgb>& colours) {
  Rgb sum;
  for (const Rgb& c : colours) {
    sum.r += c.r;
    sum.g += c.g;
    sum.b += c.b;
  }
  const double n = std::max<size_t>(1, colours.size());
  return {sum.r / n, sum.g / n, sum.b / n};
}

double spread(const std::vector<Rgb>& colours, const Rgb& centre) {
  double widest = 0;
  for (const Rgb& c : colours) widest = std::max(widest, difference(c, centre));
  return widest;
}

std::vector<Rgb> pixelsIn(const ScreenFrame& frame, const PixelBox& box) {
  std::vector<Rgb> colours;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) colours.push_back(frame.at(x, y));
  }
  return colours;
}

bool cornerDrawn(const ScreenFrame& frame, int x, int y, int dx, int dy, const Rgb& ground) {
  const int reach = static_cast<int>(std::lround(kCornerReach * frame.scale()));
  for (int k = 0; k <= reach; ++k) {
    if (difference(pixel(frame, x + dx * k, y + dy * k), ground) >= kDistinct) return true;
  }
  return false;
}

}  // namespace

std::string inputFieldFault(const ScreenFrame& frame, const engine::Rect& box) {
  const PixelBox all = frame.pixelsOf(box);
  if (all.empty()) return "it lies off the screen";
  const int margin = (all.bottom - all.top) / 4;
  const std::vector<Rgb> field = pixelsIn(frame, {all.left + margin, all.top + margin, all.right - margin, all.bottom - margin});
  const Rgb inside = mean(field);
  if (field.empty() || spread(field, inside) > kFlatField) return "its inside is not one flat field";
  const int gap = static_cast<int>(std::lround(kGroundGap * frame.scale()));
  const int in = std::max(1, static_cast<int>(std::lround(frame.scale())));
  const int midX = (all.left + all.right) / 2;
  const int midY = (all.top + all.bottom) / 2;
  const int right = all.right - 1;
  const int bottom = all.bottom - 1;
  const std::vector<Rgb> ground = {pixel(frame, all.left - gap, midY), pixel(frame, right + gap, midY), pixel(frame, midX, all.top - gap),
                                   pixel(frame, midX, bottom + gap)};
  const Rgb around = mean(ground);
  if (spread(ground, around) > kFlat) return "it does not lie whole on one ground";
  for (const Rgb& rim : {pixel(frame, all.left + in, midY), pixel(frame, right - in, midY), pixel(frame, midX, all.top + in), pixel(frame, midX, bottom - in)}) {
    if (difference(rim, inside) < kDistinct || difference(rim, around) < kDistinct) return "no thin border runs round it";
  }
  const bool corners = cornerDrawn(frame, all.left, all.top, 1, 1, around) && cornerDrawn(frame, right, all.top, -1, 1, around) &&
                       cornerDrawn(frame, all.left, bottom, 1, -1, around) && cornerDrawn(frame, right, bottom, -1, -1, around);
  return corners ? "" : "its ends are rounded off as a button's are";
}

double largestDifference(const ScreenFrame& a, const ScreenFrame& b, const engine::Rect& box) {
  const PixelBox pixels = a.pixelsOf(box);
  double widest = 0;
  for (int y = pixels.top; y < pixels.bottom; ++y) {
    for (int x = pixels.left; x < pixels.right; ++x) widest = std::max(widest, difference(a.at(x, y), b.at(x, y)));
  }
  return widest;
}
