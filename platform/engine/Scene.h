// Scene: the root of a screen's tree. Its first child is the default camera, so the
// screen's own layer added next sits at child index 1.
#pragma once

#include "engine/Node.h"

namespace engine {

class Camera : public Node {
 public:
  static Camera* create();
};

class Scene : public Node {
 public:
  static Scene* create();
  Camera* getDefaultCamera() const { return camera_; }

 public:
  Scene();

 private:
  Camera* camera_ = nullptr;
};

// A layer fills the design area and ignores its anchor for positioning.
class Layer : public Node {
 public:
  static Layer* create();

 public:
  Layer();
};

class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  explicit LayerColor(const Color4B& color);
};

}  // namespace engine
