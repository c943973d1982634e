/*
 * Renders the title movie frame by frame from four PNG layers and hands the pixels to writeMovie
 * together with the fanfare. writeTitleMovie loads the layers and stops with an error if one can't
 * be read. Its callback then turns a frame number into seconds, and drawFrame works out every
 * position and opacity from that time alone. One canvas is reused for all frames, so each drawing
 * starts with the background at full alpha over the previous picture.
 */
#include "TitleMovie.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "art/Canvas.h"
#include "art/LookKit.h"

namespace movies {
namespace {

constexpr double kTurn = 2 * M_PI;
constexpr int kTwinkles = 18;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// 0 before from, 1 after to, easing out between.
double glide(double t, double from, double to) {
  // The clamp holds the result at 0 or 1 outside the range. Halfway through, x is 0.5 and the
  // result is 1 - 0.125 = 0.875, so most of the movement comes early.
  const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
  return 1 - std::pow(1 - x, 3);
}

struct Layers {
  Surface background;
  Surface titled;
  Surface girlsLeft;
  Surface girlsRight;
};

void place(cairo_t* cr, cairo_surface_t* layer, double x, double alpha) {
  cairo_set_source_surface(cr, layer, x, 0);
  cairo_paint_with_alpha(cr, alpha);
}

void drawFrame(const art::Canvas& canvas, const Layers& layers, double t, double length) {
  cairo_t* cr = canvas.cr();
  const double width = canvas.width();
  // From the background's left edge to its middle, where the title scene then shows it.
  const double drift = -(cairo_image_surface_get_width(layers.background.get()) - width) / 2 * t / length;
  place(cr, layers.background.get(), drift, 1);
  // Shares the background's drift so the two pictures stay aligned while this one fades in.
  place(cr, layers.titled.get(), drift, glide(t, length * 0.5, length * 0.7));
  // Starts 45% of the width to the left and fully transparent. At 0.175 of the length glide gives
  // 0.875, leaving about 5.6% of the width to go.
  place(cr, layers.girlsLeft.get(), -width * 0.45 * (1 - glide(t, 0.05 * length, 0.3 * length)), glide(t, 0.05 * length, 0.2 * length));
  place(cr, layers.girlsRight.get(), width * 0.45 * (1 - glide(t, 0.18 * length, 0.43 * length)), glide(t, 0.18 * length, 0.33 * length));
  // Created anew with the same name for each frame; the twinkles hold their places only if that
  // repeats the same numbers, drawn in the same order.
  art::Scatter scatter("title movie");
  for (int i = 0; i < kTwinkles; ++i) {
    const double x = scatter.between(0, width);
    const double y = scatter.between(0, canvas.height() * 0.7);
    // The random part shifts the phase so the twinkles don't pulse together. glow runs from 0 to
    // 1, giving sizes from 4 to 14.
    const double glow = 0.5 + 0.5 * std::sin(kTurn * (t * 0.8 + scatter.next()));
    art::sparkle(canvas, x, y, 4 + 10 * glow, art::withAlpha(art::palette::kWhite, 0.25 + 0.7 * glow));
  }
}

}  // namespace

bool writeTitleMovie(const std::string& resourceDir, const std::string& path, const music::Audio& fanfare,
                     std::string& error) {
  const auto load = [&](const char* name) { return Surface(cairo_image_surface_create_from_png((resourceDir + name).c_str())); };
  Layers layers{load("image/bg/title_bg.png"), load("image/bg/title1_1.png"), load("image/bg/title0_1.png"),
                load("image/bg/title0_2.png")};
  for (const Surface* layer : {&layers.background, &layers.titled, &layers.girlsLeft, &layers.girlsRight}) {
    // Cairo returns an error surface rather than null when a PNG can't be read, so the status has
    // to be checked.
    if (cairo_surface_status(layer->get()) != CAIRO_STATUS_SUCCESS) {
      error = "the title movie's pictures are missing from " + resourceDir;
      return false;
    }
  }
  const MovieSpec spec = kTitleMovie;
  const double length = static_cast<double>(spec.frames) / spec.fps;
  art::Canvas canvas(spec.width, spec.height);
  return writeMovie(path, spec, [&](int frame, std::vector<uint32_t>& pixels) {
    drawFrame(canvas, layers, frame / static_cast<double>(spec.fps), length);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    // Copied row by row because cairo's stride may be wider than four bytes per pixel, while
    // pixels is packed without gaps and must already hold the whole frame.
    for (int y = 0; y < spec.height; ++y) std::memcpy(&pixels[static_cast<size_t>(y) * spec.width], data + y * stride, spec.width * 4);
  }, fanfare, error);
}

}  // namespace movies
