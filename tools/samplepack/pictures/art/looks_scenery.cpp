// Looks of whole screens: gradient backgrounds with a soft motif each, the logo on them,
// and the group of girls that stands on the title.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "art/Figure.h"
#include "art/LookKit.h"

namespace art {

namespace {

// The share of an event visual's height its logo takes.
constexpr double kKeyVisualLogoShare = 0.32;
// The dusk in the title's upper right corner: its half-width and depth from the corner, the share of
// that it holds its darkness over, and how dark it is there.
constexpr double kDuskWidth = 470;
constexpr double kDuskDepth = 125;
constexpr double kDuskHold = 0.7;
constexpr double kDuskAlpha = 0.78;

struct Sky {
  Rgba top;
  Rgba bottom;
};

Sky skyOf(const std::string& motif) {
  if (motif == "sky") return {hex(0x8fd3ff), hex(0xfff2fa)};
  if (motif == "stage") return {hex(0x140f36), hex(0x4a2b7a)};
  if (motif == "bloom") return {hex(0xfffafc), hex(0xffd9e8)};
  if (motif == "room") return {hex(0xfff3de), hex(0xffcfc0)};
  if (motif == "night") return {hex(0x1f2150), hex(0x6a58b0)};
  if (motif == "mint") return {hex(0xdcfff4), hex(0xa9dcff)};
  if (motif == "dawn" || motif == "title") return {hex(0xffc9de), hex(0xb9a4ff)};
  return {hex(0xf8f0ff), hex(0xdcd0ff)};
}

void clouds(const Canvas& canvas, Scatter& scatter, const Box& all) {
  for (int i = 0; i < 6; ++i) {
    const double cx = scatter.between(0, all.w);
    const double cy = scatter.between(all.h * 0.1, all.h * 0.7);
    const double s = scatter.between(all.h * 0.06, all.h * 0.12);
    for (int puff = 0; puff < 5; ++puff) {
      const double r = s * (0.7 + 0.3 * ((puff * 7) % 3));
      canvas.ellipse({cx + (puff - 2) * s * 0.8 - r, cy - r * 0.8, 2 * r, 1.6 * r});
      canvas.fill(withAlpha(palette::kWhite, 0.55));
    }
  }
}

void spotlights(const Canvas& canvas, Scatter& scatter, const Box& all) {
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 5; ++i) {
    const double x = all.w * (0.1 + 0.2 * i) + scatter.between(-30, 30);
    const double spread = all.w * 0.12;
    cairo_move_to(cr, x - 8, 0);
    cairo_line_to(cr, x + 8, 0);
    cairo_line_to(cr, x + spread + scatter.between(-40, 40), all.h);
    cairo_line_to(cr, x - spread + scatter.between(-40, 40), all.h);
    cairo_close_path(cr);
    const Rgba beam = i % 2 == 0 ? palette::kPink : palette::kSky;
    canvas.fillVertical(all, withAlpha(beam, 0.28), withAlpha(beam, 0.0));
  }
  canvas.ellipse({-all.w * 0.1, all.h * 0.78, all.w * 1.2, all.h * 0.5});
  canvas.fillRadial(all.w / 2, all.h * 1.02, all.w * 0.6, withAlpha(palette::kLavender, 0.45), withAlpha(palette::kLavender, 0));
}

void stripes(const Canvas& canvas, const Box& all) {
  cairo_t* cr = canvas.cr();
  for (double x = -all.h; x < all.w; x += 90) {
    cairo_move_to(cr, x, all.h);
    cairo_line_to(cr, x + 40, all.h);
    cairo_line_to(cr, x + 40 + all.h, 0);
    cairo_line_to(cr, x + all.h, 0);
    cairo_close_path(cr);
  }
  canvas.fill(withAlpha(palette::kWhite, 0.16));
}

void hearts(const Canvas& canvas, Scatter& scatter, const Box& all, const Rgba& colour) {
  for (int i = 0; i < 14; ++i) {
    canvas.heart(scatter.between(0, all.w), scatter.between(0, all.h), scatter.between(18, 46));
    canvas.fill(withAlpha(colour, scatter.between(0.12, 0.3)));
  }
}

void notes(const Canvas& canvas, Scatter& scatter, const Box& all) {
  TextStyle style;
  style.fill = withAlpha(palette::kWhite, 0.45);
  style.minSize = 10;
  style.ornament = true;
  for (int i = 0; i < 16; ++i) {
    style.size = scatter.between(28, 64);
    const double x = scatter.between(0, all.w);
    const double y = scatter.between(0, all.h);
    drawText(canvas, i % 2 ? "♪" : "♫", {x, y, style.size * 1.6, style.size * 1.6}, style);
  }
}

void sparkles(const Canvas& canvas, Scatter& scatter, const Box& all, int count, const Rgba& colour) {
  for (int i = 0; i < count; ++i) {
    sparkle(canvas, scatter.between(0, all.w), scatter.between(0, all.h), scatter.between(4, 14),
            withAlpha(colour, scatter.between(0.4, 0.9)));
  }
}

void motif(const Canvas& canvas, const std::string& name, Scatter& scatter) {
  const Box all = canvas.bounds();
  const double light = std::min(all.w, all.h) * 0.16;
  if (name == "sky") {
    clouds(canvas, scatter, all);
    sparkles(canvas, scatter, all, 18, palette::kWhite);
  } else if (name == "stage") {
    spotlights(canvas, scatter, all);
    sparkles(canvas, scatter, all, 40, palette::kWhite);
  } else if (name == "bloom") {
    bokeh(canvas, scatter, all, 22, light, withAlpha(palette::kPink, 0.22));
    hearts(canvas, scatter, all, palette::kPink);
  } else if (name == "room") {
    stripes(canvas, all);
    hearts(canvas, scatter, all, palette::kWhite);
  } else if (name == "night") {
    sparkles(canvas, scatter, all, 60, palette::kWhite);
    bokeh(canvas, scatter, all, 10, light, withAlpha(palette::kLavender, 0.25));
  } else if (name == "mint") {
    notes(canvas, scatter, all);
    bokeh(canvas, scatter, all, 12, light, withAlpha(palette::kWhite, 0.3));
  } else {
    bokeh(canvas, scatter, all, 26, light, withAlpha(palette::kWhite, 0.4));
    sparkles(canvas, scatter, all, 30, palette::kWhite);
  }
}

// The live's eight lanes fanning out from where the notes come into view to the judgement
// line through the lanes' buttons, a ring on each. Lanes are laid out on a 1136-wide screen;
// the picture is wider and centred on it.
void lanes(const Canvas& canvas, const std::vector<LanePath>& paths) {
  constexpr double kScreenWidth = 1136;
  constexpr double kStartHalfWidth = 6;
  constexpr double kEndHalfWidth = 58;
  constexpr double kRing = 62;
  const Box all = canvas.bounds();
  const double shift = (all.w - kScreenWidth) / 2;
  cairo_t* cr = canvas.cr();
  const auto x = [shift](double designX) { return designX + shift; };
  const auto y = [&all](double designY) { return all.h - designY; };
  for (const LanePath& lane : paths) {
    const double dx = lane.perfectX - lane.startX;
    const double dy = lane.perfectY - lane.startY;
    const double length = std::max(1.0, std::hypot(dx, dy));
    const double nx = -dy / length;
    const double ny = dx / length;
    cairo_move_to(cr, x(lane.startX + nx * kStartHalfWidth), y(lane.startY + ny * kStartHalfWidth));
    cairo_line_to(cr, x(lane.perfectX + nx * kEndHalfWidth), y(lane.perfectY + ny * kEndHalfWidth));
    cairo_line_to(cr, x(lane.perfectX - nx * kEndHalfWidth), y(lane.perfectY - ny * kEndHalfWidth));
    cairo_line_to(cr, x(lane.startX - nx * kStartHalfWidth), y(lane.startY - ny * kStartHalfWidth));
    cairo_close_path(cr);
    canvas.fillVertical(all, withAlpha(palette::kLavender, 0.1), withAlpha(palette::kLavender, 0.5));
    for (const double side : {1.0, -1.0}) {
      cairo_move_to(cr, x(lane.startX + side * nx * kStartHalfWidth), y(lane.startY + side * ny * kStartHalfWidth));
      cairo_line_to(cr, x(lane.perfectX + side * nx * kEndHalfWidth), y(lane.perfectY + side * ny * kEndHalfWidth));
      canvas.stroke(withAlpha(palette::kWhite, 0.45), 2.5);
    }
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    const LanePath& lane = paths[i];
    if (i == 0) {
      cairo_move_to(cr, x(lane.perfectX), y(lane.perfectY));
    } else {
      cairo_line_to(cr, x(lane.perfectX), y(lane.perfectY));
    }
  }
  canvas.stroke(withAlpha(palette::kPink, 0.45), 14);
  for (size_t i = 1; i < paths.size(); ++i) {
    cairo_move_to(cr, x(paths[i - 1].perfectX), y(paths[i - 1].perfectY));
    cairo_line_to(cr, x(paths[i].perfectX), y(paths[i].perfectY));
  }
  canvas.stroke(withAlpha(palette::kWhite, 0.85), 4);
  for (const LanePath& lane : paths) {
    canvas.ellipse({x(lane.perfectX) - kRing, y(lane.perfectY) - kRing, 2 * kRing, 2 * kRing});
    canvas.stroke(withAlpha(palette::kWhite, 0.7), 5);
  }
}

// The words' first line as the logo in the box, the rest as a line under it.
bool logo(const Canvas& canvas, const Picture& picture, const std::string& words, const Box& box, std::string& error) {
  const size_t newline = words.find('\n');
  const std::string name = words.substr(0, newline);
  const std::string under = newline == std::string::npos ? "" : words.substr(newline + 1);
  TextStyle big;
  big.size = box.h * 0.85;
  big.fill = palette::kWhite;
  big.fillBottom = hex(0xffd3e6);
  big.outline = palette::kRose;
  big.outlineWidth = box.h * 0.07;
  big.shadow = withAlpha(palette::kNight, 0.35);
  big.shadowDrop = box.h * 0.05;
  if (!drawCaption(canvas, picture, name, box, big, error)) return false;
  sparkle(canvas, box.x + box.w * 0.08, box.y + box.h * 0.2, box.h * 0.18, palette::kWhite);
  sparkle(canvas, box.right() - box.w * 0.06, box.bottom() - box.h * 0.15, box.h * 0.13, palette::kLemon);
  if (under.empty()) return true;
  TextStyle small = onColour(palette::kRose, box.h * 0.22);
  return drawCaption(canvas, picture, under, {box.x, box.bottom(), box.w, box.h * 0.3}, small, error);
}

// The title's white version label stands right-aligned 20 to 50 px below the top, ending 20
// px from the right of the screen: on the 1136 screen (this picture centred on it) and on the
// wide one (the picture filling it). Dusk in the upper right corner under both places keeps
// it readable, and is only the sky's corner where the title movie shows the picture bare.
void versionDusk(const Canvas& canvas) {
  const Box all = canvas.bounds();
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_translate(cr, all.w, 0);
  cairo_scale(cr, kDuskWidth, kDuskDepth);
  cairo_pattern_t* dusk = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  const Rgba night = palette::kNavy;
  cairo_pattern_add_color_stop_rgba(dusk, 0, night.r, night.g, night.b, kDuskAlpha);
  cairo_pattern_add_color_stop_rgba(dusk, kDuskHold, night.r, night.g, night.b, kDuskAlpha);
  cairo_pattern_add_color_stop_rgba(dusk, 1, night.r, night.g, night.b, 0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, dusk);
  cairo_fill(cr);
  cairo_pattern_destroy(dusk);
  cairo_restore(cr);
}

// "MOTIF@x,y,w,h" with "LOGO\nLINE|GIRLS": an event's visual in the part of the screen its
// panels leave free, the logo on top and the girls (their numbers) standing below it.
bool keyVisual(const Canvas& canvas, const Picture& picture, const Box& box, std::string& error) {
  const size_t bar = picture.caption.find('|');
  std::istringstream numbers(bar == std::string::npos ? "" : picture.caption.substr(bar + 1));
  std::vector<int> girls;
  for (int girl = 0; numbers >> girl;) girls.push_back(girl);
  const double logoDepth = box.h * kKeyVisualLogoShare;
  const double height = box.h - logoDepth;
  const double width = height * 0.42;
  const double step = girls.size() > 1 ? std::min(width * 1.1, (box.w - width) / static_cast<double>(girls.size() - 1)) : 0;
  const double left = box.centreX() - (width + step * static_cast<double>(girls.size() - 1)) / 2;
  for (size_t i = 0; i < girls.size(); ++i) {
    drawGirl(canvas, {left + step * static_cast<double>(i), box.bottom() - height, width, height}, girlColour(girls[i]),
             Framing::Full);
  }
  return logo(canvas, picture, picture.caption.substr(0, bar), {box.x, box.y, box.w, logoDepth * 0.75}, error);
}

}  // namespace

bool paintBackground(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  std::string kind;
  Box visual;
  const bool placed = placedVariant(picture.row.variant, kind, visual);
  const std::string& motifName = placed ? kind : picture.row.variant;
  const Sky sky = skyOf(motifName);
  cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
  canvas.fillVertical(all, sky.top, sky.bottom);
  Scatter scatter(picture.relative);
  motif(canvas, motifName, scatter);
  if (!picture.subject.lanes.empty()) lanes(canvas, picture.subject.lanes);
  // A soft vignette keeps the middle, where the screens put their panels, calm.
  cairo_rectangle(canvas.cr(), 0, 0, all.w, all.h);
  canvas.fillRadial(all.w / 2, all.h / 2, std::max(all.w, all.h) * 0.75, withAlpha(palette::kWhite, 0),
                    withAlpha(palette::kNight, 0.18));
  if (picture.row.variant == "title") versionDusk(canvas);
  if (placed) return keyVisual(canvas, picture, visual, error);
  // Row captions name what a screen writes on the backdrop; any other caption is its logo.
  if (isRowLabels(picture.caption)) {
    TextStyle ink;
    ink.fill = palette::kInk;
    return drawRowLabels(canvas, picture, picture.caption, ink, error);
  }
  return picture.caption.empty() ||
         logo(canvas, picture, picture.caption, {all.w * 0.28, all.h * 0.12, all.w * 0.44, all.h * 0.24}, error);
}

bool paintGirls(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  std::istringstream numbers(picture.caption);
  std::vector<int> girls;
  for (int girl = 0; numbers >> girl;) girls.push_back(girl);
  const bool left = picture.row.variant != "right";
  const double height = all.h * 0.7;
  const double width = height * 0.42;
  for (size_t i = 0; i < girls.size(); ++i) {
    const double step = width * 0.72 * static_cast<double>(i);
    const double x = left ? all.w * 0.03 + step : all.w * 0.97 - width - step;
    const double lift = (i % 2) * all.h * 0.05;
    drawGirl(canvas, {x, all.h - height - lift - all.h * 0.02, width, height}, girlColour(girls[i]), Framing::Full);
  }
  return true;
}

}  // namespace art
