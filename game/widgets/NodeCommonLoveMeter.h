// A character's love value as three hearts that fill from the bottom, each a third of the
// maximum.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonLoveMeter : public BaseNode {
 public:
  static NodeCommonLoveMeter* createWithParams(FieldMap params);
  void onEnter() override;
  void setValue(int value);

  static constexpr int kHeartCount = 3;
  static constexpr int kHeartTagBase = 100;
  static constexpr float kHeartWidth = 28;
  static constexpr float kHeartHeight = 26;

  // The visible part of heart i (0..2) for value of max: the texture rectangle.
  static engine::Rect heartRect(int index, int value, int max);

 private:
  friend class BaseNode;
  NodeCommonLoveMeter() = default;
  void setUpUi();
  void setIcon();

  FieldMap params;
  int value = 0;
  int max = 1;
  bool isBuilt = false;
};
