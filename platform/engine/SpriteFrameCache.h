// Sprite frames by name, loaded from sprite-sheet ".plist" files; registered with the
// director's purge.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  // Every frame of a sprite-sheet ".plist"; the sheet picture is the one the file names,
  // beside it, unless textureFile is given. False when the file is missing or malformed.
  bool addSpriteFramesWithFile(const std::string& plistFile);
  bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
  void removeSpriteFramesFromFile(const std::string& plistFile);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  // Drops frames that nothing but the cache holds.
  void removeUnusedSpriteFrames();
  size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache();
  bool addFrames(const std::string& plistFile, const std::string& textureFile);

  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace engine
