/*
 * Builds autoreleased frames that hold a reference to their texture; each shorter create function
 * fills in what it lacks and calls the next, down to the one with all five values.
 */
#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
  return createWithTexture(TextureCache::getInstance().addImage(textureFile), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // A plain rectangle counts as upright and untrimmed: no offset, and an original size equal to
  // its own.
  return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

}  // namespace engine
