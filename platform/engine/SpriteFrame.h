// SpriteFrame: a rectangle of a texture, as packed in a sprite sheet. A rotated frame is
// stored turned 90 degrees clockwise in the sheet; its rect is given unrotated.
#pragma once

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 public:
  SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
