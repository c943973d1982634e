// RenderTexture: a texture that nodes are drawn into, shown by its sprite. Between begin()
// and end(), renderNode() draws a node tree into it; world coordinates map one to one onto
// the texture's pixels, origin bottom-left. Without a renderer (headless) drawing is skipped.
#pragma once

#include "engine/Sprite.h"

namespace engine {

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  // Draws node (and its children) with its current world transform.
  void renderNode(Node* node);
  void end();
  // Fills the whole texture with one colour (0..1 channels).
  void clear(float r, float g, float b, float a);

  Sprite* getSprite() const { return sprite_; }
  Texture2D* getTexture() const { return texture_.get(); }

 public:
  RenderTexture(int width, int height);

 private:
  void beginWith(const Color4B* clear);

  RefPtr<Texture2D> texture_;
  Sprite* sprite_ = nullptr;
  bool drawing_ = false;
};

}  // namespace engine
