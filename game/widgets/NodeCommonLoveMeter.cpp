/*
 * Turns one value into three partly visible heart sprites. onEnter reads the parameters and builds
 * the hearts once, tagged by index; setIcon finds them by tag and crops each with heartRect, both
 * at the start and after setValue.
 */
#include "widgets/NodeCommonLoveMeter.h"

#include <algorithm>

#include "framework/Ui.h"

namespace {
constexpr float kHeartSpacing = 30;
constexpr const char* kHeartImage = "image/system/icon_heart.png";
constexpr const char* kFrameImage = "image/system/frame_heart.png";
}  // namespace

NodeCommonLoveMeter* NodeCommonLoveMeter::createWithParams(FieldMap params) {
  NodeCommonLoveMeter* node = createNode<NodeCommonLoveMeter>();
  if (node) {
    node->params = std::move(params);
  }
  return node;
}

// For 50 of 100, heart 0 is full; heart 1 has 0.5 - 0.333 = 0.167 left, times 3 is half, giving
// {0, 13, 28, 13}; heart 2 is clamped to height 0. A max of 0 or less counts as empty.
engine::Rect NodeCommonLoveMeter::heartRect(int index, int value, int max) {
  const double ratio = max > 0 ? static_cast<double>(value) / max : 0;
  double left = std::min(ratio, 1.0) - index / 3.0;
  // The separate ratio test keeps the last heart full regardless of rounding in the subtraction.
  if (ratio >= 1 || left >= 1.0 / 3) {
    return {0, 0, kHeartWidth, kHeartHeight};
  }
  const float filled = static_cast<float>(std::max(left * 3, 0.0)) * kHeartHeight;
  return {0, kHeartHeight - filled, kHeartWidth, filled};
}

void NodeCommonLoveMeter::onEnter() {
  BaseNode::onEnter();
  if (isBuilt) {
    return;
  }
  isBuilt = true;
  value = fieldOf(params, "VALUE").asInt();
  max = fieldOf(params, "MAX").asInt();
  setUpUi();
}

void NodeCommonLoveMeter::setUpUi() {
  const bool showFrame = fieldOf(params, "IS_SHOW_BG").asBool();
  for (int i = 0; i < kHeartCount; ++i) {
    const float x = kHeartSpacing * static_cast<float>(i);
    if (showFrame) {
      engine::Node* frame = ui::sprite(kFrameImage);
      frame->setPosition(x, 0);
      addChild(frame, 0);
    }
    engine::Node* heart = ui::sprite(kHeartImage);
    heart->setPosition(x, 0);
    addChild(heart, 1, kHeartTagBase + i);
  }
  setIcon();
}

void NodeCommonLoveMeter::setValue(int newValue) {
  value = newValue;
  setIcon();
}

void NodeCommonLoveMeter::setIcon() {
  for (int i = 0; i < kHeartCount; ++i) {
    engine::Node* heart = getChildByTag(kHeartTagBase + i);
    if (!heart) {
      continue;
    }
    const engine::Rect rect = heartRect(i, value, max);
    ui::setTextureRect(heart, rect);
    // A cropped sprite stays centred, so it moves down by half the missing height: 13 visible
    // gives -6.5 and the bottom edge stays put.
    heart->setPosition(kHeartSpacing * static_cast<float>(i), -(kHeartHeight - rect.size.height) / 2);
  }
}
