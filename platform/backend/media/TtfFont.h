// TrueType faces on SDL_ttf: metrics for the engine's text layout and, for the SDL
// renderer, the font handles (plain and outlined) to render glyphs with. Needs no display.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "engine/Font.h"

namespace engine::media {

// SDL_ttf stays initialised while a provider or any face lives, so faces that outlast
// the provider (labels freed at exit) still close cleanly.
class TtfLibrary {
 public:
  static std::shared_ptr<TtfLibrary> acquire();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;

 public:
  TtfLibrary();
};

class TtfFace : public TrueTypeFace, public std::enable_shared_from_this<TtfFace> {
 public:
  // nullptr when the file is not a font.
  static std::shared_ptr<TtfFace> open(const std::string& path, float size);
  ~TtfFace() override;

  float getLineHeight() const override;
  float getAscent() const override;
  float getAdvance(char32_t c) const override;
  float getKerning(char32_t left, char32_t right) const override;
  bool hasGlyph(char32_t c) const override;

  // The face drawn thickened by outline pixels (0: the plain face).
  TTF_Font* handle(int outline) const;

 public:
  TtfFace(std::string path, float size, TTF_Font* font);

 private:
  std::shared_ptr<TtfLibrary> library_ = TtfLibrary::acquire();
  TTF_Font* font_;
  mutable std::map<int, TTF_Font*> outlined_;
};

class TtfFontProvider : public FontProvider {
 public:
  std::shared_ptr<TrueTypeFace> openFont(const std::string& fullPath, float size) override;

 private:
  std::shared_ptr<TtfLibrary> library_ = TtfLibrary::acquire();
};

// Makes the engine's font cache use SDL_ttf.
void installTtfFonts();

}  // namespace engine::media
