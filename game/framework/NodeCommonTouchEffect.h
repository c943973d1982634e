// The touch-effect panel: sits at the top of a screen's layer and sparkles under every
// finger without taking the touch from anything else.
#pragma once

#include "framework/BaseNode.h"

class NodeCommonTouchEffect : public BaseNode {
 public:
  static NodeCommonTouchEffect* createWithParent(Base* scene);
  void onEnter() override;

  static constexpr int kBeganRate = 20;
  static constexpr int kMovedRate = 4;

 private:
  friend class BaseNode;
  NodeCommonTouchEffect() = default;
  bool listening_ = false;
};
