// NodeGameRequestedFriendList: the players asking the player; each request can be accepted
// or refused.
#pragma once

#include "scenes/social/FriendListPanel.h"

class NodeGameRequestedFriendList : public FriendListPanel {
 public:
  static NodeGameRequestedFriendList* createWithParent(Base* scene);
  NodeGameRequestedFriendList();
  void onAccept(engine::Ref* sender);
  void onRemove(engine::Ref* sender);

 private:
  void requestRows() override;
  FieldMapList receivedRows() override;
  void addRowButtons(engine::Node* row, const FieldMap& record, int index) override;
  void onPanelEvent(const std::string& name) override;
};
