/*
 * Finds out how large a picture is without decoding it, and keeps one texture per name. Image
 * creation resolves the name, reads the size from the file's header and stores only path and size;
 * any failure on the way ends in a placeholder, not in null. Render targets and pixel textures
 * skip the file. The cache looks a name up first and creates a texture only when it finds none,
 * and its entries hold a reference until they are removed.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageSize.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr size_t kImageHeadBytes = 64 * 1024;

// The size sits in the first bytes of a PNG; a JPEG may carry a large preview before it,
// so the whole file is read only when the head does not tell.
std::optional<Size> imageSizeOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> head(kImageHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (auto size = readImageSize(head)) return size;
  // A head shorter than the buffer was already the whole file, so a second read could tell no
  // more. A 20000-byte file without a readable size ends here, while one of exactly 65536 bytes is
  // read again in full.
  if (head.size() < kImageHeadBytes) return std::nullopt;
  const auto whole = FileUtils::getInstance().getDataFromFile(path);
  return whole ? readImageSize(*whole) : std::nullopt;
}

}  // namespace

// The token has no content that matters; only its lifetime does. The texture holds the sole shared
// pointer, so weak copies from getLifeToken expire with the texture and do not keep it alive.
Texture2D::Texture2D(Kind kind, std::string name, std::string path, Size size)
    : kind_(kind), name_(std::move(name)), path_(std::move(path)), size_(size),
      lifeToken_(std::make_shared<int>(0)) {}

Texture2D* Texture2D::createWithImageFile(const std::string& name) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string path = name.empty() ? std::string() : files.fullPathForFilename(name);
  const auto size = path.empty() ? std::nullopt : imageSizeOf(path);
  if (!size) {
    logWarning("image missing or unreadable: %s", name.c_str());
    return makeAutoreleased<Texture2D>(Kind::Missing, name, std::string(), kMissingImageSize);
  }
  return makeAutoreleased<Texture2D>(Kind::Image, name, path, *size);
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
  // Sizes below one pixel are raised to one: 0 x 720 becomes 1 x 720.
  const Size size(static_cast<float>(std::max(pixelsWide, 1)), static_cast<float>(std::max(pixelsHigh, 1)));
  return makeAutoreleased<Texture2D>(Kind::RenderTarget, std::string(), std::string(), size);
}

Texture2D* Texture2D::createWithPixels(int pixelsWide, int pixelsHigh, bool opaque) {
  auto* texture = createRenderTarget(pixelsWide, pixelsHigh);
  texture->kind_ = Kind::Pixels;
  texture->opaque_ = opaque;
  // The buffer follows the clamped size, not the arguments. The cast comes first so that the
  // product is computed in size_t rather than int.
  texture->pixels_.assign(static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4, 0);
  if (opaque) {
    // Alpha is the fourth byte of each pixel: a 2 x 2 texture has 16 bytes, with alpha at 3, 7, 11
    // and 15.
    for (size_t alpha = 3; alpha < texture->pixels_.size(); alpha += 4) texture->pixels_[alpha] = 255;
  }
  return texture;
}

void Texture2D::setPixels(std::vector<uint8_t> rgba) {
  // A refused buffer leaves the version alone too, so nobody takes the old pixels for new ones.
  if (kind_ != Kind::Pixels || rgba.size() != pixels_.size()) return;
  pixels_ = std::move(rgba);
  ++pixelsVersion_;
}

TextureCache& TextureCache::getInstance() {
  static TextureCache cache;
  return cache;
}

TextureCache::TextureCache() {
  Director::getInstance()->addPurgeHook([this] { removeAllTextures(); });
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (Texture2D* cached = getTextureForKey(name)) {
    return cached;
  }
  Texture2D* texture = Texture2D::createWithImageFile(name);
  // Placeholders are cached as well: a missing file is looked for once, and one that appears later
  // is seen only after its entry is removed. The key is the name as given, so two spellings of one
  // path make two textures.
  entries_.push_back({name, RefPtr<Texture2D>(texture)});
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return entry.texture.get();
  }
  return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void TextureCache::removeUnusedTextures() {
  // The entry's own RefPtr accounts for one reference, so a count of 1 means that nobody else
  // holds the texture.
  std::erase_if(entries_, [](const Entry& e) { return e.texture->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { entries_.clear(); }

size_t TextureCache::getTextureCount() const { return entries_.size(); }

}  // namespace engine
