/*
 * Draws one picture as up to nine textured rectangles so that it can fill a box of another size.
 * setTexture() supplies the picture and a starting size, centreSlice() settles where it is cut,
 * and draw() lays the pieces out in the current content size. Insets and size are read at each
 * draw, so changes need no rebuild.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Scale9Sprite* Scale9Sprite::create() { return makeAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  Scale9Sprite* sprite = create();
  sprite->setTexture(file);
  return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Scale9Sprite* sprite = create(file);
  sprite->setCapInsets(capInsets);
  return sprite;
}

void Scale9Sprite::setTexture(const std::string& file) {
  texture_ = RefPtr<Texture2D>(TextureCache::getInstance().addImage(file));
  // This overwrites the content size, so a preferred size must be set after the texture.
  setContentSize(texture_->getContentSize());
}

Rect Scale9Sprite::centreSlice() const {
  // If either side of the insets is zero, both axes fall back to thirds. The texture must be set
  // by then, which draw() checks.
  if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
  const Size s = texture_->getContentSize();
  return Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_) return;
  const Color4B tint{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, getDisplayedOpacity()};
  if (texture_->isMissing()) {
    const Size& size = getContentSize();
    renderer.drawTexture(nodeToWorld, *texture_, Rect(), Rect(0, 0, size.width, size.height), tint, false, false);
    return;
  }
  const Size picture = texture_->getContentSize();
  const Rect centre = centreSlice();
  const Size& size = getContentSize();
  // Corners shrink together when the box is smaller than they are.
  const float left = centre.getMinX(), right = picture.width - centre.getMaxX();
  const float top = centre.getMinY(), bottom = picture.height - centre.getMaxY();
  // Corners totalling 40 in a box 20 wide get a scale of 0.5. The lower bound of 1 avoids dividing
  // by zero when there are no corners.
  const float sx = std::min(1.0f, size.width / std::max(left + right, 1.0f));
  const float sy = std::min(1.0f, size.height / std::max(top + bottom, 1.0f));
  const float srcX[] = {0, centre.getMinX(), centre.getMaxX(), picture.width};
  const float srcY[] = {0, centre.getMinY(), centre.getMaxY(), picture.height};
  // A picture 90 wide cut in thirds and drawn 200 wide gives 0, 30, 170, 200.
  const float dstX[] = {0, left * sx, size.width - right * sx, size.width};
  // Picture rows run down, node space runs up.
  const float dstY[] = {size.height, size.height - top * sy, bottom * sy, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect source(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      // dstY falls from row to row, so the next entry is the lower edge and the height comes out
      // positive.
      const Rect dest(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
      // Slices without area are skipped, such as the centre once shrunken corners fill the box.
      if (source.size.width <= 0 || source.size.height <= 0 || dest.size.width <= 0 || dest.size.height <= 0) continue;
      renderer.drawTexture(nodeToWorld, *texture_, source, dest, tint, false, false);
    }
  }
}

}  // namespace engine
