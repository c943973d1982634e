// NodeLimitBreakRoulette: the roulette shown after a limit-break item was bought and granted:
// eight icons light up in turn, speed up, run until stop is tapped, slow down and rest on the
// icon of the item that was granted.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeLimitBreakRoulette : public BaseNode {
 public:
  static NodeLimitBreakRoulette* createWithParent(Base* scene, BaseNode* shop, const FieldMap& result);

  void onEnter() override;
  void update(float dt) override;
  void changeIcon();
  void onStop();
  void onOk();

  enum State { kFadeIn = 0, kSpeedUp = 1, kFullSpeed = 10, kSlowDown = 20, kPause = 21, kResult = 30, kDone = 999 };
  int state = kFadeIn;
  int shownIcon = 0;
  int resultIcon = 0;
  int interval = 6;
  int slowSteps = 0;

 private:
  void setUpUi();
  // True on the frame the counter reaches the interval.
  bool tick();

  FieldMap result_;
  BaseNode* shop_ = nullptr;
  int counter_ = 0;
  bool isBuilt_ = false;
  std::array<engine::Node*, 8> icons_{};
  engine::Node* stop_ = nullptr;
  engine::Node* ok_ = nullptr;
  engine::Node* label_ = nullptr;
};
