// NodeCommonAgreement: the terms panel of the terms popup: four tabs, each one terms page
// of the static web host, and a close button; closing sends "onCloseAgreement".
#pragma once

#include "widgets/NodeCommonWebPanel.h"

class NodeCommonAgreement : public NodeCommonWebPanel {
 public:
  static NodeCommonAgreement* createWithParent(Base* parent);
  void onTab(engine::Ref* sender);

  int currentTab = 0;

 private:
  friend class BaseNode;
  NodeCommonAgreement() : NodeCommonWebPanel("onCloseAgreement", true) {}
  void setUpUi() override;
};
