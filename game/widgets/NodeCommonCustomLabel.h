// A number that counts up to its target after a delay, digit by digit from the lowest
// digit (or by a fixed step per frame), in one of the looks chosen by "TYPE".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonCustomLabel : public BaseNode {
 public:
  static NodeCommonCustomLabel* createWithParams(FieldMap params);
  void onEnter() override;
  void update(float dt) override;

  void startCountUp();
  void pauseCountUp();
  void resumeCountUp();
  void toEnd();
  bool isCounting() const { return countState == kCounting; }
  bool isEnd() const { return countState == kEnded; }
  void setValue(int current, int target);

  int getCurrentValue() const { return currentValue; }

  static constexpr int kValueLabelTag = 200;
  static constexpr int kZeroLabelTag = 100;
  static constexpr int kStopped = -1;
  static constexpr int kWaiting = 0;
  static constexpr int kCounting = 1;
  static constexpr int kEnded = 999;

  // One step of the digit-wise count from current towards target (pure, for the tests too).
  static int digitStep(int current, int target, bool fourDigits);

 private:
  friend class BaseNode;
  NodeCommonCustomLabel() = default;
  void initValues();
  void setUpUi();
  void countStep();
  void showValue();
  void showLeadingZeros();

  FieldMap params;
  int labelType = 0;
  int currentValue = 0;
  int targetValue = 0;
  int delayFrames = 0;
  float stepInterval = 1;
  int frameCounter = 0;
  int incValue = 0;
  int countState = kWaiting;
  int savedState = kWaiting;
  engine::Node* valueLabel = nullptr;
  engine::Node* zeroLabel = nullptr;
  bool isBuilt = false;
};
