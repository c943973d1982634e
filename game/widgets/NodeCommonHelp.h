// NodeCommonHelp: the panel of the help popup: the help page of the static web host over a
// frame, with a close button; closing sends "onCloseHelp".
#pragma once

#include "widgets/NodeCommonWebPanel.h"

class NodeCommonHelp : public NodeCommonWebPanel {
 public:
  static NodeCommonHelp* createWithParent(Base* parent);

  friend class BaseNode;

 private:
  NodeCommonHelp() : NodeCommonWebPanel("onCloseHelp", false) {}
  void setUpUi() override;
};
