// NodeGameMenuTop: the menu's page of twelve entry buttons and its close button. A tap hands
// the entry to the scene ("onMenu", with the page as sender and the entry as the page's tag);
// the close button sends "ToTop".
#pragma once

#include "framework/BaseNode.h"

class NodeGameMenuTop : public BaseNode {
 public:
  static constexpr int kEntryCount = 12;

  static NodeGameMenuTop* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onMenu(engine::Ref* button);
  void onBack(engine::Ref* button);

 private:
  void setUpUi();
};
