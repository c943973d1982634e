// NodeCommonAgreement: the terms panel of the terms popup. It shows the first terms page of
// the static web host and a close button; closing sends "onCloseAgreement" to its screen.
#pragma once

#include <string>

#include "framework/BaseNode.h"

class NodeCommonAgreement : public BaseNode {
 public:
  static NodeCommonAgreement* createWithParent(Base* parent);

  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBack(engine::Ref* sender);

  std::string pageUrl;
  int currentTab = 0;

 private:
  void setUpUi();
};
