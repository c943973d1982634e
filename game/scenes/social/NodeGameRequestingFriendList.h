// NodeGameRequestingFriendList: the players the player has asked; each request can be
// withdrawn.
#pragma once

#include "scenes/social/FriendListPanel.h"

class NodeGameRequestingFriendList : public FriendListPanel {
 public:
  static NodeGameRequestingFriendList* createWithParent(Base* scene);
  NodeGameRequestingFriendList();
  void onCancel(engine::Ref* sender);

 private:
  void requestRows() override;
  FieldMapList receivedRows() override;
  void addRowButtons(engine::Node* row, const FieldMap& record, int index) override;
  void onPanelEvent(const std::string& name) override;
};
