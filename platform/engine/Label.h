// Label: text in a TrueType font (with a fallback font when the file is missing) or a
// bitmap font (.fnt). The content size is the measured text, or the box when dimensions
// are set. Layout happens when a property changes, never per frame. getLetter gives a
// sprite per character whose visibility, colour and opacity drive how that character draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Font.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

namespace engine {

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;
};

class Label : public Node {
 public:
  static Label* create();
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
  // A font name or file; the fallback font when the machine lacks it.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Code points, newlines included.
  int getStringLength() const { return static_cast<int>(codePoints_.size()); }
  int getStringNumLines() const { return layout_.lineCount; }

  void setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return ttfConfig_; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return ttfConfig_.fontSize; }
  // False (the label keeps its font) when the .fnt is missing or malformed.
  bool setBMFontFilePath(const std::string& fntFile);
  bool isBitmapFont() const { return bitmapFont_ != nullptr; }

  // 0 for either side means: follow the text.
  void setDimensions(float width, float height);
  Size getDimensions() const { return Size(options_.maxWidth, options_.boxHeight); }
  void setWidth(float width) { setDimensions(width, options_.boxHeight); }
  void setHeight(float height) { setDimensions(options_.maxWidth, height); }
  void setMaxLineWidth(float width) { setWidth(width); }
  void setAlignment(TextHAlignment hAlignment);
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, options_.vAlignment); }
  void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(options_.hAlignment, vAlignment); }
  TextHAlignment getHorizontalAlignment() const { return options_.hAlignment; }
  TextVAlignment getVerticalAlignment() const { return options_.vAlignment; }
  void setAdditionalKerning(float space);
  float getAdditionalKerning() const { return options_.additionalKerning; }
  void setLineHeight(float height);
  float getLineHeight() const { return layout_.lineHeight; }

  // The text's own colour, multiplied by the node's colour and opacity.
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  void enableOutline(const Color4B& color, int width = 1);
  void enableShadow(const Color4B& color = Color4B{0, 0, 0, 255}, const Size& offset = Size(2, -2), int blur = 0);
  void disableEffect();
  bool isOutlineEnabled() const { return outlineWidth_ > 0; }
  bool isShadowEnabled() const { return shadow_; }
  int getOutlineSize() const { return outlineWidth_; }
  const Color4B& getEffectColor() const { return outlineColor_; }
  const Color4B& getShadowColor() const { return shadowColor_; }
  const Size& getShadowOffset() const { return shadowOffset_; }
  int getShadowBlurRadius() const { return shadowBlur_; }

  // The sprite of character i (0 .. getStringLength() - 1), made on first use; nullptr out
  // of range. Rebuilt when the text or layout changes.
  Sprite* getLetter(int index);
  // Whether character i is drawn: always, until letter sprites are made; then as its sprite is.
  bool isLetterShown(int index) const;
  const TextLayout& getLayout() const { return layout_; }
  const FontFace* getFont() const { return font_.get(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  // Draws character i with its cell moved by shift, in the given colour (the text colour
  // already applied).
  void drawLetter(Renderer& renderer, const AffineTransform& toWorld, int index, Vec2 shift, Color4B color) const;
  Color4B mixedColor(const Color3B& displayed, uint8_t opacity) const;

 public:
  Label();

 private:
  void updateLayout();
  void removeLetters();
  void drawShadow(Renderer& renderer, const AffineTransform& toWorld, const TrueTypeFace& face, char32_t c, Vec2 cell,
                  uint8_t alpha) const;

  std::string text_;
  std::u32string codePoints_;
  TTFConfig ttfConfig_;
  std::shared_ptr<FontFace> font_;
  std::shared_ptr<BitmapFont> bitmapFont_;
  TextLayoutOptions options_;
  TextLayout layout_;
  Color4B textColor_{255, 255, 255, 255};
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Size shadowOffset_;
  int shadowBlur_ = 0;
  std::vector<Sprite*> letters_;
  // The text's picture, kept by a renderer while this lives and styleVersion_ and the
  // drawn colour stay the same.
  std::shared_ptr<const void> pictureLife_ = std::make_shared<char>();
  uint32_t styleVersion_ = 0;
};

}  // namespace engine
