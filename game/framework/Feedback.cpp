/*
 * Starts short actions on nodes and lays two colour layers over a parent. It keeps no state of its
 * own: each call creates its actions or layers and hands them to the node, so calls on the same
 * node can overlap while earlier actions still run.
 */
#include "framework/Feedback.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "framework/OverlayTags.h"

namespace feedback {

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.08f;
constexpr float kPulseEaseRate = 2;
constexpr float kSlideSeconds = 0.2f;
constexpr float kMaskOffsetY = 746;
}  // namespace

void buttonPulse(engine::Node* node) {
  if (!node) {
    return;
  }
  // Scaling works about the anchor point, so centring it makes the node swell evenly on all sides.
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Both scales are absolute: the pulse ends at 1 whatever scale the node had before.
  node->runAction(engine::Sequence::create(
      engine::EaseIn::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale), kPulseEaseRate),
      engine::EaseOut::create(engine::ScaleTo::create(kPulseSeconds, 1), kPulseEaseRate)));
}

void slideBy(engine::Node* node, float dx) {
  if (node) {
    // The move is relative, so slides on one node add up: -960 followed by 960 brings it back to
    // where it began.
    node->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(dx, 0)));
  }
}

void addTopBottomMask(engine::Node* parent, const engine::Color4B& color, const engine::Size& visibleSize) {
  engine::LayerColor* top = engine::LayerColor::create(color, visibleSize.width, visibleSize.height);
  top->setPosition(0, kMaskOffsetY);
  parent->addChild(top, overlay::kPopupZ, overlay::kTopMaskTag);
  engine::LayerColor* bottom = engine::LayerColor::create(color, visibleSize.width, visibleSize.height);
  // Each layer is a full visible size. With a height of 640 this one spans y -746 to -106, and the
  // top one starts at 746.
  bottom->setPosition(0, -kMaskOffsetY);
  parent->addChild(bottom, overlay::kPopupZ, overlay::kBottomMaskTag);
}

}  // namespace feedback
