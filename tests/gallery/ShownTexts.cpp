/*
 * Walks the scene's nodes and turns labels and pictures with words into ShownText entries, whose
 * boxes are first built in node space and then carried to the world. shownTexts collects them and
 * numbers their layers by counting the dimming nodes met so far. topTexts keeps the last layer and
 * drops padding zeros, comparing labels by their boxes. seenLines clips an entry's runs
 * afterwards, so the stored boxes may reach beyond what is visible.
 */
#include "ShownTexts.h"

#include <algorithm>
#include <cmath>

#include "AuditNodes.h"
#include "PictureWords.h"
#include "engine/NodeQuery.h"
#include "engine/Utf8.h"

namespace {

// Starts from the first box rather than from zero, which would pull the origin into the result. No
// boxes give a default rectangle.
engine::Rect unite(const std::vector<engine::Rect>& boxes) {
  if (boxes.empty()) return {};
  float left = boxes[0].getMinX(), bottom = boxes[0].getMinY(), right = boxes[0].getMaxX(), top = boxes[0].getMaxY();
  for (const engine::Rect& box : boxes) {
    left = std::min(left, box.getMinX());
    bottom = std::min(bottom, box.getMinY());
    right = std::max(right, box.getMaxX());
    top = std::max(top, box.getMaxY());
  }
  return engine::Rect(left, bottom, right - left, top - bottom);
}

// The root of the transform's determinant, which rotation and mirroring leave unchanged. Uneven
// scaling gives the geometric mean: 2 across and 0.5 down count as 1.
double drawnScale(engine::Node* node) {
  const engine::AffineTransform t = node->getNodeToWorldTransform();
  return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

// The cell of a line keeps room above and below its letters; the letters fill about the
// middle of it.
constexpr float kLetterShareOfLine = 0.7f;

// Where the shown letters of the label lie: a box for each run of them on a line, between
// spaces and hidden letters.
std::vector<engine::Rect> letterRuns(engine::Label* label) {
  const engine::TextLayout& layout = label->getLayout();
  // Trimmed from both the top and the bottom of the cell: a line height of 40 gives an inset of 6
  // and a box 28 high.
  const float inset = layout.lineHeight * (1 - kLetterShareOfLine) / 2;
  const engine::AffineTransform toWorld = label->getNodeToWorldTransform();
  std::vector<engine::Rect> runs;
  bool open = false;
  int line = -1;
  for (size_t i = 0; i < layout.letters.size(); ++i) {
    const engine::LaidLetter& letter = layout.letters[i];
    if (isBlankLetter(letter.c) || !label->isLetterShown(static_cast<int>(i))) {
      open = false;
      continue;
    }
    const engine::Rect cell = toWorld.applyToRect(engine::Rect(letter.cellTopLeft.x, letter.cellTopLeft.y - layout.lineHeight + inset,
                                                               letter.advance, layout.lineHeight - 2 * inset));
    // The line is compared too, because a new line can begin with no blank or hidden letter before
    // it, and one box would then stretch over both lines.
    if (open && letter.line == line) {
      runs.back() = unite({runs.back(), cell});
    } else {
      runs.push_back(cell);
    }
    open = true;
    line = letter.line;
  }
  return runs;
}

void addLabel(engine::Label* label, int layer, std::vector<ShownText>& texts) {
  ShownText text;
  text.text = label->getString();
  text.lines = letterRuns(label);
  // A label whose letters are all blank or hidden leaves no entry, so recorded texts have at least
  // one run.
  if (text.lines.empty()) return;
  text.box = unite(text.lines);
  text.size = (label->isBitmapFont() ? label->getLineHeight() : label->getSystemFontSize()) * drawnScale(label);
  text.label = label;
  text.layer = layer;
  texts.push_back(std::move(text));
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

// The words on a picture, mapped from its pixels (y down) through the part of it shown.
void addPictureWords(engine::Sprite* sprite, int layer, std::vector<ShownText>& texts) {
  const engine::Texture2D* texture = sprite->getTexture();
  // The mapping below takes the texture rectangle as upright, so sprites with a rotated one are
  // left out.
  if (!texture || texture->getKind() != engine::Texture2D::Kind::Image || sprite->isTextureRectRotated()) return;
  const engine::Rect shown = sprite->getTextureRect();
  const engine::Size size = sprite->getContentSize();
  if (shown.size.width <= 0 || shown.size.height <= 0) return;
  const double sx = size.width / shown.size.width;
  const double sy = size.height / shown.size.height;
  const engine::AffineTransform toWorld = sprite->getNodeToWorldTransform();
  for (const art::Words& words : PictureWords::pack().of(relativeOf(*texture))) {
    ShownText text;
    for (const art::Box& run : words.runs) {
      const engine::Rect ink(static_cast<float>(run.x), static_cast<float>(run.y), static_cast<float>(run.w),
                             static_cast<float>(run.h));
      // Ink outside the shown part of the texture is cut away, and a run wholly outside it is
      // dropped.
      const engine::Rect part = intersection(ink, shown);
      if (part.size.width <= 0 || part.size.height <= 0) continue;
      // Moves the run to the shown part's corner, scales it and flips y. With a part at (100, 50)
      // of 200 by 100 drawn at 100 by 50, a run at (120, 60) of 40 by 20 lands at (10, 35) with
      // size 20 by 10.
      const engine::Rect local(static_cast<float>((part.getMinX() - shown.getMinX()) * sx),
                               static_cast<float>(size.height - (part.getMaxY() - shown.getMinY()) * sy),
                               static_cast<float>(part.size.width * sx), static_cast<float>(part.size.height * sy));
      text.lines.push_back(toWorld.applyToRect(local));
    }
    if (text.lines.empty()) continue;
    // The text keeps all its lines even when only some of the runs are in view.
    text.text = joined(words.lines);
    text.box = unite(text.lines);
    text.size = words.size * sy * drawnScale(sprite);
    text.picture = sprite;
    text.layer = layer;
    text.cutsWords = words.cutsWords;
    texts.push_back(std::move(text));
  }
}

}  // namespace

// Runs wholly outside the clip are dropped, so the result can be shorter than the text's lines, or
// empty when nothing of it can be seen.
std::vector<engine::Rect> seenLines(const ShownText& text) {
  const engine::Rect clip = clipOf(text.node());
  std::vector<engine::Rect> seen;
  for (const engine::Rect& line : text.lines) {
    const engine::Rect part = intersection(line, clip);
    if (part.size.width > 0 && part.size.height > 0) seen.push_back(part);
  }
  return seen;
}

bool isBlankLetter(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == 0x3000; }

engine::Node* ShownText::node() const { return label ? static_cast<engine::Node*>(label) : picture; }

namespace {

// The picture a label is laid on: its nearest parent that shows one.
std::string pictureUnder(engine::Node* node) {
  for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
    const auto* sprite = dynamic_cast<engine::Sprite*>(n);
    if (sprite && sprite->getTexture() && sprite->getTexture()->getKind() == engine::Texture2D::Kind::Image) {
      return relativeOf(*sprite->getTexture());
    }
  }
  return "";
}

}  // namespace

std::string ShownText::name() const {
  std::string said = text;
  std::replace(said.begin(), said.end(), '\n', ' ');
  // The texture is used unchecked: addPictureWords, which sets the picture, has already turned
  // away sprites without one.
  if (picture) return "\"" + said + "\" on " + relativeOf(*picture->getTexture());
  const std::string under = pictureUnder(label);
  return "\"" + said + "\"" + (under.empty() ? "" : " in " + under);
}

std::vector<ShownText> shownTexts(engine::Node* scene) {
  std::vector<ShownText> texts;
  int layer = 0;
  for (engine::Node* node : engine::findNodes(scene, [](engine::Node*) { return true; })) {
    // Counted before the node's own texts are added, and before the isShown test, so a text on the
    // dimming node itself belongs to the new layer. topTexts counts with the same dimsScreen test;
    // the two must stay alike for its layer number to match.
    if (dimsScreen(node)) ++layer;
    if (!isShown(node)) continue;
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label && !label->getString().empty() && label->getTextColor().a > 0) addLabel(label, layer, texts);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) addPictureWords(sprite, layer, texts);
  }
  return texts;
}

namespace {

bool onlyOf(const std::string& text, const char* letters) {
  return !text.empty() && text.find_first_not_of(letters) == std::string::npos;
}

// Zeros that pad a count ("0060"): a label of zeros with the count's digits on its line,
// written over its right end or right after it. They recede on purpose; the count is the text.
bool padsACount(const ShownText& zeros, const std::vector<ShownText>& texts) {
  if (!zeros.label || !onlyOf(zeros.text, "0")) return false;
  return std::any_of(texts.begin(), texts.end(), [&](const ShownText& count) {
    return count.label && count.label != zeros.label && onlyOf(count.text, "0123456789,") &&
           std::fabs(count.box.getMinY() - zeros.box.getMinY()) <= kSlack &&
           count.box.getMinX() >= zeros.box.getMinX() && count.box.getMinX() <= zeros.box.getMaxX() + 2 * kSlack &&
           count.box.getMaxX() >= zeros.box.getMaxX() - kSlack;
  });
}

}  // namespace

std::vector<ShownText> topTexts(engine::Node* scene) {
  std::vector<ShownText> texts = shownTexts(scene);
  // The number of dimming nodes equals the layer of whatever comes after the last of them; with
  // none it is 0 and every text stays.
  const auto top = static_cast<int>(engine::findNodes(scene, dimsScreen).size());
  std::erase_if(texts, [&](const ShownText& text) { return text.layer != top; });
  // The padding test searches a copy, because erase_if moves elements of texts while it runs.
  const std::vector<ShownText> all = texts;
  std::erase_if(texts, [&](const ShownText& text) { return padsACount(text, all); });
  return texts;
}
