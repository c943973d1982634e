/*
 * Turns touches on a picture into a tap callback while a list beneath may still be dragged.
 * onEnter() builds the picture, hooks up the touch listener and starts the frame updates; a touch
 * then passes through onBegan(), update(), onMoved() and onEnded() or onCancelled(). They share
 * pressFrames, which onEnded() compares with kTapFrames to decide whether to call back.
 */
#include "widgets/NodeCommonScrollButton.h"

#include "engine/Director.h"
#include "framework/Ui.h"

namespace {
// Must stay above kTapFrames (17), because onMoved() stores it to rule out a tap.
constexpr int kDraggedFrames = 19;
}

NodeCommonScrollButton* NodeCommonScrollButton::createWithParams(std::string imagePath, Callback callback) {
  NodeCommonScrollButton* node = createNode<NodeCommonScrollButton>();
  if (node) {
    node->imagePath = std::move(imagePath);
    node->callback = std::move(callback);
  }
  return node;
}

void NodeCommonScrollButton::onEnter() {
  BaseNode::onEnter();
  // Entering a scene again keeps the first picture and listener instead of adding a second set.
  if (image) {
    return;
  }
  setCascadeOpacityEnabled(isOpacityCascade);
  image = ui::sprite(imagePath);
  image->setOpacity(imageOpacity);
  addChild(image, 0);
  listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onBegan(t); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onMoved(t); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onEnded(t); };
  listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { onCancelled(); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  scheduleUpdate();
}

void NodeCommonScrollButton::setImageOpacity(uint8_t opacity) {
  imageOpacity = opacity;
  if (image) image->setOpacity(opacity);
}

bool NodeCommonScrollButton::isInside(engine::Vec2 point) const { return image && image->hitTest(point); }

bool NodeCommonScrollButton::onBegan(engine::Touch* touch) {
  if (isInside(touch->getLocation())) {
    isPressed = true;
    pressFrames = 0;
    if (isEffectEnable) {
      btnEffect(this);
    }
    // With isUnderEnable off, swallowing starts with a press on the picture and is switched back
    // off in onEnded() or onCancelled().
    if (!isUnderEnable) {
      listener->setSwallowTouches(true);
    }
  }
  touchStartPos = touch->getLocation();
  return true;
}

void NodeCommonScrollButton::update(float) {
  if (isPressed) {
    ++pressFrames;
  }
}

void NodeCommonScrollButton::onMoved(engine::Touch* touch) {
  // Clearing isPressed also stops the counting in update(), so the count stays at 19 and moving
  // back to the start does not revive the tap.
  if (touch->getLocation().distance(touchStartPos) > kMoveSlop) {
    isPressed = false;
    pressFrames = kDraggedFrames;
  }
}

void NodeCommonScrollButton::onEnded(engine::Touch* touch) {
  isPressed = false;
  if (!isUnderEnable) {
    listener->setSwallowTouches(false);
  }
  if (isInside(touch->getLocation()) && pressFrames <= kTapFrames && callback) {
    callback(this);
  }
}

void NodeCommonScrollButton::onCancelled() {
  isPressed = false;
  if (!isUnderEnable) {
    listener->setSwallowTouches(false);
  }
}
