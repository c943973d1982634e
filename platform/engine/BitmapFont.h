// A bitmap font in the text ".fnt" format: one page picture, a rectangle and offsets per
// character, kerning pairs.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Font.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class BitmapFont : public FontFace {
 public:
  struct Glyph {
    Rect rect;  // in the page, pixels, y down
    float xOffset = 0;
    float yOffset = 0;  // from the line top down to the glyph's top
    float xAdvance = 0;
  };

  // name is resolved through the search paths; nullopt when missing or malformed.
  static std::shared_ptr<BitmapFont> load(const std::string& name);
  // Reads the text form; the page picture is looked up beside fntPath.
  static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& fntPath);

  float getLineHeight() const override { return lineHeight_; }
  float getAscent() const override { return base_; }
  float getAdvance(char32_t c) const override;
  float getKerning(char32_t left, char32_t right) const override;
  bool hasGlyph(char32_t c) const override { return glyphs_.count(c) > 0; }
  const Glyph* findGlyph(char32_t c) const;
  Texture2D* getPage() const { return page_.get(); }

 private:
  float lineHeight_ = 0;
  float base_ = 0;
  std::map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, float> kerning_;
  RefPtr<Texture2D> page_;
};

}  // namespace engine
