/*
 * Shared helpers for the looks: reading a placement out of a variant text, repeatable scattering,
 * captions that explain a failure, and small light and shadow effects. They draw through the
 * canvas and keep no state, except for the scatter, whose sequence moves on with every number
 * taken.
 */
#include "art/LookKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/PixelBlur.h"

namespace art {

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// A lifted thing's shadow, by the thing's width: how far it drops and how far it spreads.
constexpr double kShadowDropShare = 0.02;
constexpr double kShadowSpreadShare = 0.06;
constexpr double kLiftedShadowAlpha = 0.5;
}  // namespace

// Reads "coin@10,20,64,48" as the kind "coin" and a 64x48 box at (10, 20). Without an "@" both
// outputs stay untouched; with unreadable numbers kind is already set, so use them only on true.
bool placedVariant(const std::string& variant, std::string& kind, Box& box) {
  const size_t at = variant.find('@');
  if (at == std::string::npos) return false;
  kind = variant.substr(0, at);
  std::istringstream numbers(variant.substr(at + 1));
  char comma = 0;
  return static_cast<bool>(numbers >> box.x >> comma >> box.y >> comma >> box.w >> comma >> box.h);
}

// The same seed text gives the same sequence, so a picture comes out alike on each run.
Scatter::Scatter(const std::string& seed) : state_(kFnvOffset) {
  for (unsigned char c : seed) state_ = (state_ ^ c) * kFnvPrime;
}

double Scatter::next() {
  // xorshift64*: small, and the same everywhere.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // Keeps the top 53 bits, which a double holds exactly, so the result is at least 0 and below 1.
  return static_cast<double>((state_ * 2685821657736338717ull) >> 11) / static_cast<double>(1ull << 53);
}

bool drawCaption(const Canvas& canvas, const Picture& picture, const std::string& text, const Box& box,
                 const TextStyle& style, std::string& error) {
  if (drawText(canvas, text, box, style)) return true;
  error = "caption \"" + text + "\" does not fit " + std::to_string(picture.row.width) + "x" +
          std::to_string(picture.row.height) + " (pictures table line " + std::to_string(picture.row.line) + ")";
  return false;
}

// Size is the reach from the centre: 10 makes a sparkle 20 across.
void sparkle(const Canvas& canvas, double cx, double cy, double size, const Rgba& colour) {
  canvas.star(cx, cy, size, size * 0.22, 4);
  canvas.fill(colour);
}

void bokeh(const Canvas& canvas, Scatter& scatter, const Box& box, int count, double maxRadius, const Rgba& colour) {
  for (int i = 0; i < count; ++i) {
    // Each value is taken in its own statement to fix the order; reordering them would change the
    // picture for the same seed. Only the centres stay inside the box, so discs can reach past it.
    const double r = scatter.between(maxRadius * 0.3, maxRadius);
    const double x = scatter.between(box.x, box.right());
    const double y = scatter.between(box.y, box.bottom());
    const double alpha = colour.a * scatter.between(0.35, 1.0);
    canvas.ellipse({x - r, y - r, 2 * r, 2 * r});
    canvas.fillRadial(x, y, r, withAlpha(colour, alpha), withAlpha(colour, alpha * 0.25));
  }
}

void liftedShadow(const Canvas& canvas, const Box& thing, double radius) {
  // A thing 100 wide drops its shadow by 2 and shifts it right by 1.
  const double drop = std::max(1.0, thing.w * kShadowDropShare);
  const Box cast{thing.x + drop / 2, thing.y + drop, thing.w, thing.h};
  // A pixel short of the edges: the blur's last reach still touches the pixel it ends on.
  const double room = std::min(canvas.width() - cast.right(), canvas.height() - cast.bottom()) - 1;
  // The spread is 6 for that width, or less near the right or bottom edge, where the shadow would
  // be cut off. The blur is at least 1 even without room.
  const double spread = std::min(thing.w * kShadowSpreadShare, room);
  int blur = 1;
  while (engine::blurReach(blur + 1) <= spread) ++blur;
  // softShadow blurs by half its blur width.
  canvas.softShadow(thing, radius, 2.0 * blur, drop / 2, drop, withAlpha(palette::kShadow, kLiftedShadowAlpha));
}

TextStyle onColour(const Rgba& base, double size) {
  TextStyle style;
  style.size = size;
  // The minimum must not exceed a size that is itself below 10.
  style.minSize = std::min(10.0, size);
  style.fill = palette::kWhite;
  style.outline = darker(base, 0.45);
  // Size 40 gets an outline of 3.6, size 12 the floor of 1.5.
  style.outlineWidth = std::max(1.5, size * 0.09);
  return style;
}

}  // namespace art
