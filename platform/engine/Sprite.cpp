/*
 * Keeps a texture, a rectangle of it and a rotation flag in step, and draws them as one quad. The
 * create functions make an autoreleased sprite and go through the setters, which end in
 * setTextureRect(), where the content size is set. draw() sends an upright rectangle to the
 * renderer as it is and builds its own vertices for a rotated one.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Sprite* sprite = create();
  sprite->setTexture(file);
  return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Sprite* sprite = create(file);
  sprite->setTextureRect(rect);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  Sprite* sprite = createWithTexture(texture);
  sprite->setTextureRect(rect);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Sprite* sprite = create();
  sprite->setSpriteFrame(name);
  return sprite;
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance().addImage(file)); }

// Drops the frame and its rotation, which belonged to the former texture. A null texture leaves an
// empty rectangle, and draw() then does nothing.
void Sprite::setTexture(Texture2D* texture) {
  texture_ = RefPtr<Texture2D>(texture);
  frame_ = RefPtr<SpriteFrame>();
  rectRotated_ = false;
  const Size size = texture ? texture->getContentSize() : Size();
  setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Holds the frame for the whole call, as the members replaced below may have been its last
  // owners. The texture is assigned directly because setTexture() would clear the frame and the
  // rotation.
  const RefPtr<SpriteFrame> keep(frame);
  texture_ = RefPtr<Texture2D>(frame->getTexture());
  frame_ = keep;
  rectRotated_ = frame->isRotated();
  setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (frame) {
    setSpriteFrame(frame);
    return;
  }
  logWarning("sprite frame missing: %s", name.c_str());
  // Without such a frame the name is taken as that of a picture file.
  setTexture(name);
}

Color4B Sprite::getDrawColor() const {
  const Color3B& c = getDisplayedColor();
  return Color4B{c.r, c.g, c.b, getDisplayedOpacity()};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_) return;
  if (rectRotated_) {
    drawRotatedFrame(renderer, nodeToWorld);
    return;
  }
  const Size& size = getContentSize();
  renderer.drawTexture(nodeToWorld, *texture_, rect_, Rect(0, 0, size.width, size.height), getDrawColor(), flippedX_,
                       flippedY_);
}

// The sheet holds the frame turned clockwise: its width runs down the sheet.
void Sprite::drawRotatedFrame(Renderer& renderer, const AffineTransform& nodeToWorld) const {
  // Width and height change places on the sheet: a 40x20 frame at (100, 50) in a 200x200 sheet
  // covers 20 across and 40 down, so u runs from 0.5 to 0.6 and v from 0.25 to 0.45.
  const Size sheet = texture_->getContentSize();
  const float u0 = rect_.origin.x / sheet.width;
  const float v0 = rect_.origin.y / sheet.height;
  const float u1 = (rect_.origin.x + rect_.size.height) / sheet.width;
  const float v1 = (rect_.origin.y + rect_.size.width) / sheet.height;
  const Size& size = getContentSize();
  float left = 0, right = size.width, bottom = 0, top = size.height;
  // Swapping the edges while the texture corners stay put mirrors the picture within the same box.
  if (flippedX_) std::swap(left, right);
  if (flippedY_) std::swap(bottom, top);
  const Color4B c = getDrawColor();
  // The frame's top left is the top right of its place on the sheet; going right along the frame
  // raises v, going down it lowers u.
  const Vertex topLeft{{left, top}, c, {u1, v0}};
  const Vertex topRight{{right, top}, c, {u1, v1}};
  const Vertex bottomLeft{{left, bottom}, c, {u0, v0}};
  const Vertex bottomRight{{right, bottom}, c, {u0, v1}};
  const Vertex quad[] = {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight};
  renderer.drawTriangles(nodeToWorld, quad, 6, texture_.get());
}

}  // namespace engine
