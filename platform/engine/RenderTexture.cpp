/*
 * Redirects drawing into a texture and shows that texture through a child sprite. Calls go in the
 * order begin, renderNode, end, and drawing_ records whether a target is open. Calls out of that
 * order, or without a renderer, do nothing.
 */
#include "engine/RenderTexture.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

Color4B toBytes(float r, float g, float b, float a) {
  // Clamps before scaling, so out-of-range input cannot wrap in the byte; 0.5 becomes 128.
  auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  return Color4B{c(r), c(g), c(b), c(a)};
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : texture_(Texture2D::createRenderTarget(width, height)) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(texture_->getContentSize());
  sprite_ = Sprite::createWithTexture(texture_.get());
  sprite_->setAnchorPoint(Vec2());
  addChild(sprite_);
}

RenderTexture* RenderTexture::create(int width, int height) { return makeAutoreleased<RenderTexture>(width, height); }

void RenderTexture::beginWith(const Color4B* clear) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  // A second begin is ignored, so targets never nest and one end() closes the target.
  if (drawing_ || !renderer) return;
  drawing_ = true;
  renderer->beginRenderTarget(*texture_, clear);
}

void RenderTexture::begin() { beginWith(nullptr); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  const Color4B color = toBytes(r, g, b, a);
  beginWith(&color);
}

void RenderTexture::renderNode(Node* node) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!drawing_ || !renderer || !node) return;
  const Node* parent = node->getParent();
  // The node is visited with its parent's world transform, or identity for a root, so it lands
  // where its tree places it.
  node->visit(*renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity());
}

void RenderTexture::end() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!drawing_ || !renderer) return;
  drawing_ = false;
  renderer->endRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

}  // namespace engine
