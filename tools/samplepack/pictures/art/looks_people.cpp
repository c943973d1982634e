// Looks of the characters: the girl alone, her card with rarity frame, attribute and name,
// the card's shadow, the icon frames, the parts of her animated model and her effect sparkle.
#include <algorithm>
#include <cmath>

#include "art/Figure.h"
#include "art/LookKit.h"

namespace art {

namespace {

// A card's corners, by its width.
constexpr double kCardCornerShare = 0.06;
// The rarity word's top, as a share of the card's picture height.
constexpr double kRarityWordTop = 0.1;
constexpr const char* kCardShadowKind = "card";

constexpr const char* kRarityMarks[] = {"N", "N", "R", "SR", "UR"};
// Attribute marks: cute, cool, fine, all.
constexpr const char* kAttributeMarks[] = {"♥", "♥", "◆", "★", "♪"};

const char* rarityMark(int rare) { return kRarityMarks[std::clamp(rare, 0, 4)]; }
const char* attributeMark(int type) { return kAttributeMarks[type >= 1 && type <= 3 ? type : 4]; }

Framing framingOf(const std::string& variant) {
  if (variant == "head") return Framing::Head;
  if (variant == "full") return Framing::Full;
  return Framing::Bust;
}

// The rarity's frame colour across the box; the rarest cards shine in every colour.
void fillRarity(const Canvas& canvas, const Box& box, int rare) {
  if (rare >= 4) {
    cairo_pattern_t* rainbow = cairo_pattern_create_linear(box.x, box.y, box.right(), box.bottom());
    const Rgba stops[] = {hex(0xff8ccf), hex(0xffd76e), hex(0x7fe3c5), hex(0x7fb2ff), hex(0xc69bff)};
    for (int i = 0; i < 5; ++i) {
      cairo_pattern_add_color_stop_rgb(rainbow, i / 4.0, stops[i].r, stops[i].g, stops[i].b);
    }
    cairo_set_source(canvas.cr(), rainbow);
    cairo_fill(canvas.cr());
    cairo_pattern_destroy(rainbow);
    return;
  }
  const Rgba base = rarityColour(rare);
  canvas.fillVertical(box, lighter(base, 0.45), darker(base, 0.2));
}

bool namePlate(const Canvas& canvas, const Picture& picture, const Box& plate, const Rgba& colour, std::string& error) {
  if (picture.caption.empty()) return true;
  canvas.roundedRect(plate, plate.h / 2);
  canvas.fill(withAlpha(darker(colour, 0.25), 0.88));
  return drawCaption(canvas, picture, picture.caption, plate.inset(plate.h * 0.35, plate.h * 0.12),
                     onColour(darker(colour, 0.2), plate.h * 0.62), error);
}

void attributeBadge(const Canvas& canvas, double cx, double cy, double radius, int type) {
  const Rgba base = attributeColour(type);
  canvas.ellipse({cx - radius, cy - radius, 2 * radius, 2 * radius});
  canvas.fill(palette::kWhite);
  canvas.ellipse({cx - radius * 0.82, cy - radius * 0.82, 1.64 * radius, 1.64 * radius});
  canvas.fillVertical({cx - radius, cy - radius, 2 * radius, 2 * radius}, lighter(base, 0.3), darker(base, 0.1));
  TextStyle mark = onColour(base, radius * 1.1);
  mark.outlineWidth = std::max(1.0, radius * 0.08);
  drawText(canvas, attributeMark(type), {cx - radius, cy - radius, 2 * radius, 2 * radius}, mark);
}

void rarityWord(const Canvas& canvas, const Box& box, int rare, bool evolved) {
  TextStyle style;
  style.size = box.h;
  style.minSize = 6;
  style.fill = palette::kWhite;
  style.fillBottom = lighter(rarityColour(rare), 0.2);
  style.outline = darker(rarityColour(rare), 0.55);
  style.outlineWidth = std::max(1.0, box.h * 0.12);
  style.align = Align::Right;
  drawText(canvas, std::string(rarityMark(rare)) + (evolved ? "+" : ""), box, style);
}

}  // namespace

// The personal story buttons: the girl over a plate on which the screen writes her profile's
// percentage (ending 30 px left of the middle) and her opened over her available stories (right
// of the middle), 60 and 80 px above the lower edge. Caption: "PROFILE|STORIES", the plate's small words.
bool paintGirlTally(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const Rgba colour = girlColour(picture.subject.girl);
  drawGirl(canvas, {all.w * 0.05, all.h * 0.02, all.w * 0.9, all.h * 0.54}, colour, Framing::Bust);
  // The screen writes her numbers in her name colour: the plate is paper or night, whichever
  // that colour reads on.
  const Rgba numbers = picture.subject.nameColour >= 0 ? hex(static_cast<uint32_t>(picture.subject.nameColour)) : palette::kInk;
  const bool dark = contrast(numbers, palette::kNight) > contrast(numbers, palette::kPaper);
  const Box plate{6, all.h - 114, all.w - 12, 108};
  canvas.roundedRect(plate, 14);
  canvas.fill(dark ? palette::kNight : withAlpha(palette::kPaper, 0.94));
  canvas.roundedRect(plate.inset(1), 13);
  canvas.stroke(colour, 2);
  const double middle = all.w / 2;
  cairo_move_to(canvas.cr(), middle + 2, plate.y + 14);
  cairo_line_to(canvas.cr(), middle + 2, plate.bottom() - 10);
  canvas.stroke(withAlpha(colour, 0.5), 1.5);
  cairo_move_to(canvas.cr(), middle + 27, all.h - 68);
  cairo_line_to(canvas.cr(), middle + 67, all.h - 68);
  canvas.stroke(colour, 2);
  const size_t bar = picture.caption.find('|');
  TextStyle small;
  small.size = 12;
  small.minSize = 8;
  small.fill = dark ? lighter(numbers, 0.5) : darker(colour, 0.5);
  TextStyle percent = small;
  percent.size = 16;
  return drawCaption(canvas, picture, picture.caption.substr(0, bar), {plate.x + 4, plate.y + 2, middle - plate.x - 6, 16}, small,
                     error) &&
         drawCaption(canvas, picture, bar == std::string::npos ? "" : picture.caption.substr(bar + 1),
                     {middle + 6, plate.y + 2, plate.right() - middle - 10, 16}, small, error) &&
         drawCaption(canvas, picture, "%", {middle - 30, all.h - 73, 22, 24}, percent, error);
}

bool paintGirl(const Canvas& canvas, const Picture& picture, std::string& error) {
  if (picture.row.variant == "tally") return paintGirlTally(canvas, picture, error);
  const Box all = canvas.bounds();
  const Rgba colour = girlColour(picture.subject.girl);
  const Framing framing = framingOf(picture.row.variant);
  const bool named = !picture.caption.empty() && all.h >= 120;
  const double plateHeight = named ? std::clamp(all.h * 0.07, 18.0, 48.0) : 0;
  if (picture.row.variant == "portrait") {
    canvas.roundedRect(all, all.w * 0.05);
    canvas.fillVertical(all, lighter(colour, 0.6), lighter(colour, 0.15));
    Scatter scatter(picture.relative);
    bokeh(canvas, scatter, all, 14, all.w * 0.12, withAlpha(palette::kWhite, 0.45));
  }
  const Box figure = all.inset(all.w * 0.04, 0);
  drawGirl(canvas, {figure.x, figure.y + all.h * 0.02, figure.w, figure.h - all.h * 0.02 - plateHeight * 0.6},
           colour, framing);
  if (!named) return true;
  const double plateWidth = std::min(all.w * 0.9, plateHeight * 8);
  return namePlate(canvas, picture,
                   {(all.w - plateWidth) / 2, all.h - plateHeight - all.h * 0.01, plateWidth, plateHeight}, colour, error);
}

bool paintCard(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const Subject& card = picture.subject;
  const Rgba attribute = attributeColour(card.type);
  const double radius = all.w * kCardCornerShare;
  canvas.roundedRect(all, radius);
  fillRarity(canvas, all, card.rare);
  const Box art = all.inset(all.w * 0.05);
  canvas.roundedRect(art, radius * 0.6);
  canvas.fillVertical(art, lighter(attribute, 0.65), lighter(attribute, 0.1));
  cairo_save(canvas.cr());
  canvas.roundedRect(art, radius * 0.6);
  cairo_clip(canvas.cr());
  Scatter scatter(picture.relative);
  bokeh(canvas, scatter, art, 12, art.w * 0.18, withAlpha(palette::kWhite, card.number > 1 ? 0.6 : 0.4));
  canvas.ellipse({art.x, art.y + art.h * 0.1, art.w, art.w});
  canvas.fillRadial(art.centreX(), art.y + art.h * 0.1 + art.w / 2, art.w / 2, withAlpha(palette::kWhite, 0.7),
                    withAlpha(palette::kWhite, 0));
  drawGirl(canvas, {art.x, art.y + art.h * 0.08, art.w, art.h * 0.92}, girlColour(card.girl), Framing::Bust);
  cairo_restore(canvas.cr());
  const double badge = all.w * 0.1;
  attributeBadge(canvas, art.x + badge * 1.1, art.y + badge * 1.1, badge, card.type);
  // Below the corner where the screens lay a NEW mark on a card just won.
  rarityWord(canvas, {art.right() - art.w * 0.5, art.y + art.h * kRarityWordTop, art.w * 0.47, all.w * 0.17}, card.rare,
             card.number > 1);
  const double plate = art.h * 0.12;
  return namePlate(canvas, picture, {art.x + art.w * 0.04, art.bottom() - plate - art.h * 0.025, art.w * 0.92, plate},
                   girlColour(card.girl), error);
}

// "card@x,y,w,h": where the screen lays the card on this picture, which is only its shadow.
bool paintCardShadow(const Canvas& canvas, const Picture& picture, std::string& error) {
  std::string kind;
  Box card;
  if (!placedVariant(picture.row.variant, kind, card) || kind != kCardShadowKind) {
    error = "a card shadow needs the card's box, card@x,y,w,h (pictures table line " + std::to_string(picture.row.line) + ")";
    return false;
  }
  liftedShadow(canvas, card, card.w * kCardCornerShare);
  return true;
}

bool paintCardFrame(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  const Subject& frame = picture.subject;
  const double radius = all.w * 0.14;
  const double rim = std::max(3.0, all.w * 0.07);
  if (picture.row.variant == "back") {
    const Rgba base = attributeColour(frame.type);
    canvas.roundedRect(all.inset(rim * 0.5), radius);
    canvas.fillVertical(all, lighter(base, 0.7), lighter(base, 0.25));
    return true;
  }
  // The rim alone: the box with its inside cut out, filled with the rarity's colour.
  cairo_save(canvas.cr());
  canvas.roundedRect(all, radius);
  canvas.roundedRect(all.inset(rim), std::max(0.0, radius - rim * 0.6));
  cairo_set_fill_rule(canvas.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  fillRarity(canvas, all, frame.rare);
  cairo_restore(canvas.cr());
  canvas.roundedRect(all.inset(rim), std::max(0.0, radius - rim * 0.6));
  canvas.stroke(withAlpha(palette::kWhite, 0.8), std::max(1.0, rim * 0.2));
  // The card button lays its rarity stars along the top left, its evolution mark below them,
  // its lock at the top right and its badges along the bottom: the back's colour tells the
  // attribute.
  for (int star = 0; star < std::max(1, frame.rare); ++star) {
    const double size = all.w * 0.065;
    canvas.star(all.w - rim - size * (1.2 + 2.1 * star), all.h - rim - size * 0.9, size, size * 0.45, 5);
    canvas.fill(palette::kLemon);
    canvas.star(all.w - rim - size * (1.2 + 2.1 * star), all.h - rim - size * 0.9, size, size * 0.45, 5);
    canvas.stroke(darker(palette::kGold, 0.4), std::max(1.0, size * 0.15));
  }
  return true;
}

bool paintModelPart(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  const Rgba colour = girlColour(picture.subject.girl);
  switch (picture.subject.number) {
    case 0:
      drawGirl(canvas, all, colour, Framing::Full);
      break;
    case 1:
      canvas.ellipse(all.inset(all.w * 0.05));
      canvas.fillVertical(all, darker(colour, 0.1), darker(colour, 0.3));
      break;
    case 2:
    case 3:
      canvas.ellipse(all.inset(all.w * 0.1, all.h * 0.05));
      canvas.fill(darker(colour, 0.5));
      break;
    case 4:
      canvas.ellipse(all.inset(all.w * 0.2, all.h * 0.2));
      canvas.fill(hex(0xc0556e));
      break;
    case 5:
    case 6:
      canvas.roundedRect(all.inset(all.w * 0.2, 0), all.w * 0.3);
      canvas.fill(palette::kSkin);
      break;
    default:
      break;
  }
  return true;
}

bool paintSparkle(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  const Rgba colour = picture.subject.girl > 0 ? girlColour(picture.subject.girl) : tone(picture.row.variant, palette::kLemon);
  canvas.ellipse(all);
  canvas.fillRadial(all.centreX(), all.centreY(), all.w / 2, withAlpha(lighter(colour, 0.5), 0.8), withAlpha(colour, 0));
  sparkle(canvas, all.centreX(), all.centreY(), all.w * 0.45, withAlpha(palette::kWhite, 0.95));
  Scatter scatter(picture.relative);
  for (int i = 0; i < 6; ++i) {
    const double angle = i * M_PI / 3 + scatter.between(-0.3, 0.3);
    const double r = all.w * scatter.between(0.25, 0.4);
    sparkle(canvas, all.centreX() + r * std::cos(angle), all.centreY() + r * std::sin(angle), all.w * 0.06,
            withAlpha(palette::kWhite, 0.85));
  }
  return true;
}

}  // namespace art
