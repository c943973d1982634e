// Texture2D: a picture the renderer can draw. It knows its name and pixel size; the backend
// keeps the pixels, keyed by the texture and dropped once the texture's life token expires.
// A picture that cannot be found or read becomes a placeholder of kMissingImageSize that
// the backend draws as a marked box with the file name. A pixel texture holds its RGBA
// pixels itself (a movie's frames): the backend shows them anew whenever they change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D : public Ref {
 public:
  enum class Kind { Image, Missing, RenderTarget, Pixels };
  static constexpr Size kMissingImageSize{100, 100};

  // name as the caller gave it; resolved through the search paths.
  static Texture2D* createWithImageFile(const std::string& name);
  static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh);
  // Black until setPixels; opaque ones are drawn without blending.
  static Texture2D* createWithPixels(int pixelsWide, int pixelsHigh, bool opaque);

  Kind getKind() const { return kind_; }
  bool isMissing() const { return kind_ == Kind::Missing; }
  const std::string& getName() const { return name_; }
  // The file the backend loads; empty when missing.
  const std::string& getPath() const { return path_; }
  const Size& getContentSize() const { return size_; }
  int getPixelsWide() const { return static_cast<int>(size_.width); }
  int getPixelsHigh() const { return static_cast<int>(size_.height); }
  std::weak_ptr<const void> getLifeToken() const { return lifeToken_; }

  // Pixel textures: rows of RGBA bytes, top row first, exactly wide x high; others are ignored.
  void setPixels(std::vector<uint8_t> rgba);
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // Counts the changes of the pixels.
  uint64_t getPixelsVersion() const { return pixelsVersion_; }
  bool isOpaque() const { return opaque_; }

 public:
  Texture2D(Kind kind, std::string name, std::string path, Size size);

 private:
  Kind kind_;
  std::string name_;
  std::string path_;
  Size size_;
  std::shared_ptr<const void> lifeToken_;
  std::vector<uint8_t> pixels_;
  uint64_t pixelsVersion_ = 0;
  bool opaque_ = false;
};

// Textures by file name, shared by every sprite. Registered with the director's purge.
class TextureCache {
 public:
  static TextureCache& getInstance();
  // The cached texture or a new one (a placeholder when the file is missing).
  Texture2D* addImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;
  void removeTextureForKey(const std::string& name);
  // Drops textures that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const;

 private:
  TextureCache();
  struct Entry {
    std::string name;
    RefPtr<Texture2D> texture;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
