/*
 * Builds the nodes that make up a screen: a root with its camera, plain layers and coloured
 * layers. Scenes and layers take the director's window size when constructed and do not follow
 * later changes to it. A coloured layer keeps its colour as node colour and opacity, and draw()
 * joins them again.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Camera* Camera::create() { return makeAutoreleased<Camera>(); }

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  camera_ = Camera::create();
  // Added in the constructor, so it comes before any child a caller adds.
  addChild(camera_);
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
}

LayerColor* LayerColor::create(const Color4B& color) { return makeAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = create(color);
  // Replaces the window size that the Layer constructor has set.
  layer->setContentSize(Size(width, height));
  return layer;
}

LayerColor::LayerColor(const Color4B& color) {
  setColor(Color3B{color.r, color.g, color.b});
  setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Color3B& c = getDisplayedColor();
  renderer.drawSolidRect(nodeToWorld, getContentSize(), Color4B{c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace engine
