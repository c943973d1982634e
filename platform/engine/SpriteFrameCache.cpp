/*
 * Reads sprite sheets into a map of frames by name, and remembers which names each sheet brought
 * so that they can be removed together. addFrames() loads the plist, finds the picture, then
 * parses each entry's text into a SpriteFrame on that one shared texture. The cache holds a
 * reference to each frame until it is removed, replaced or purged.
 */
#include "engine/SpriteFrameCache.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

// The numbers of a sheet tool's "{{x,y},{w,h}}" or "{x,y}" text, in order.
std::vector<float> numbersIn(const std::string& text) {
  // Braces and commas are skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50.
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.') {
      char* end = nullptr;
      const float value = std::strtof(p, &end);
      // An overflowing number such as 1e99 reads as infinity and is stored as 0, keeping the later
      // numbers in their places.
      out.push_back(std::isfinite(value) ? value : 0);
      // A lone '-' or '.' converts nothing and leaves end at p; without this step the loop would
      // stay there forever.
      if (end == p) ++end;
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

Rect rectOf(const std::string& text) {
  const std::vector<float> n = numbersIn(text);
  // With fewer than four numbers the whole rectangle is the default one, not a partly filled one.
  return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pairOf(const std::string& text) {
  const std::vector<float> n = numbersIn(text);
  return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

std::string sheetPictureFor(const PlistValue& sheet, const std::string& plistFile) {
  const PlistValue& meta = sheet["metadata"];
  std::string name = meta["realTextureFileName"].asString();
  if (name.empty()) name = meta["textureFileName"].asString();
  // A name that leaves the sheet's folder gives no picture.
  if (!name.empty()) return FileUtils::besidePath(plistFile, name).value_or("");
  // With no name in the metadata the picture is the sheet's own name with another ending:
  // "ui/a.plist" gives "ui/a.png".
  const size_t dot = plistFile.rfind('.');
  return (dot == std::string::npos ? plistFile : plistFile.substr(0, dot)) + ".png";
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) { return addFrames(plistFile, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
  return addFrames(plistFile, textureFile);
}

// Reads both layouts sheet tools write: frame/offset/rotated/sourceSize and
// textureRect/spriteOffset/textureRotated/spriteSourceSize.
bool SpriteFrameCache::addFrames(const std::string& plistFile, const std::string& textureFile) {
  const auto sheet = loadPlist(plistFile);
  if (!sheet || !sheet->has("frames")) {
    logWarning("sprite sheet missing or malformed: %s", plistFile.c_str());
    return false;
  }
  Texture2D* texture =
      TextureCache::getInstance().addImage(textureFile.empty() ? sheetPictureFor(*sheet, plistFile) : textureFile);
  std::vector<std::string>& names = namesByFile_[plistFile];
  for (const auto& [name, f] : (*sheet)["frames"].asDictionary()) {
    // Decided for each frame by the key it has, not once for the sheet.
    const bool newLayout = f.has("textureRect");
    const Rect rect = rectOf((newLayout ? f["textureRect"] : f["frame"]).asString());
    const bool rotated = (newLayout ? f["textureRotated"] : f["rotated"]).asBool();
    const Vec2 offset = pairOf((newLayout ? f["spriteOffset"] : f["offset"]).asString());
    const Vec2 source = pairOf((newLayout ? f["spriteSourceSize"] : f["sourceSize"]).asString());
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, offset, Size(source.x, source.y)), name);
    names.push_back(name);
  }
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
  const auto found = namesByFile_.find(plistFile);
  if (found == namesByFile_.end()) return;
  // Erasing a name that is already gone does nothing, so frames removed singly beforehand do no
  // harm here.
  for (const std::string& name : found->second) frames_.erase(name);
  namesByFile_.erase(found);
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

SpriteFrameCache::SpriteFrameCache() {
  // The hook keeps a bare this, which holds because the only instance is the static one in
  // getInstance().
  Director::getInstance()->addPurgeHook([this] { removeSpriteFrames(); });
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A null frame is ignored; a name already present gets the new frame, and the reference to the
  // old one is dropped.
  if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

// The pointer is borrowed: a caller that keeps it past a removal needs a reference of its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the map's own reference.
  std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  namesByFile_.clear();
}

}  // namespace engine
