/*
 * Builds frame lists and plays them on a sprite as a timed action. Animation holds the frames and
 * timing; Animate takes its length from them once, at construction, then turns progress t into a
 * frame index at each update. startWithTarget must run before update, since it records the picture
 * that stop may put back.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animation::Animation() = default;

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
  Animation* animation = create();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->setDelayPerUnit(delayPerUnit);
  animation->setLoops(loops);
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  // Null frames are dropped, so getDuration counts only frames that can be shown.
  if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  const Size size = texture->getContentSize();
  addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

Animate* Animate::create(Animation* animation) { return makeAutoreleased<Animate>(animation); }

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())) : 0),
      animation_(animation) {}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No frame has index -1, so the first update sets a picture even on a restart.
  shownIndex_ = -1;
  auto* sprite = dynamic_cast<Sprite*>(target);
  originalFrame_ = RefPtr<SpriteFrame>(sprite ? sprite->getSpriteFrame() : nullptr);
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite || !animation_ || animation_->getFrames().empty()) return;
  const auto& frames = animation_->getFrames();
  const auto count = static_cast<float>(frames.size());
  const float loops = static_cast<float>(std::max(1u, animation_->getLoops()));
  // The last frame holds at the very end instead of wrapping back to the first.
  const float position = std::min(t * count * loops, count * loops - 1);
  // With 3 frames and 2 loops, t = 0.5 gives position 3 and index 0, the start of the second loop;
  // t = 1 is capped at 5, index 2.
  const int index = static_cast<int>(std::fmod(std::floor(position), count));
  if (index == shownIndex_) return;
  shownIndex_ = index;
  sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (sprite && animation_ && animation_->getRestoreOriginalFrame() && originalFrame_) {
    sprite->setSpriteFrame(originalFrame_.get());
  }
  ActionInterval::stop();
}

}  // namespace engine
