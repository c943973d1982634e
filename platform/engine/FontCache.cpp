/*
 * Answers font requests from two maps and fills them on a miss. A TrueType request ends with the
 * provider's face for the resolved file, its fallback face or estimated metrics, and a bitmap
 * request with whatever BitmapFont::load gives. Failures are remembered like successes, so nothing
 * is tried again until purge or, for TrueType, a new provider.
 */
#include "engine/FontCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Rough metrics for when no font can be opened: half-width Latin, full-width others.
class EstimatedFace : public FontFace {
 public:
  explicit EstimatedFace(float size) : size_(size) {}
  float getLineHeight() const override { return size_ * 1.25f; }
  float getAscent() const override { return size_; }
  // At size 20 an "A" advances 10 and a kana such as U+3042 advances 20.
  float getAdvance(char32_t c) const override { return c < 0x2000 ? size_ * 0.5f : size_; }
  float getKerning(char32_t, char32_t) const override { return 0; }
  bool hasGlyph(char32_t) const override { return true; }

 private:
  float size_;
};

}  // namespace

FontCache& FontCache::getInstance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() {
  Director::getInstance()->addPurgeHook([this] { purge(); });
}

void FontCache::setProvider(std::shared_ptr<FontProvider> provider) {
  provider_ = std::move(provider);
  // These faces came from the previous provider or were estimated without one; bitmap fonts do not
  // depend on it and stay.
  trueType_.clear();
}

std::string FontCache::resolve(const std::string& name) const {
  const FileUtils& files = FileUtils::getInstance();
  std::string path = files.fullPathForFilename(name);
  // Only a bare name gets the second look in font/; one with a slash must match as given.
  if (path.empty() && name.find('/') == std::string::npos) {
    path = files.fullPathForFilename("font/" + name);
  }
  return path;
}

std::shared_ptr<FontFace> FontCache::getTrueType(const std::string& name, float size) {
  const auto key = std::make_pair(name, size);
  if (const auto found = trueType_.find(key); found != trueType_.end()) {
    return found->second;
  }
  std::shared_ptr<FontFace> face;
  if (provider_) {
    const std::string path = name.empty() ? std::string() : resolve(name);
    if (!path.empty()) face = provider_->openFont(path, size);
    if (!face) {
      // No name means the default font, which is the fallback itself.
      if (!name.empty()) log("font %s is not in the pack; its text is set in %s", name.c_str(), fallbackPath_.c_str());
      face = provider_->openFont(fallbackPath_, size);
    }
  }
  if (!face) face = std::make_shared<EstimatedFace>(size);
  // Stored under the name asked for even when it is a substitute, so the log line above appears
  // once per name and size.
  trueType_[key] = face;
  return face;
}

std::shared_ptr<BitmapFont> FontCache::getBitmapFont(const std::string& name) {
  if (const auto found = bitmap_.find(name); found != bitmap_.end()) {
    return found->second;
  }
  auto font = BitmapFont::load(name);
  if (!font) logWarning("bitmap font missing or malformed: %s", name.c_str());
  // A null result is stored too, which keeps a missing file from being read and warned about at
  // each request.
  bitmap_[name] = font;
  return font;
}

void FontCache::purge() {
  trueType_.clear();
  bitmap_.clear();
}

}  // namespace engine
