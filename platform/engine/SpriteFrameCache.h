// Sprite frames by name, loaded from sprite-sheet ".plist" files; registered with the
// director's purge.
#pragma once

#include <map>
#include <string>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache();
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
