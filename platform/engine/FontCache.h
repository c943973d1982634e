// Fonts by file name and size, shared by every label; registered with the director's purge.
// A TrueType file that cannot be found falls back to the fallback font, so text in a font
// this machine lacks still shows.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Font.h"

namespace engine {

class FontCache {
 public:
  static constexpr const char* kDefaultFallbackFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

  static FontCache& getInstance();
  // The backend's font opener; nullptr returns to estimated metrics.
  void setProvider(std::shared_ptr<FontProvider> provider);
  bool hasProvider() const { return provider_ != nullptr; }
  void setFallbackFontPath(const std::string& path) { fallbackPath_ = path; }

  // Never null: the named face, the fallback font, or estimated metrics.
  std::shared_ptr<FontFace> getTrueType(const std::string& name, float size);
  // nullptr when the .fnt is missing or malformed.
  std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);
  void purge();

 private:
  FontCache();
  std::string resolve(const std::string& name) const;

  std::shared_ptr<FontProvider> provider_;
  std::string fallbackPath_ = kDefaultFallbackFont;
  std::map<std::pair<std::string, float>, std::shared_ptr<FontFace>> trueType_;
  std::map<std::string, std::shared_ptr<BitmapFont>> bitmap_;
};

}  // namespace engine
