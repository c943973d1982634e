// Fonts as the engine sees them: metrics for laying text out. A backend installs a
// FontProvider that opens TrueType/OpenType files (SDL_ttf needs no display, so the headless
// backend installs the same one); without a provider a fixed estimate stands in, so text
// still has a size. Bitmap fonts (.fnt) are read by the engine itself (BitmapFont.h).
#pragma once

#include <memory>
#include <string>

namespace engine {

class FontFace {
 public:
  virtual ~FontFace() = default;
  // Distance from one line's top to the next.
  virtual float getLineHeight() const = 0;
  // Line top to baseline.
  virtual float getAscent() const = 0;
  virtual float getAdvance(char32_t c) const = 0;
  // The font's own kerning between two neighbours (negative draws them closer).
  virtual float getKerning(char32_t left, char32_t right) const = 0;
  virtual bool hasGlyph(char32_t c) const = 0;
};

// A TrueType face at one size.
class TrueTypeFace : public FontFace {
 public:
  const std::string& getPath() const { return path_; }
  float getSize() const { return size_; }

 protected:
  TrueTypeFace(std::string path, float size) : path_(std::move(path)), size_(size) {}

 private:
  std::string path_;
  float size_;
};

class FontProvider {
 public:
  virtual ~FontProvider() = default;
  // nullptr when the file cannot be opened as a font.
  virtual std::shared_ptr<TrueTypeFace> openFont(const std::string& fullPath, float size) = 0;
};

}  // namespace engine
