// Looks of the interface: buttons by role, popup frames, panels, word art, badges, meters.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "art/Figure.h"
#include "art/LookKit.h"

namespace art {

namespace {

// The popup heading sits 62 px below the frame's top edge on a band this deep.
constexpr double kPopupBandDepth = 84;
constexpr double kPopupBodyMargin = 54;
constexpr double kRowLabelHeight = 40;
constexpr std::string_view kFootSuffix = "-foot";
constexpr double kFootHeight = 24;
constexpr double kRowLabelMargin = 16;
constexpr const char* kRowLabelsVariant = "labels";
constexpr const char* kLitVariant = "lit";
// The night blue of "dark", opaque: a popup's body that hides the screen under it.
constexpr const char* kNightVariant = "night";
// "ring-COLOUR": only a rim, clear inside, for a cursor laid over what it marks.
constexpr std::string_view kRingVariant = "ring";
constexpr double kRingWidth = 4;
// A low ring (a row's bar) keeps its rim off the row's letters.
constexpr double kRingShare = 0.08;
// "list": a drop-down's sheet, its rows running to its edges, so its rim is thin.
constexpr const char* kListVariant = "list";
constexpr double kListRadius = 8;
constexpr double kListRim = 2;
// "board": a screen-wide sheet whose rows of tiles run nearly to its edges, so its rim is thin.
constexpr const char* kBoardVariant = "board";
constexpr const char* kGirlPart = "girl";
constexpr double kBoardRim = 6;
constexpr double kBlankCaptionSize = 18;
constexpr std::string_view kBackdropFolder = "image/bg/";
// A stamp card's slot, just inside the stamp that covers it.
constexpr double kSlotRadius = 50;
constexpr double kSlotTextSize = 17;
// Where the result panel puts its labels on the score card (from its top-left corner).
constexpr double kScorecardBandDepth = 118;
constexpr double kScorecardFirstCount = 36;
constexpr double kScorecardCountStep = 100;
constexpr double kScorecardNamesTop = 126;
constexpr double kScorecardWordsLeft = 200;
constexpr double kScorecardComboTop = 178;
constexpr double kScorecardScoreTop = 296;
constexpr double kScorecardBestTop = 354;
// The song's level is centred at (479, 40) beside the difficulty tag.
constexpr double kScorecardLevelX = 479;
constexpr double kScorecardLevelY = 40;
constexpr double kScorecardLevelRadius = 24;

struct WordTone {
  Rgba top;
  Rgba bottom;
  Rgba outline;
};

WordTone wordTone(const std::string& variant) {
  using namespace palette;
  if (variant == "gold") return {hex(0xfff4b8), hex(0xffb020), hex(0x8a4300)};
  if (variant == "sky") return {hex(0xe6f7ff), hex(0x4fb0e8), hex(0x1d4f8a)};
  if (variant == "mint") return {hex(0xeafff6), hex(0x3fc79a), hex(0x135f4a)};
  if (variant == "lavender") return {hex(0xf4eeff), hex(0xa184ea), hex(0x43307e)};
  if (variant == "grey") return {hex(0xf4f4f6), hex(0x9a98a8), hex(0x3a3848)};
  if (variant == "white") return {kWhite, hex(0xfff0f6), hex(0xe9477f)};
  if (variant == "rainbow") return {hex(0xfff2a8), hex(0xff6fa5), hex(0x5a2a8a)};
  if (variant == "ink") return {kInk, kInk, withAlpha(kWhite, 0)};
  return {hex(0xffe3ef), kRose, hex(0x7a1040)};
}

// "x,y,w,h:text": takes the box off the front of the words, where they are set in that part
// of the picture (from its top left).
bool takePlacedBox(std::string& words, Box& box) {
  std::istringstream place(words);
  char c1 = 0, c2 = 0, c3 = 0, colon = 0;
  Box part;
  if (!(place >> part.x >> c1 >> part.y >> c2 >> part.w >> c3 >> part.h >> colon) || colon != ':') return false;
  box = part;
  // The rest, lines and all.
  const std::streampos rest = place.tellg();
  words = rest < 0 ? std::string() : words.substr(static_cast<size_t>(rest));
  return true;
}

}  // namespace

bool isRowLabels(const std::string& caption) {
  static const std::regex pattern(R"(^[0-9.]+,[0-9.]+[,:])");
  return std::regex_search(caption, pattern);
}

namespace {

// "@x,y:text": a round slot centred there, its text inside, where the screen lays a stamp
// once the slot is won (a stamp card's day and reward).
bool drawSlot(const Canvas& canvas, const Picture& picture, const std::string& entry, std::string& error) {
  std::istringstream place(entry.substr(1));
  double x = 0;
  double y = 0;
  char comma = 0;
  char colon = 0;
  if (!(place >> x >> comma >> y >> colon) || comma != ',' || colon != ':') {
    error = "slot \"" + entry + "\" is not @x,y:text (pictures table line " + std::to_string(picture.row.line) + ")";
    return false;
  }
  // Its lines, not only the first.
  const std::string text(std::istreambuf_iterator<char>(place), {});
  const Box ring{x - kSlotRadius, y - kSlotRadius, 2 * kSlotRadius, 2 * kSlotRadius};
  canvas.ellipse(ring);
  canvas.fillVertical(ring, palette::kPaper, lighter(palette::kPink, 0.6));
  canvas.ellipse(ring.inset(2));
  canvas.stroke(palette::kPink, 3);
  TextStyle style;
  style.size = kSlotTextSize;
  style.minSize = 10;
  style.fill = palette::kInk;
  style.bold = true;
  return drawCaption(canvas, picture, text, ring.inset(kSlotRadius * 0.3), style, error);
}

}  // namespace

bool drawRowLabels(const Canvas& canvas, const Picture& picture, const std::string& labels, TextStyle style,
                   std::string& error) {
  style.align = Align::Left;
  const double normalSize = style.size;
  std::istringstream entries(labels);
  std::string entry;
  while (std::getline(entries, entry, '|')) {
    if (entry.rfind('@', 0) == 0) {
      if (!drawSlot(canvas, picture, entry, error)) return false;
      continue;
    }
    std::istringstream place(entry);
    double x = 0;
    double y = 0;
    char comma = 0;
    char next = 0;
    double size = normalSize;
    const bool placed = place >> x >> comma >> y >> next && comma == ',' && (next == ':' || (next == ',' && place >> size >> next && next == ':'));
    if (!placed) {
      error = "row label \"" + entry + "\" is not x,y:text (pictures table line " + std::to_string(picture.row.line) + ")";
      return false;
    }
    std::string text;
    std::getline(place, text);
    // "*text": white on the colour it stands on (a band or ribbon), not in ink.
    TextStyle drawn = text.rfind('*', 0) == 0 ? onColour(palette::kRose, size) : style;
    if (text.rfind('*', 0) == 0) text.erase(0, 1);
    drawn.align = Align::Left;
    drawn.size = size;
    drawn.minSize = std::min(style.minSize, size);
    const double height = std::min(kRowLabelHeight, size * 1.6);
    const Box row{x, y - height / 2, canvas.bounds().w - x - kRowLabelMargin, height};
    if (!drawCaption(canvas, picture, text, row, drawn, error)) return false;
  }
  return true;
}

namespace {

// A rose ribbon for the white words a screen or the picture writes on it.
void ribbon(const Canvas& canvas, const Box& placed) {
  cairo_rectangle(canvas.cr(), placed.x, placed.y, placed.w, placed.h);
  canvas.fillVertical(placed, darker(palette::kRose, 0.35), darker(palette::kRose, 0.45));
}

// "girlN@x,y,w,h": girl N standing in the box, where a sheet greets the player.
void standingGirl(const Canvas& canvas, const std::string& kind, const Box& placed) {
  const std::string number = kind.substr(std::string_view(kGirlPart).size());
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  drawGirl(canvas, placed, girlColour(std::stoi(number)), Framing::Full);
}

// Paper laid over a rim, where a screen writes its words further out than the rim lets them
// read (a footer below, a heading above).
void paperOverRim(const Canvas& canvas, const Box& paper) {
  canvas.roundedRect(paper, paper.h * 0.3);
  canvas.fill(palette::kPaper);
  canvas.roundedRect(paper.inset(1), paper.h * 0.3 - 1);
  canvas.stroke(palette::kPink, 2);
}

// A round mark (a badge's disc) in the box with its symbol or words on its face.
bool roundMark(const Canvas& canvas, const Picture& picture, const Box& all, const Rgba& base, const std::string& text,
               bool ornament, std::string& error) {
  const double side = std::min(all.w, all.h);
  // Round when square, a pill when wide.
  const bool pill = all.w > all.h * 1.3;
  const Box disc = pill ? all.inset(side * 0.06, side * 0.06)
                        : Box{all.x + (all.w - side) / 2 + side * 0.06, all.y + (all.h - side) / 2 + side * 0.04, side * 0.88,
                              side * 0.88};
  if (side >= 24) canvas.softShadow(disc, disc.h / 2, side * 0.06, 0, side * 0.03, withAlpha(palette::kShadow, 0.35));
  canvas.roundedRect(disc, disc.h / 2);
  canvas.fill(palette::kWhite);
  const Box face = disc.inset(std::max(1.5, side * 0.07));
  canvas.roundedRect(face, face.h / 2);
  canvas.fillRadial(face.centreX() - face.w * 0.2, face.centreY() - face.h * 0.25, std::max(face.w, face.h),
                    lighter(base, 0.45), darker(base, 0.1));
  const Box room = pill ? face.inset(face.h * 0.3, face.h * 0.08) : face.inset(face.w * 0.12);
  TextStyle style = onColour(base, face.h * 0.55);
  // A small badge's symbol may be small too.
  style.minSize = std::min(style.minSize, face.h * 0.4);
  // A mark's symbol is a pictogram (the download arrow), not words to read.
  style.ornament = ornament;
  return drawCaption(canvas, picture, text, room, style, error);
}

// The empty hearts of an affection meter that a screen lays over the panel, side by side
// along the box, each as wide as the box is high and 2 px more.
bool heartSockets(const Canvas& canvas, const Picture& picture, const Box& row, std::string& error) {
  const double step = row.h + 2;
  for (double x = row.x; x + step <= row.right() + 0.5; x += step) {
    if (!roundMark(canvas, picture, {x, row.y, step, row.h}, tone("grey", palette::kPink), "♥", true, error)) return false;
  }
  return true;
}

// The parts a panel's variant lays on it: "KIND@x,y,w,h", several joined by "+".
std::vector<std::pair<std::string, Box>> placedParts(const std::string& variant) {
  std::vector<std::pair<std::string, Box>> parts;
  std::istringstream all(variant);
  for (std::string part; std::getline(all, part, '+');) {
    std::string kind;
    Box box;
    if (placedVariant(part, kind, box)) parts.emplace_back(kind, box);
  }
  return parts;
}

// An item of the sub-item table with no name in particular: a gift's tile.
Subject anItem() {
  Subject item;
  item.type = 1;
  return item;
}

// An edit frame, not a button: a flat field, a little sunk, with a thin rose border and
// nearly square corners. A dark field is deep enough for the white typed into it to read.
void textField(const Canvas& canvas, const Box& well, bool light) {
  constexpr double kCorner = 4;
  canvas.roundedRect(well, kCorner);
  canvas.fill(light ? palette::kWhite : darker(palette::kNavy, 0.2));
  cairo_save(canvas.cr());
  canvas.roundedRect(well, kCorner);
  cairo_clip(canvas.cr());
  const Box sunk{well.x, well.y, well.w, well.h * 0.2};
  cairo_rectangle(canvas.cr(), sunk.x, sunk.y, sunk.w, sunk.h);
  canvas.fillVertical(sunk, withAlpha(palette::kShadow, 0.35), withAlpha(palette::kShadow, 0));
  cairo_restore(canvas.cr());
  canvas.roundedRect(well.inset(1), kCorner - 1);
  canvas.stroke(palette::kRose, 2);
}

}  // namespace

bool paintButton(const Canvas& canvas, const Picture& picture, std::string& error) {
  // "TONE-foot": a paper strip along the foot, where the screen writes a count under the caption.
  // "TONE@x,y,w,h": the button in that part of the picture, the rest clear, where the screen
  // writes under the place it centres the button on.
  std::string variant = picture.row.variant;
  Box all = canvas.bounds();
  std::string placedTone;
  if (placedVariant(variant, placedTone, all)) variant = placedTone;
  const bool footed = variant.size() > kFootSuffix.size() && variant.ends_with(kFootSuffix);
  const double foot = footed ? kFootHeight : 0;
  if (footed) {
    const Box strip{all.x + all.w * 0.3, all.y + all.h - foot, all.w * 0.68, foot};
    canvas.roundedRect(strip, foot / 2);
    canvas.fill(palette::kPaper);
    canvas.roundedRect(strip.inset(1), foot / 2 - 1);
    canvas.stroke(palette::kSky, 1.5);
  }
  const double margin = std::max(2.0, (all.h - foot) * 0.07);
  const Box body{all.x + margin, all.y + margin * 0.5, all.w - 2 * margin, all.h - foot - 2.2 * margin};
  const bool round = std::abs(all.w - all.h) < all.h * 0.15;
  const double radius = round ? body.h / 2 : body.h * 0.34;
  const Rgba base = tone(footed ? variant.substr(0, variant.size() - kFootSuffix.size()) : variant, palette::kNeutral);
  canvas.softShadow(body, radius, margin * 1.4, 0, margin * 0.7, withAlpha(palette::kShadow, 0.4));
  canvas.glossyBody(body, radius, base);
  TextStyle style = onColour(base, body.h * 0.46);
  if (picture.row.variant == "off") {
    style.fill = palette::kInk;
    style.outline = palette::kWhite;
  }
  const double side = round ? body.h * 0.18 : std::min(body.h * 0.32, body.w * 0.08);
  // "[x,y,w,h:]CAPTION|x,y,size:words|...": the caption in that part of the picture, and small
  // words in ink on the body where the screen writes the figures they name.
  const size_t bar = picture.caption.find('|');
  std::string caption = picture.caption.substr(0, bar);
  Box box = body.inset(side, body.h * 0.12);
  takePlacedBox(caption, box);
  if (!drawCaption(canvas, picture, caption, box, style, error)) return false;
  if (bar == std::string::npos) return true;
  TextStyle small;
  small.fill = palette::kInk;
  small.bold = true;
  return drawRowLabels(canvas, picture, picture.caption.substr(bar + 1), small, error);
}

bool paintPopup(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const double margin = std::clamp(std::min(all.w, all.h) * 0.035, 4.0, 14.0);
  const Box panel{margin, margin * 0.6, all.w - 2 * margin, all.h - 2.2 * margin};
  const double radius = std::min(28.0, panel.h * 0.12);
  // "plain" (alone or first of its parts): no title band, the caption its body.
  const std::string& v = picture.row.variant;
  const bool banded = v.substr(0, v.find('+')) != "plain";
  canvas.softShadow(panel, radius, margin * 1.6, 0, margin * 0.7, palette::kShadow);
  canvas.roundedRect(panel, radius);
  canvas.fillVertical(panel, palette::kPink, palette::kRose);
  const Box paper = panel.inset(5);
  canvas.roundedRect(paper, radius - 5);
  canvas.fillVertical(paper, palette::kPaper, palette::kPaperShade);
  double bandBottom = std::min(kPopupBandDepth, paper.h * 0.4);
  // "band@x,y,w,h": a shallower band ending at that box's foot, where a screen writes just under it.
  for (const auto& [kind, placed] : placedParts(v)) {
    if (kind == "band") bandBottom = placed.bottom();
  }
  if (banded) {
    cairo_save(canvas.cr());
    canvas.roundedRect(paper, radius - 5);
    cairo_clip(canvas.cr());
    const Box band{paper.x, paper.y, paper.w, bandBottom - paper.y};
    cairo_rectangle(canvas.cr(), band.x, band.y, band.w, band.h);
    // Deep enough that a screen's white heading reads on it without an outline.
    canvas.fillVertical(band, palette::kRose, darker(palette::kRose, 0.25));
    cairo_rectangle(canvas.cr(), band.x, band.bottom() - 3, band.w, 3);
    canvas.fill(withAlpha(palette::kWhite, 0.8));
    cairo_restore(canvas.cr());
    sparkle(canvas, paper.x + 26, paper.y + band.h / 2, 10, withAlpha(palette::kWhite, 0.85));
    sparkle(canvas, paper.right() - 26, paper.y + band.h / 2, 10, withAlpha(palette::kWhite, 0.85));
  }
  const size_t bar = picture.caption.find('|');
  const std::string heading = bar == std::string::npos ? (banded ? picture.caption : "") : picture.caption.substr(0, bar);
  const std::string body = bar == std::string::npos ? (banded ? "" : picture.caption) : picture.caption.substr(bar + 1);
  if (!heading.empty()) {
    TextStyle style = onColour(palette::kRose, 28);
    if (!drawCaption(canvas, picture, heading, {paper.x + 40, paper.y + 4, paper.w - 80, bandBottom - paper.y - 8},
                     style, error)) {
      return false;
    }
  }
  // "field@x,y,w,h": the text field a screen types white into; "lightfield@x,y,w,h" one it
  // types ink into. The body sits above it.
  // "ribbon@x,y,w,h": a rose ribbon under the band for the white message a screen writes there.
  // "footer@x,y,w,h": paper over the popup's lower rim, where a screen writes its totals.
  // "item@x,y,w,h": an item's tile, where the screen counts what the player holds of it.
  // Several parts are joined by "+".
  std::optional<Box> well;
  for (const auto& [kind, placed] : placedParts(picture.row.variant)) {
    if (kind == "field" || kind == "lightfield") {
      textField(canvas, placed, kind == "lightfield");
      // The body stands above the highest field.
      if (!well || placed.y < well->y) well = placed;
    }
    if (kind == "ribbon") ribbon(canvas, placed);
    if (kind == "footer") paperOverRim(canvas, placed);
    if (kind == "item") itemTile(canvas, placed, anItem());
  }
  if (body.empty()) return true;
  TextStyle style;
  style.size = 24;
  style.minSize = 12;
  style.fill = palette::kInk;
  style.bold = false;
  style.align = Align::Left;
  // A body of "x,y[,size]:text|..." puts captions beside the values the screen writes.
  if (isRowLabels(body)) {
    style.size = 18;
    return drawRowLabels(canvas, picture, body, style, error);
  }
  const double top = banded ? bandBottom + 12 : paper.y + 20;
  const double bottom = well ? well->y - 8 : paper.bottom() - 16;
  return drawCaption(canvas, picture, body, {kPopupBodyMargin, top, all.w - 2 * kPopupBodyMargin, bottom - top}, style, error);
}

// The live result's score card: the song's band on top (disc, title and level sit on it),
// the difficulty in a tag beside the plate the level is written on, then the names over the
// five judgement counts, and the words before the combo, the score and the best score before
// the live. Caption: "DIFFICULTY|NAMES|COMBO|SCORE|BEST".
bool paintScorecard(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const Rgba base = tone(picture.row.variant, palette::kPink);
  const Box panel = all.inset(4);
  canvas.softShadow(panel, 24, 6, 0, 3, palette::kShadow);
  canvas.roundedRect(panel, 24);
  canvas.fillVertical(panel, lighter(base, 0.1), darker(base, 0.15));
  const Box paper = panel.inset(5);
  canvas.roundedRect(paper, 20);
  canvas.fillVertical(paper, palette::kPaper, palette::kPaperShade);
  cairo_save(canvas.cr());
  canvas.roundedRect(paper, 20);
  cairo_clip(canvas.cr());
  const Box band{paper.x, paper.y, paper.w, kScorecardBandDepth};
  cairo_rectangle(canvas.cr(), band.x, band.y, band.w, band.h);
  canvas.fillVertical(band, lighter(base, 0.55), lighter(base, 0.2));
  cairo_restore(canvas.cr());
  std::vector<std::string> parts;
  std::istringstream fields(picture.caption);
  for (std::string part; std::getline(fields, part, '|');) parts.push_back(part);
  parts.resize(5);
  const double plateLeft = kScorecardLevelX - kScorecardLevelRadius;
  const Box tag{plateLeft - 150, paper.y + 8, 140, 34};
  canvas.glossyBody(tag, tag.h / 2, base);
  const double side = 2 * kScorecardLevelRadius;
  canvas.glossyBody({plateLeft, kScorecardLevelY - kScorecardLevelRadius, side, side}, kScorecardLevelRadius,
                    darker(palette::kLavender, 0.3));
  if (!drawCaption(canvas, picture, parts[0], tag.inset(12, 3), onColour(base, 22), error)) return false;
  TextStyle small;
  small.size = 17;
  small.minSize = 10;
  small.fill = darker(base, 0.35);
  std::istringstream names(parts[1]);
  int column = 0;
  for (std::string name; names >> name; ++column) {
    const Box cell{kScorecardFirstCount + kScorecardCountStep * column - 10, kScorecardNamesTop, kScorecardCountStep - 4, 22};
    if (!drawCaption(canvas, picture, name, cell, small, error)) return false;
  }
  small.align = Align::Left;
  small.size = 20;
  if (!drawCaption(canvas, picture, parts[2], {kScorecardWordsLeft, kScorecardComboTop, 200, 26}, small, error) ||
      !drawCaption(canvas, picture, parts[3], {kScorecardWordsLeft, kScorecardScoreTop, 200, 26}, small, error)) {
    return false;
  }
  small.size = 16;
  return drawCaption(canvas, picture, parts[4], {kScorecardWordsLeft, kScorecardBestTop, 160, 22}, small, error);
}

// "sheet@x,y,w,h": the panel drawn in that part of the picture only, the rest clear, where the
// screen's parts on it keep above a lower edge that would run under another screen's words.
Box panelSheet(const Canvas& canvas, const std::string& variant) {
  for (const auto& [kind, placed] : placedParts(variant)) {
    if (kind == "sheet") return placed;
  }
  return canvas.bounds();
}

bool paintPanel(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = panelSheet(canvas, picture.row.variant);
  // A screen's backdrop reaches its edges: no margin, no rounded corners to show black.
  const bool backdrop = picture.relative.rfind(kBackdropFolder, 0) == 0;
  const double margin = backdrop ? 0 : std::clamp(std::min(all.w, all.h) * 0.05, 1.0, 8.0);
  const Box panel = all.inset(margin);
  const double radius = backdrop ? 0 : std::min(18.0, panel.h * 0.3);
  const std::string& v = picture.row.variant;
  // "labels" places captions by row; "labels-cute" does so on a panel of that tone.
  const bool rowLabels = v.rfind(kRowLabelsVariant, 0) == 0;
  const std::string colour = rowLabels ? v.substr(std::min(v.size(), std::string_view(kRowLabelsVariant).size() + 1)) : v;
  if (v.starts_with(kRingVariant)) {
    const double width = std::min(kRingWidth, panel.h * kRingShare);
    canvas.roundedRect(panel.inset(width / 2), radius - width / 2);
    canvas.stroke(tone(v.substr(std::min(v.size(), kRingVariant.size() + 1)), palette::kGold), width);
    return true;
  }
  TextStyle style;
  style.size = std::min(panel.h * 0.5, 26.0);
  if (v == "dark" || v == kNightVariant) {
    const bool opaque = v == kNightVariant;
    canvas.roundedRect(panel, radius);
    canvas.fillVertical(panel, withAlpha(palette::kNavy, opaque ? 1 : 0.82), withAlpha(palette::kNight, opaque ? 1 : 0.9));
    canvas.roundedRect(panel.inset(1.5), radius - 1.5);
    canvas.stroke(withAlpha(palette::kWhite, 0.55), 2);
    style = onColour(palette::kNavy, style.size);
  } else if (v == kListVariant) {
    const Box sheet = all.inset(kListRim / 2);
    canvas.roundedRect(sheet, kListRadius);
    canvas.fill(palette::kPaper);
    canvas.roundedRect(sheet, kListRadius);
    canvas.stroke(palette::kPink, kListRim);
    style.fill = palette::kInk;
  } else if (v.substr(0, v.find('+')) == "glass") {
    canvas.roundedRect(panel, radius);
    canvas.fill(withAlpha(palette::kWhite, 0.78));
    canvas.roundedRect(panel.inset(1), radius - 1);
    canvas.stroke(withAlpha(palette::kPink, 0.9), 2);
    style.fill = palette::kInk;
  } else {
    const Rgba base = tone(colour, palette::kPink);
    canvas.softShadow(panel, radius, margin * 1.5, 0, margin * 0.5, withAlpha(palette::kShadow, 0.3));
    canvas.roundedRect(panel, radius);
    canvas.fillVertical(panel, lighter(base, 0.1), darker(base, 0.1));
    // A board may carry parts too ("board+plate@...").
    const bool board = v.substr(0, v.find('+')) == kBoardVariant;
    const double rim = board ? kBoardRim : std::max(2.0, std::min(panel.w, panel.h) * 0.04);
    canvas.roundedRect(panel.inset(rim), radius - rim);
    if (v == kLitVariant) {
      // Lit: a won panel, its face in its colour and its words white on it.
      canvas.fillVertical(panel.inset(rim), lighter(palette::kPink, 0.3), palette::kRose);
      style = onColour(palette::kRose, style.size);
    } else {
      canvas.fillVertical(panel.inset(rim), palette::kPaper, palette::kPaperShade);
      style.fill = palette::kInk;
    }
  }
  // "plate@x,y,w,h": a dark plate where the screen writes a name in its own colour;
  // "footer@x,y,w,h" and "heading@x,y,w,h": paper over the lower or the upper rim;
  // "paper@x,y,w,h": bare paper over a rim, where a screen's parts reach the edge the rim runs along;
  // "jewel@x,y,w,h": the jewels' symbol before the count a screen writes of them;
  // "hearts@x,y,w,h": the empty hearts under an affection meter;
  // "ribbon@x,y,w,h": a rose band for white words; "girlN@x,y,w,h": girl N standing there;
  // "field@x,y,w,h" and "lightfield@x,y,w,h": an edit frame, as on a popup.
  for (const auto& [kind, placed] : placedParts(v)) {
    if (kind == "plate") {
      canvas.roundedRect(placed, placed.h / 2);
      canvas.fill(palette::kNight);
    }
    if (kind == "footer" || kind == "heading") paperOverRim(canvas, placed);
    if (kind == "paper") {
      cairo_rectangle(canvas.cr(), placed.x, placed.y, placed.w, placed.h);
      canvas.fillVertical(panel, palette::kPaper, palette::kPaperShade);
    }
    if (kind == "jewel") jewel(canvas, placed);
    if (kind == "ribbon") ribbon(canvas, placed);
    if (kind.starts_with(kGirlPart)) standingGirl(canvas, kind, placed);
    if (kind == "field" || kind == "lightfield") textField(canvas, placed, kind == "lightfield");
    if (kind == "hearts" && !heartSockets(canvas, picture, placed, error)) return false;
  }
  style.bold = true;
  if (rowLabels || isRowLabels(picture.caption)) return drawRowLabels(canvas, picture, picture.caption, style, error);
  return drawCaption(canvas, picture, picture.caption, panel.inset(std::min(panel.h * 0.2, 16.0)), style, error);
}

bool paintWords(const Canvas& canvas, const Picture& picture, std::string& error) {
  const Box all = canvas.bounds();
  const WordTone colours = wordTone(picture.row.variant);
  TextStyle style;
  style.size = all.h * 0.72;
  style.minSize = std::min(10.0, style.size);
  style.fill = colours.top;
  style.fillBottom = colours.bottom;
  style.outline = colours.outline;
  style.outlineWidth = std::max(1.5, all.h * 0.06);
  style.shadow = withAlpha(palette::kNight, picture.row.variant == "ink" ? 0 : 0.35);
  style.shadowDrop = std::max(1.0, all.h * 0.04);
  // "x,y,w,h:text" sets the words in that part of the picture (from its top left), where the
  // screen hangs the picture by a point its words must keep clear of.
  Box box = all.inset(all.h * 0.04);
  std::string words = picture.caption;
  if (takePlacedBox(words, box)) {
    style.size = box.h * 0.72;
    style.outlineWidth = std::max(1.5, box.h * 0.06);
    style.shadowDrop = std::max(1.0, box.h * 0.04);
  }
  return drawCaption(canvas, picture, words, box, style, error);
}

// "TONE@x,y,w,h": the mark in that part of the picture, the rest clear, for a mark the screen
// centres on a place whose words it must leave free.
bool paintBadge(const Canvas& canvas, const Picture& picture, std::string& error) {
  std::string colour;
  Box mark;
  if (!placedVariant(picture.row.variant, colour, mark)) {
    colour = picture.row.variant;
    mark = canvas.bounds();
  }
  return roundMark(canvas, picture, mark, tone(colour, palette::kPink), picture.caption, picture.row.look == "mark", error);
}

bool paintMeter(const Canvas& canvas, const Picture& picture, std::string&) {
  const Box all = canvas.bounds();
  const Rgba base = tone(picture.row.variant, palette::kPink);
  const double radius = all.h / 2;
  canvas.roundedRect(all, radius);
  canvas.fillVertical(all, lighter(base, 0.35), darker(base, 0.12));
  const Box gloss{all.x + radius * 0.5, all.y + all.h * 0.12, all.w - radius, all.h * 0.35};
  canvas.roundedRect(gloss, gloss.h / 2);
  canvas.fill(withAlpha(palette::kWhite, 0.45));
  return true;
}

// Nothing, or only "x,y:text" captions where a see-through page carries them: in ink, or
// ("light") in white outlined for a dark frame under the page.
bool paintBlank(const Canvas& canvas, const Picture& picture, std::string& error) {
  if (picture.caption.empty()) return true;
  TextStyle style;
  style.size = kBlankCaptionSize;
  style.fill = palette::kInk;
  if (picture.row.variant == "light") {
    style.fill = palette::kWhite;
    style.outline = palette::kNight;
    style.outlineWidth = 2;
  }
  style.bold = true;
  return drawRowLabels(canvas, picture, picture.caption, style, error);
}

}  // namespace art
