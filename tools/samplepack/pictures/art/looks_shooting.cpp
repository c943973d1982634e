// Looks of the shooting mini-game: the star craft in level, climbing and diving flight, the
// shots, the "noise" enemies and their bullets, blocks, coins, the header bar, and the sky
// tiles of the three scrolling layers (640 wide, so that their edges meet).
#include <algorithm>
#include <cmath>
#include <regex>

#include "art/LookKit.h"

namespace art {

namespace {

// Where the header's word stands: right of the count the screen writes from x 222.
constexpr Box kHeaderCaption{346, 8, 80, 28};

// Returns the given capture group as a number, or 0 when the path doesn't match, so each caller
// has to make sense of 0. The group must capture digits only, since std::stoi throws on text it
// can't read and on a value too large for int.
int numberIn(const std::string& relative, const char* pattern, int group) {
  const std::regex expression(pattern);
  std::smatch match;
  return std::regex_search(relative, match, expression) ? std::stoi(match[group].str()) : 0;
}

// Ids other than 2 and 3, including the 0 of a path that didn't match, get lavender. Enemies and
// their bullets both take their colour here, so the two stay matched.
Rgba enemyColour(int id) {
  switch (id) {
    case 2: return hex(0x6a4fc4);
    case 3: return hex(0xc23f78);
    default: return palette::kLavender;
  }
}

// Draws one craft for all three attitudes. Moving the origin to the centre, rotating and moving it
// back turns the drawing about the middle of the picture, so the shapes below are laid out as for
// level flight. The save and restore pair keeps the rotation from reaching later drawing.
void craft(const Canvas& canvas, double tilt) {
  const Box all = canvas.bounds();
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_translate(cr, all.w / 2, all.h / 2);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -all.w / 2, -all.h / 2);
  // The flame behind, the wings, the body pointing right and the glass dome.
  canvas.ellipse({0, all.h * 0.36, all.w * 0.3, all.h * 0.28});
  // The glow is centred at 0.2 of the width with that same radius, so it has faded to nothing at
  // the picture's left edge. Its right end goes under the body, which is painted later.
  canvas.fillRadial(all.w * 0.2, all.h / 2, all.w * 0.2, withAlpha(palette::kLemon, 0.95), withAlpha(hex(0xff7a3c), 0));
  // Both wings are one shape, from 0.1 to 0.9 of the height. The body covers the middle from 0.3
  // to 0.7, leaving a wing showing above and below.
  cairo_move_to(cr, all.w * 0.25, all.h * 0.1);
  cairo_line_to(cr, all.w * 0.6, all.h * 0.42);
  cairo_line_to(cr, all.w * 0.6, all.h * 0.58);
  cairo_line_to(cr, all.w * 0.25, all.h * 0.9);
  cairo_close_path(cr);
  canvas.fill(palette::kSky);
  canvas.ellipse({all.w * 0.16, all.h * 0.3, all.w * 0.8, all.h * 0.4});
  canvas.fillVertical({0, all.h * 0.3, all.w, all.h * 0.4}, lighter(palette::kPink, 0.35), palette::kRose);
  canvas.ellipse({all.w * 0.46, all.h * 0.22, all.w * 0.3, all.h * 0.32});
  canvas.fillRadial(all.w * 0.58, all.h * 0.3, all.w * 0.18, withAlpha(palette::kWhite, 0.95), withAlpha(palette::kSky, 0.8));
  sparkle(canvas, all.w * 0.9, all.h * 0.5, all.h * 0.1, palette::kWhite);
  cairo_restore(cr);
}

void glowDisc(const Canvas& canvas, const Box& box, const Rgba& colour) {
  canvas.ellipse(box);
  canvas.fillRadial(box.centreX(), box.centreY(), std::max(box.w, box.h) / 2, withAlpha(palette::kWhite, 1),
                    withAlpha(colour, 0.15));
}

void enemy(const Canvas& canvas, int id) {
  const Box all = canvas.bounds();
  const Rgba colour = enemyColour(id);
  cairo_t* cr = canvas.cr();
  // Spike tips reach 1.2 r, which is 0.48 of the shorter side, so they stay inside the picture: at
  // 100 by 100, r is 40 and a tip ends 48 from the centre.
  const double cx = all.w / 2, cy = all.h / 2, r = std::min(all.w, all.h) * 0.4;
  // A round "noise" with spikes, looking left at the craft.
  const int spikes = 10;
  // Even steps are tips and odd steps are valleys, giving ten spikes. The last step, 20, comes
  // back to the angle of step 0.
  for (int i = 0; i <= 2 * spikes; ++i) {
    const double angle = M_PI * i / spikes;
    const double rr = i % 2 == 0 ? r * 1.2 : r * 0.92;
    const double x = cx + std::cos(angle) * rr, y = cy + std::sin(angle) * rr;
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  canvas.fillVertical(all, lighter(colour, 0.25), darker(colour, 0.25));
  // At 0.95 r the face covers the valleys at 0.92 r, so only the tips stand out around it.
  canvas.ellipse({cx - r * 0.95, cy - r * 0.95, r * 1.9, r * 1.9});
  canvas.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.4, lighter(colour, 0.45), colour);
  // Both eyes sit left of the centre, and each pupil is shifted a further 0.05 r left within its
  // white, which turns the gaze towards the craft.
  for (double ex : {-0.55, -0.05}) {
    canvas.ellipse({cx + ex * r - r * 0.18, cy - r * 0.3, r * 0.36, r * 0.44});
    canvas.fill(palette::kWhite);
    canvas.ellipse({cx + ex * r - r * 0.14, cy - r * 0.16, r * 0.18, r * 0.24});
    canvas.fill(palette::kNight);
  }
  cairo_move_to(cr, cx - r * 0.55, cy + r * 0.38);
  cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.2, cx - r * 0.1, cy + r * 0.55, cx + r * 0.15, cy + r * 0.35);
  canvas.stroke(palette::kNight, std::max(2.0, r * 0.08));
}

void block(const Canvas& canvas, int id) {
  const Box all = canvas.bounds().inset(3);
  const Rgba colour = id == 2 ? palette::kSky : hex(0x9b8fc2);
  canvas.softShadow(all, 10, 4, 0, 3, withAlpha(palette::kShadow, 0.4));
  canvas.roundedRect(all, 10);
  canvas.fillVertical(all, lighter(colour, 0.3), darker(colour, 0.25));
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, all.x + all.w * 0.15, all.y + all.h * 0.2);
  cairo_line_to(cr, all.x + all.w * 0.5, all.y + all.h * 0.5);
  cairo_line_to(cr, all.x + all.w * 0.85, all.y + all.h * 0.25);
  // A second move_to starts a separate branch from the middle point, so the single stroke below
  // draws both lines.
  cairo_move_to(cr, all.x + all.w * 0.5, all.y + all.h * 0.5);
  cairo_line_to(cr, all.x + all.w * 0.45, all.y + all.h * 0.9);
  canvas.stroke(withAlpha(palette::kWhite, 0.6), 3);
}

// Id 1 carries a note and other ids a star. The mark is drawn as text, which can fail, so the
// caption's result is returned.
bool coin(const Canvas& canvas, const Picture& picture, int id, std::string& error) {
  const Box all = canvas.bounds().inset(2);
  canvas.ellipse(all);
  canvas.fillRadial(all.centreX() - all.w * 0.2, all.centreY() - all.h * 0.2, all.w, lighter(palette::kLemon, 0.4),
                    darker(palette::kGold, 0.15));
  canvas.ellipse(all.inset(all.w * 0.12));
  canvas.stroke(withAlpha(palette::kWhite, 0.8), std::max(1.5, all.w * 0.05));
  TextStyle mark = onColour(darker(palette::kGold, 0.3), all.h * 0.5);
  return drawCaption(canvas, picture, id == 1 ? "♪" : "★", all.inset(all.w * 0.2), mark, error);
}

// Layer 1 the sky of the difficulty; layers 2 and 3 clear but for hills and sparkles.
void skyTile(const Canvas& canvas, const Picture& picture, int difficulty, int layer) {
  const Box all = canvas.bounds();
  cairo_t* cr = canvas.cr();
  Scatter scatter(picture.relative);
  if (layer == 1) {
    static const Rgba kSkies[][2] = {{hex(0x7cc7f5), hex(0xe4f6ff)}, {hex(0xff9a7a), hex(0xffe0a0)},
                                     {hex(0x6b5fc9), hex(0xf0a8d8)}, {hex(0x141a4a), hex(0x3b3a8a)},
                                     {hex(0x0c0828), hex(0x4a1f6e)}};
    // The clamp keeps the index inside the five rows: difficulty 0 uses the first sky and 9 the
    // last.
    const auto& sky = kSkies[std::clamp(difficulty, 1, 5) - 1];
    cairo_rectangle(cr, 0, 0, all.w, all.h);
    canvas.fillVertical(all, sky[0], sky[1]);
    // Stars start 12 in from either side and their size is at most 6, so the seam between tiles
    // doesn't cut through them.
    const int stars = difficulty >= 3 ? 40 : 8;
    for (int i = 0; i < stars; ++i) {
      sparkle(canvas, scatter.between(12, all.w - 12), scatter.between(12, all.h * 0.8), scatter.between(2, 6),
              withAlpha(palette::kWhite, scatter.between(0.4, 0.9)));
    }
    return;
  }
  if (layer == 2) {
    // Hills whose outline repeats every tile, so that tiles join.
    cairo_move_to(cr, 0, all.h);
    // Both sines complete whole turns across the tile, so the outline has the same height, about
    // 0.775 of the picture's, at both ends. The step of 8 must divide the width for the last point
    // to land on the right edge; 640 gives 80 steps.
    for (double x = 0; x <= all.w; x += 8) {
      const double t = 2 * M_PI * x / all.w;
      cairo_line_to(cr, x, all.h * 0.8 - std::sin(t) * all.h * 0.06 - std::sin(3 * t + 1) * all.h * 0.03);
    }
    cairo_line_to(cr, all.w, all.h);
    cairo_close_path(cr);
    const Rgba hill = difficulty >= 4 ? hex(0x2a2260) : hex(0x8f7ad8);
    canvas.fill(withAlpha(hill, 0.75));
    for (int i = 0; i < 3; ++i) {
      // A cloud spans from cx - 60 to cx + 80, so the 90 kept at each side holds it within the
      // tile.
      const double cx = scatter.between(90, all.w - 90), cy = scatter.between(all.h * 0.15, all.h * 0.45);
      for (int puff = 0; puff < 3; ++puff) {
        // Neighbouring puffs overlap by 20 and are filled one by one, so the overlaps come out
        // denser than the rest.
        canvas.ellipse({cx - 60 + puff * 40, cy - 18, 60, 36});
        canvas.fill(withAlpha(palette::kWhite, difficulty >= 4 ? 0.12 : 0.5));
      }
    }
    return;
  }
  // Any layer other than 1 or 2 ends here, including the 0 of a path without tile numbers. Each
  // mark is a 48 wide streak with a sparkle just past its right end.
  for (int i = 0; i < 10; ++i) {
    const double x = scatter.between(30, all.w - 30), y = scatter.between(all.h * 0.1, all.h * 0.9);
    cairo_rectangle(cr, x - 24, y, 48, 2);
    canvas.fill(withAlpha(palette::kWhite, 0.35));
    sparkle(canvas, x + 30, y, 4, withAlpha(palette::kWhite, 0.7));
  }
}

}  // namespace

// The variant picks the drawing, and the numbers in the picture's path pick its colours or symbol.
// Coin and header return their caption's result, the other known variants reach the final return,
// and an unknown one sets the error without painting.
bool paintShooting(const Canvas& canvas, const Picture& picture, std::string& error) {
  const std::string& what = picture.row.variant;
  const Box all = canvas.bounds();
  if (what == "craft") {
    craft(canvas, 0);
  } else if (what == "craftup") {
    // Cairo's y axis points down, so a negative angle lifts the nose; 0.26 radians is about 15
    // degrees.
    craft(canvas, -0.26);
  } else if (what == "craftdown") {
    craft(canvas, 0.26);
  } else if (what == "shot") {
    canvas.roundedRect(all.inset(1), all.h / 2);
    canvas.fillVertical(all, lighter(palette::kPink, 0.6), palette::kPink);
  } else if (what == "bullet") {
    glowDisc(canvas, all.inset(1), enemyColour(numberIn(picture.relative, R"(enemy(\d+)_att)", 1)));
  } else if (what == "enemy") {
    enemy(canvas, numberIn(picture.relative, R"(enemy(\d+)\.png$)", 1));
  } else if (what == "block") {
    block(canvas, numberIn(picture.relative, R"(block(\d+)\.png$)", 1));
  } else if (what == "coin") {
    return coin(canvas, picture, numberIn(picture.relative, R"(coin(\d+)\.png$)", 1), error);
  } else if (what == "tile") {
    // The first number is the difficulty and the third the layer: "bg4_2_3" gives difficulty 4,
    // layer 3. The middle number isn't passed on.
    skyTile(canvas, picture, numberIn(picture.relative, R"(bg(\d+)_(\d+)_(\d+))", 1),
            numberIn(picture.relative, R"(bg(\d+)_(\d+)_(\d+))", 3));
  } else if (what == "header") {
    canvas.roundedRect(all.inset(2), all.h / 2);
    canvas.fill(withAlpha(palette::kNight, 0.72));
    canvas.roundedRect(all.inset(2), all.h / 2);
    canvas.stroke(withAlpha(palette::kWhite, 0.6), 2);
    // The coin before the count and the word after it, on the count's line.
    canvas.ellipse({176, all.h / 2 - 16, 32, 32});
    // The highlight lies 6 up and left of the coin's centre. The coin ends at x 208, clear of the
    // count at 222.
    canvas.fillRadial(186, all.h / 2 - 6, 32, palette::kLemon, palette::kGold);
    return drawCaption(canvas, picture, picture.caption, kHeaderCaption, onColour(palette::kNight, kHeaderCaption.h * 0.6), error);
  } else {
    error = "unknown shooting picture \"" + what + "\"";
    return false;
  }
  return true;
}

}  // namespace art
