/*
 * Draws a node's content through a mask made from a separate stencil node. The stencil is held
 * beside the children, not among them, so each lifecycle call is passed on to it by hand and visit
 * draws it in its own mask pass.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode::ClippingNode() = default;

ClippingNode* ClippingNode::create() { return makeAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  node->setStencil(stencil);
  return node;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_.get() == stencil) return;
  // A stencil swapped while the node is running must get the calls it would otherwise miss: the
  // old one exits before its reference is dropped, and the new one enters at once.
  if (stencil_ && isRunning()) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
  stencil_ = RefPtr<Node>(stencil);
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

bool ClippingNode::isPointInStencil(const Vec2& worldPoint) const {
  if (!stencil_) return inverted_;
  // Maps stencil space through this node's space to the world; the inverse brings the point back.
  // The test uses the stencil's content rectangle, not its pixels' alpha.
  const AffineTransform stencilToWorld = getNodeToWorldTransform().concat(stencil_->getNodeToParentTransform());
  const Size& size = stencil_->getContentSize();
  const Vec2 local = stencilToWorld.inverse().apply(worldPoint);
  const bool inside = Rect(0, 0, size.width, size.height).containsPoint(local);
  return inside != inverted_;
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  // Leaving runs in the reverse order of entering: the stencil first, then the node.
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if (!stencil_ || !stencil_->isVisible()) {
    if (inverted_) Node::visit(renderer, parentToWorld);
    return;
  }
  // The stencil needs this node's own transform included, as its parent space. Node::visit below
  // gets the plain parentToWorld because it handles this node itself.
  const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  renderer.beginMask();
  stencil_->visit(renderer, toWorld);
  renderer.beginMaskedContent(inverted_, alphaThreshold_);
  Node::visit(renderer, parentToWorld);
  renderer.endMask();
}

}  // namespace engine
