// A horizontal slider: a draggable knob, optionally over a meter that fills up to it.
// Sends "onSlide" (sender: the slider) on each movement of a drag that began on the knob.
#pragma once

#include "core/Variant.h"
#include "engine/Touch.h"
#include "framework/BaseNode.h"

class NodeCommonSlider : public BaseNode {
 public:
  static NodeCommonSlider* createWithParentNode(BaseNode* parent, FieldMap params);
  static NodeCommonSlider* createWithParent(Base* scene, FieldMap params);
  void onEnter() override;

  // Moves the knob to v of the width; sends nothing.
  void setValue(float v);

  float value = 0;
  BaseNode* parentNode = nullptr;

  engine::Node* getKnob() const { return knob; }
  engine::Node* getMeter() const { return meter; }

 private:
  friend class BaseNode;
  NodeCommonSlider() = default;
  static NodeCommonSlider* make(FieldMap params);
  void setUpUi();
  void updateMeter();
  void onDrag(engine::Touch* touch);

  FieldMap params;
  float width = 0;
  engine::Node* knob = nullptr;
  engine::Node* meter = nullptr;
  engine::Size meterFullSize;
  bool isDragging = false;
  engine::Vec2 lastTouch;
};
