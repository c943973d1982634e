// NodeGameMenuTop: the menu's page of twelve entry buttons and its close button. A tap hands
// the entry to the scene ("onMenu", with the page as sender and the entry as the page's tag);
// the close button sends "ToTop"; the friend entry carries the friend badge. Reached for one
// entry (album, live settings, profile), the page opens it by itself.
#pragma once

#include "framework/BaseNode.h"

class NodeGameMenuTop : public BaseNode {
 public:
  static constexpr int kEntryCount = 12;

  static NodeGameMenuTop* createWithParent(Base* scene);
  bool init() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onMenu(engine::Ref* button);
  void onBack(engine::Ref* button);

 private:
  void setUpUi();
  // The count of new friends and requests on the friend entry's button.
  void addFriendBadge(engine::Node* button);
  // Opens the entry the scene was reached for (album, live settings, profile) once the page
  // is free.
  void openEntryOfSubMode();
};
