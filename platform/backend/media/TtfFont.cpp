/*
 * Opens fonts through SDL_ttf and answers the text layout's questions about metrics, kerning and
 * glyphs from the open handle. The provider and each face hold a shared reference to the library,
 * which is initialised by the first holder and shut down with the last.
 */
#include "backend/media/TtfFont.h"

#include <cmath>

#include "engine/FontCache.h"
#include "engine/Log.h"

namespace engine::media {
namespace {

// Rounded to whole points and never below 1: 12.5 becomes 13, 0.3 becomes 1.
int pointSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

}  // namespace

TtfLibrary::TtfLibrary() {
  if (TTF_Init() != 0) logError("SDL_ttf init failed: %s", TTF_GetError());
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

std::shared_ptr<TtfLibrary> TtfLibrary::acquire() {
  // A weak pointer, so this static does not itself keep SDL_ttf running; an acquire after the last
  // holder has gone initialises it again.
  static std::weak_ptr<TtfLibrary> current;
  std::shared_ptr<TtfLibrary> library = current.lock();
  if (!library) {
    library = std::make_shared<TtfLibrary>();
    current = library;
  }
  return library;
}

TtfFace::TtfFace(std::string path, float size, TTF_Font* font) : TrueTypeFace(std::move(path), size), font_(font) {}

std::shared_ptr<TtfFace> TtfFace::open(const std::string& path, float size) {
  // Keeps SDL_ttf up while the font opens, before the face exists to hold its own reference.
  const auto library = TtfLibrary::acquire();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize(size));
  if (!font) {
    logWarning("cannot open font %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontKerning(font, 1);
  return std::make_shared<TtfFace>(path, size, font);
}

// The fonts close in this body, before the library_ member is released, so TTF_Quit cannot come
// first.
TtfFace::~TtfFace() {
  for (auto& [outline, font] : outlined_) TTF_CloseFont(font);
  TTF_CloseFont(font_);
}

float TtfFace::getLineHeight() const { return static_cast<float>(TTF_FontHeight(font_)); }

float TtfFace::getAscent() const { return static_cast<float>(TTF_FontAscent(font_)); }

float TtfFace::getAdvance(char32_t c) const {
  int minX, maxX, minY, maxY, advance;
  if (TTF_GlyphMetrics32(font_, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
  return static_cast<float>(advance);
}

float TtfFace::getKerning(char32_t left, char32_t right) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

bool TtfFace::hasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(font_, c) != 0; }

// An outline is a setting of the whole TTF_Font, so each width gets its own handle, opened on
// first use and owned by the face. If that fails the plain font is returned and nothing is stored,
// so the next call tries again.
TTF_Font* TtfFace::handle(int outline) const {
  if (outline <= 0) return font_;
  if (const auto found = outlined_.find(outline); found != outlined_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(getPath().c_str(), pointSize(getSize()));
  if (!font) return font_;
  TTF_SetFontOutline(font, outline);
  TTF_SetFontKerning(font, 1);
  outlined_[outline] = font;
  return font;
}

std::shared_ptr<TrueTypeFace> TtfFontProvider::openFont(const std::string& fullPath, float size) {
  return TtfFace::open(fullPath, size);
}

void installTtfFonts() {
  FontCache& cache = FontCache::getInstance();
  if (!cache.hasProvider()) cache.setProvider(std::make_shared<TtfFontProvider>());
}

}  // namespace engine::media
