// The tutorial overlay: the current tutorial step's message in a text frame, with its
// picture and background when it names them, over a layer that blocks the screen, and a
// next button that reports "onTutorialNext" to the owner panel, or to the screen. It does
// not remove itself: the receiver removes it or builds the next step.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonTutorial : public BaseNode {
 public:
  static NodeCommonTutorial* createWithParent(Base* scene, FieldMap params);
  static NodeCommonTutorial* createWithParent(Base* scene, BaseNode* owner, FieldMap params);
  void onEnter() override;
  void onBtn(engine::Ref* sender);

  BaseNode* parentNode = nullptr;
  bool hasParentNode = false;
  FieldMap params;

 private:
  friend class BaseNode;
  NodeCommonTutorial() = default;
  void setUpUi();
  bool isBuilt_ = false;
};
