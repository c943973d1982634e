// Looks of the frame movies: a girl singing on a stage, each frame a step of one loop, so the
// frames played in turn make a moving picture (the story's movie line, the live's backdrop).
#include <cmath>
#include <regex>
#include <string>

#include "art/Figure.h"
#include "art/LookKit.h"

namespace art {

namespace {

constexpr double kTurn = 2 * M_PI;
constexpr int kBeams = 4;
constexpr int kFloatingNotes = 10;
constexpr int kTwinkles = 24;
constexpr int kSinger = 1;

// The frame's number from its file name ("img12.png"); 0 when it has none.
int frameOf(const std::string& relative) {
  static const std::regex number(R"(img(\d+)\.png$)");
  std::smatch match;
  return std::regex_search(relative, match, number) ? std::stoi(match[1].str()) : 0;
}

void beams(const Canvas& canvas, double phase) {
  const Box all = canvas.bounds();
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < kBeams; ++i) {
    const double swing = std::sin(kTurn * (phase + static_cast<double>(i) / kBeams)) * all.w * 0.25;
    const double x = all.w * (0.2 + 0.2 * i);
    cairo_move_to(cr, x - 6, 0);
    cairo_line_to(cr, x + 6, 0);
    cairo_line_to(cr, x + swing + all.w * 0.1, all.h);
    cairo_line_to(cr, x + swing - all.w * 0.1, all.h);
    cairo_close_path(cr);
    const Rgba beam = i % 2 == 0 ? palette::kPink : palette::kSky;
    canvas.fillVertical(all, withAlpha(beam, 0.35), withAlpha(beam, 0.0));
  }
}

// Notes rising from the stage and twinkling lights, each on its own step of the loop.
void rising(const Canvas& canvas, Scatter& scatter, double phase) {
  const Box all = canvas.bounds();
  TextStyle style;
  style.minSize = 10;
  for (int i = 0; i < kFloatingNotes; ++i) {
    const double x = scatter.between(0, all.w);
    const double start = scatter.next();
    const double rise = std::fmod(start + phase, 1.0);
    style.size = scatter.between(20, 40);
    style.fill = withAlpha(palette::kWhite, 0.8 * (1 - rise));
    drawText(canvas, i % 2 ? "♪" : "♫", {x, all.h * (1 - rise) - style.size, style.size * 1.6, style.size * 1.6}, style);
  }
  for (int i = 0; i < kTwinkles; ++i) {
    const double x = scatter.between(0, all.w);
    const double y = scatter.between(0, all.h * 0.6);
    const double glow = 0.5 + 0.5 * std::sin(kTurn * (phase * 2 + scatter.next()));
    sparkle(canvas, x, y, 3 + 8 * glow, withAlpha(palette::kWhite, 0.3 + 0.6 * glow));
  }
}

}  // namespace

// The variant is the loop's length in frames.
bool paintMovie(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const int frames = std::max(1, std::atoi(picture.row.variant.c_str()));
  const double phase = static_cast<double>(frameOf(picture.relative) % frames) / frames;
  cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
  canvas.fillVertical(all, hex(0x140f36), hex(0x4a2b7a));
  beams(canvas, phase);
  // The same scatter in every frame: only the phase moves things.
  Scatter scatter(picture.row.pattern);
  rising(canvas, scatter, phase);
  const double height = all.h * 0.78;
  const double width = height * 0.42;
  const double bob = std::abs(std::sin(kTurn * phase * 4)) * all.h * 0.04;
  const double sway = std::sin(kTurn * phase * 2) * all.w * 0.03;
  drawGirl(canvas, {all.w / 2 - width / 2 + sway, all.h - height - bob - all.h * 0.03, width, height},
           girlColour(kSinger), Framing::Full);
  return picture.caption.empty() ||
         drawCaption(canvas, picture, picture.caption, {0, all.h * 0.04, all.w, all.h * 0.16}, onColour(palette::kRose, all.h * 0.09),
                     error);
}

}  // namespace art
