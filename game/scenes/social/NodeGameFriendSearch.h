// NodeGameFriendSearch: the one player an id search found, shown as a friend row, with the
// one action that fits the two players' request states.
#pragma once

#include "scenes/social/FriendListPanel.h"

class NodeGameFriendSearch : public FriendListPanel {
 public:
  // What the states offer: 0 a request (or nothing), 1 withdraw, 2 accept and refuse, 3 remove.
  enum class Action { none, request, withdraw, answer, remove };
  static Action actionFor(int requesting, int requested);

  static NodeGameFriendSearch* createWithParent(Base* scene);
  NodeGameFriendSearch();

 private:
  FieldMapList receivedRows() override;
  void addRowButtons(engine::Node* row, const FieldMap& record, int index) override;
  // Hides and disables the button at once, then sends.
  using Send = std::function<void(const std::string& userId)>;
  void onAction(engine::Ref* sender, const Send& send, const char* sound);
};
