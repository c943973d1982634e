// ClippingNode: its content shows only where its stencil node draws (alpha above the
// threshold), or, inverted, only where it does not. The stencil is drawn in the clipping
// node's space and is never itself visible. Without a stencil nothing shows unless inverted.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  // 1 counts every drawn stencil pixel; below 1, pixels whose alpha exceeds it.
  static constexpr float kDefaultAlphaThreshold = 1;

  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  // True when a content point at the world position would show (for hit tests).
  bool isPointInStencil(const Vec2& worldPoint) const;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 public:
  ClippingNode();

 private:
  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = kDefaultAlphaThreshold;
};

}  // namespace engine
