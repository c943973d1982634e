#include "engine/SpriteFrameCache.h"

#include "engine/Director.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

SpriteFrameCache::SpriteFrameCache() {
  Director::getInstance()->addPurgeHook([this] { removeSpriteFrames(); });
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
