#include "FrameGround.h"

#include <algorithm>
#include <cmath>

#include "AuditNodes.h"
#include "PicturePixels.h"

namespace {

// A paper pixel: every channel this near white (the pack's paper is a warm white).
constexpr uint8_t kPaperChannel = 230;
// A band holds a title when it is this deep; a rim is thinner.
constexpr float kBandDepth = 20;

bool isPaper(const Rgba& pixel) { return std::min({pixel.r, pixel.g, pixel.b}) >= kPaperChannel; }

Ground groundOf(const Rgba& pixel) {
  if (!isOpaque(pixel)) return Ground::None;
  return isPaper(pixel) ? Ground::Paper : Ground::Rim;
}

// The ground most of a line of points shows (none when most show nothing of the frame).
template <typename PointAt>
Ground lineGround(engine::Sprite* frame, int count, PointAt pointAt) {
  int paper = 0;
  int rim = 0;
  for (int i = 0; i < count; ++i) {
    const Ground ground = groundUnder(frame, pointAt(i));
    paper += ground == Ground::Paper;
    rim += ground == Ground::Rim;
  }
  if (2 * (paper + rim) <= count) return Ground::None;
  return paper >= rim ? Ground::Paper : Ground::Rim;
}

}  // namespace

Ground groundUnder(engine::Sprite* frame, engine::Vec2 world) {
  const std::optional<Rgba> pixel = pixelUnder(frame, world);
  return pixel ? groundOf(*pixel) : Ground::None;
}

GroundLines groundLines(engine::Sprite* frame, const engine::Rect& box) {
  const int columns = static_cast<int>(box.size.width);
  const int rows = static_cast<int>(box.size.height);
  GroundLines lines;
  for (int y = 0; y < rows; ++y) {
    const float at = box.getMinY() + static_cast<float>(y) + 0.5f;
    const Ground ground = lineGround(frame, columns, [&](int x) { return engine::Vec2(box.getMinX() + static_cast<float>(x) + 0.5f, at); });
    lines.paperRows += ground == Ground::Paper;
    lines.rimRows += ground == Ground::Rim;
  }
  for (int x = 0; x < columns; ++x) {
    const float at = box.getMinX() + static_cast<float>(x) + 0.5f;
    const Ground ground = lineGround(frame, rows, [&](int y) { return engine::Vec2(at, box.getMinY() + static_cast<float>(y) + 0.5f); });
    lines.paperColumns += ground == Ground::Paper;
    lines.rimColumns += ground == Ground::Rim;
  }
  return lines;
}

std::optional<engine::Rect> titleBand(engine::Sprite* frame) {
  const engine::Rect box = worldBox(frame);
  // Read across the middle half, clear of the rounded corners.
  const engine::Rect middle{box.getMinX() + box.size.width / 4, 0, box.size.width / 2, 1};
  const auto groundAt = [&](float y) {
    return lineGround(frame, static_cast<int>(middle.size.width), [&](int x) { return engine::Vec2(middle.getMinX() + static_cast<float>(x) + 0.5f, y); });
  };
  float y = box.getMaxY() - 0.5f;
  while (y > box.getMinY() && groundAt(y) == Ground::None) y -= 1;
  const float top = y + 0.5f;
  while (y > box.getMinY() && groundAt(y) == Ground::Rim) y -= 1;
  const float bottom = y + 0.5f;
  if (top - bottom < kBandDepth || y <= box.getMinY()) return std::nullopt;
  return engine::Rect(box.getMinX(), bottom, box.size.width, top - bottom);
}
