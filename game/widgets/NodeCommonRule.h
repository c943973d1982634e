// NodeCommonRule: the rule pages of an event, one page at a time (a text, a picture, a
// background and a next button each), over everything of its owner. After the last page it
// sends "onRuleEnd" to the owner panel (or the scene) and removes itself.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonRule : public BaseNode {
 public:
  static NodeCommonRule* createWithParent(Base* scene, BaseNode* parent, FieldMap params);
  static NodeCommonRule* createWithParent(Base* scene, FieldMap params);
  void onEnter() override;
  void onBtn();

  BaseNode* parentNode = nullptr;
  bool isToScene = false;
  FieldMap params;
  FieldMapList pages;
  int pageIndex = 0;
  engine::Node* pageLayer = nullptr;

 private:
  void initValues();
  void setUpUi();
  bool isSetUp_ = false;
};
