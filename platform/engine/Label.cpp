/*
 * Lays text out when it changes and draws it glyph by glyph through the renderer. Setters that
 * affect measurement lead to updateLayout, which rebuilds layout_, sets the content size and drops
 * the letter sprites; effect setters only raise styleVersion_. Drawing has two modes: without
 * letter sprites, draw issues the whole text as one picture that the renderer can reuse, and once
 * getLetter has made sprites, each draws its own character through drawLetter. text_ and
 * codePoints_ change together, and letter indices count code points.
 */
#include "engine/Label.h"

#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

// Treats 255 as one: 255 leaves the other value as it is, and 128 with 128 gives 16384 / 255 = 64.
// The product is computed as int, so it does not overflow.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// A character of a label: positioned at its cell, drawn by the label in its own colour.
class LabelLetter : public Sprite {
 public:
  LabelLetter(const Label& label, int index) : label_(label), index_(index) {
    const LaidLetter& letter = label.getLayout().letters[static_cast<size_t>(index)];
    const float lineHeight = label.getLayout().lineHeight;
    setContentSize(Size(letter.advance, lineHeight));
    setPosition(letter.cellTopLeft + Vec2(letter.advance / 2, -lineHeight / 2));
    // Moves the label's cell into the letter's own box, whose top left is (0, lineHeight). A cell
    // at (30, 40) with line height 20 gives the shift (-30, -20), and cell plus shift is (0, 20).
    shift_ = Vec2(-letter.cellTopLeft.x, lineHeight - letter.cellTopLeft.y);
  }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
    label_.drawLetter(renderer, nodeToWorld, index_, shift_, label_.mixedColor(getDisplayedColor(), getDisplayedOpacity()));
  }

 private:
  const Label& label_;
  int index_;
  Vec2 shift_;
};

}  // namespace

Label::Label() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // updateLayout dereferences font_, so the label gets a font here, before any text or font is
  // set.
  font_ = FontCache::getInstance().getTrueType(ttfConfig_.fontFilePath, ttfConfig_.fontSize);
}

Label* Label::create() { return makeAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  Label* label = create();
  // Options and text are assigned directly, not through their setters, so that setTTFConfig lays
  // out once with all of them in place.
  label->options_.maxWidth = dimensions.width;
  label->options_.boxHeight = dimensions.height;
  label->options_.hAlignment = hAlignment;
  label->options_.vAlignment = vAlignment;
  label->text_ = text;
  label->codePoints_ = utf8ToUtf32(text);
  label->setTTFConfig(TTFConfig{fontFile, fontSize});
  return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
  return createWithTTF(text, config.fontFilePath, config.fontSize, Size(maxLineWidth, 0), hAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
  Label* label = create();
  label->options_.maxWidth = maxLineWidth;
  label->options_.hAlignment = hAlignment;
  label->text_ = text;
  label->codePoints_ = utf8ToUtf32(text);
  // On success the font setter has already laid the text out; on failure the constructor's font
  // stays, and the text still needs its layout.
  if (!label->setBMFontFilePath(fntFile)) label->updateLayout();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  codePoints_ = utf8ToUtf32(text);
  updateLayout();
}

void Label::setTTFConfig(const TTFConfig& config) {
  ttfConfig_ = config;
  // drawLetter looks at bitmapFont_ first, so it must be cleared for the TrueType font to show.
  bitmapFont_ = nullptr;
  font_ = FontCache::getInstance().getTrueType(config.fontFilePath, config.fontSize);
  updateLayout();
}

void Label::setSystemFontSize(float size) { setTTFConfig(TTFConfig{ttfConfig_.fontFilePath, size}); }

bool Label::setBMFontFilePath(const std::string& fntFile) {
  auto font = FontCache::getInstance().getBitmapFont(fntFile);
  if (!font) return false;
  bitmapFont_ = font;
  font_ = font;
  updateLayout();
  return true;
}

void Label::setDimensions(float width, float height) {
  options_.maxWidth = width;
  options_.boxHeight = height;
  updateLayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, options_.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  options_.hAlignment = hAlignment;
  options_.vAlignment = vAlignment;
  updateLayout();
}

void Label::setAdditionalKerning(float space) {
  options_.additionalKerning = space;
  updateLayout();
}

void Label::setLineHeight(float height) {
  options_.lineHeight = height;
  updateLayout();
}

void Label::enableOutline(const Color4B& color, int width) {
  outlineColor_ = color;
  // A stored width of zero means no outline, so a request for zero or less becomes 1.
  outlineWidth_ = width > 0 ? width : 1;
  ++styleVersion_;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowBlur_ = blur;
  ++styleVersion_;
}

void Label::disableEffect() {
  outlineWidth_ = 0;
  shadow_ = false;
  ++styleVersion_;
}

void Label::updateLayout() {
  layout_ = layoutText(codePoints_, *font_, options_);
  setContentSize(layout_.contentSize);
  // Letter sprites copy their cell when built, so a new layout makes them stale. getLetter builds
  // new ones on demand; callers must fetch their pointers again.
  removeLetters();
  ++styleVersion_;
}

void Label::removeLetters() {
  for (Sprite* letter : letters_) removeChild(letter);
  letters_.clear();
}

Sprite* Label::getLetter(int index) {
  if (index < 0 || index >= getStringLength()) return nullptr;
  if (letters_.empty()) {
    // All sprites are made at once, because draw stops drawing the text itself as soon as one
    // exists. Newlines and spaces get one too, which keeps sprite and code point indices equal.
    for (int i = 0; i < getStringLength(); ++i) {
      auto* letter = makeAutoreleased<LabelLetter>(*this, i);
      addChild(letter);
      letters_.push_back(letter);
    }
  }
  return letters_[static_cast<size_t>(index)];
}

bool Label::isLetterShown(int index) const {
  if (index < 0 || index >= getStringLength()) return false;
  const Sprite* letter = letters_.empty() ? nullptr : letters_[static_cast<size_t>(index)];
  return !letter || (letter->isVisible() && letter->getDisplayedOpacity() > 0);
}

Color4B Label::mixedColor(const Color3B& displayed, uint8_t opacity) const {
  return Color4B{mul(textColor_.r, displayed.r), mul(textColor_.g, displayed.g), mul(textColor_.b, displayed.b),
                 mul(textColor_.a, opacity)};
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!letters_.empty()) return;
  const Color4B color = mixedColor(getDisplayedColor(), getDisplayedOpacity());
  // The colour is part of the picture's key, so setTextColor and fades need no new style version.
  // Version 3 in opaque white gives 0x00000003FFFFFFFF.
  const uint64_t packedColor = uint64_t{color.r} << 24 | uint64_t{color.g} << 16 | uint64_t{color.b} << 8 | color.a;
  if (renderer.beginPicture({pictureLife_, uint64_t{styleVersion_} << 32 | packedColor}, nodeToWorld)) {
    for (int i = 0; i < getStringLength(); ++i) {
      drawLetter(renderer, nodeToWorld, i, Vec2(), color);
    }
  }
  renderer.endPicture();
}

void Label::drawShadow(Renderer& renderer, const AffineTransform& toWorld, const TrueTypeFace& face, char32_t c,
                       Vec2 cell, uint8_t alpha) const {
  const Vec2 at = cell + Vec2(shadowOffset_.width, shadowOffset_.height);
  const Color4B shadow{shadowColor_.r, shadowColor_.g, shadowColor_.b, mul(shadowColor_.a, alpha)};
  // The shadow gets the outline's width as well, so that it matches the outlined shape.
  renderer.drawGlyph(toWorld, face, c, at, shadow, static_cast<float>(outlineWidth_), static_cast<float>(shadowBlur_));
}

void Label::drawLetter(Renderer& renderer, const AffineTransform& toWorld, int index, Vec2 shift, Color4B color) const {
  const LaidLetter& letter = layout_.letters[static_cast<size_t>(index)];
  if (letter.c == U'\n' || letter.c == U' ' || color.a == 0) return;
  const Vec2 cell = letter.cellTopLeft + shift;
  if (bitmapFont_) {
    const BitmapFont::Glyph* glyph = bitmapFont_->findGlyph(letter.c);
    if (!glyph || !bitmapFont_->getPage()) return;
    // y points up and the rectangle starts at its lower left: cell (10, 50), offsets 2 and 4 and a
    // 12 by 16 glyph give the corner (12, 30).
    const Rect dest(cell.x + glyph->xOffset, cell.y - glyph->yOffset - glyph->rect.size.height, glyph->rect.size.width,
                    glyph->rect.size.height);
    renderer.drawTexture(toWorld, *bitmapFont_->getPage(), glyph->rect, dest, color, false, false);
    return;
  }
  const auto* face = dynamic_cast<const TrueTypeFace*>(font_.get());
  if (!face) return;
  // Shadow, outline and face go in this order because each is drawn over the one before. The first
  // two are scaled by the text's alpha, so the whole letter fades together.
  if (shadow_) drawShadow(renderer, toWorld, *face, letter.c, cell, color.a);
  if (outlineWidth_ > 0) {
    const Color4B outline{outlineColor_.r, outlineColor_.g, outlineColor_.b, mul(outlineColor_.a, color.a)};
    renderer.drawGlyph(toWorld, *face, letter.c, cell, outline, static_cast<float>(outlineWidth_), 0);
  }
  renderer.drawGlyph(toWorld, *face, letter.c, cell, color, 0, 0);
}

}  // namespace engine
