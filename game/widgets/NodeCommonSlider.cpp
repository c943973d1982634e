/*
 * Maps a horizontal knob position to a value from drags or from code. Creation only stores the
 * params; onEnter() builds the parts from them and hooks up the touches. Both setValue() and
 * onDrag() move the knob first, derive value from its position and then redraw the meter, but only
 * onDrag() reports to the owner.
 */
#include "widgets/NodeCommonSlider.h"

#include <algorithm>

#include "engine/Director.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace {
constexpr int kMeterType = 1;
}

NodeCommonSlider* NodeCommonSlider::make(FieldMap params) {
  NodeCommonSlider* node = createNode<NodeCommonSlider>();
  if (node) {
    node->params = std::move(params);
  }
  return node;
}

NodeCommonSlider* NodeCommonSlider::createWithParentNode(BaseNode* parent, FieldMap params) {
  NodeCommonSlider* node = make(std::move(params));
  if (node) {
    node->parentNode = parent;
  }
  return node;
}

NodeCommonSlider* NodeCommonSlider::createWithParent(Base* scene, FieldMap params) {
  NodeCommonSlider* node = make(std::move(params));
  if (node) {
    node->parentScene = scene;
  }
  return node;
}

void NodeCommonSlider::onEnter() {
  BaseNode::onEnter();
  // The knob doubles as the built flag, so entering again adds no second knob or listener.
  if (knob) {
    return;
  }
  setUpUi();
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    isDragging = knob->hitTest(touch->getLocation());
    lastTouch = touch->getLocation();
    // Each touch is claimed, even off the knob; isDragging is what makes onDrag() ignore those
    // that began elsewhere.
    return true;
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onDrag(touch); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void NodeCommonSlider::setUpUi() {
  width = static_cast<float>(fieldOf(params, "WIDTH").asInt());
  if (fieldOf(params, "TYPE").asInt() == kMeterType) {
    meter = ui::sprite(fieldOf(params, "METER_NAME").asString());
    // Anchored at its left edge, so the cropped meter grows to the right from x = 0, where the
    // knob's range begins.
    meter->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Taken before any cropping, since updateMeter() works out each crop from the full size.
    meterFullSize = meter->getContentSize();
    addChild(meter);
  } else {
    const float height = static_cast<float>(fieldOf(params, "HEIGHT").asInt());
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, width, height));
  }
  knob = ui::sprite(fieldOf(params, "IMAGE_NAME").asString());
  addChild(knob);
  // Comes after the knob is created; before that, setValue() would just store the number and place
  // nothing.
  setValue(fieldOf(params, "DEFAULT").asFloat());
}

// v is a fraction of the width and is not clamped here: with WIDTH 200, 0.25 puts the knob at x =
// 50.
void NodeCommonSlider::setValue(float v) {
  if (!knob) {
    // Not built yet: the knob starts there when the slider enters.
    params["DEFAULT"] = v;
    value = v;
    return;
  }
  knob->setPositionX(v * width);
  value = width > 0 ? knob->getPositionX() / width : 0;
  updateMeter();
}

void NodeCommonSlider::updateMeter() {
  if (meter) {
    ui::setTextureRect(meter, engine::Rect(0, 0, value * meterFullSize.width, meterFullSize.height));
  }
}

void NodeCommonSlider::onDrag(engine::Touch* touch) {
  // Moves by the finger's step, not to its position, so the knob does not jump when gripped off
  // centre. At width 200, a knob at 190 dragged by 25 stops at 200 and value becomes 1.
  const float dx = touch->getLocation().x - lastTouch.x;
  lastTouch = touch->getLocation();
  if (!isDragging) {
    return;
  }
  knob->setPositionX(std::clamp(knob->getPositionX() + dx, 0.0f, width));
  value = width > 0 ? knob->getPositionX() / width : 0;
  updateMeter();
  if (parentScene) {
    parentScene->eventFromView("onSlide", this);
  }
  if (parentNode) {
    parentNode->eventFromView("onSlide", this);
  }
}
