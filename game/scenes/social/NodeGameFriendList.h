// NodeGameFriendList: the player's friends, sorted by one of eight keys, with a counter out
// of 50; each row ends the friendship or registers the friend as a guest (at most 3), whom
// every live then offers.
#pragma once

#include "scenes/social/FriendListPanel.h"

class NodeGameFriendList : public FriendListPanel {
 public:
  static constexpr int kMaxFriends = 50;
  static constexpr int kMaxGuests = 3;

  static NodeGameFriendList* createWithParent(Base* scene);
  NodeGameFriendList();

  bool isBestFriend(const std::string& userId) const;
  void onRemove(engine::Ref* sender);
  void onBestFriend(engine::Ref* sender);

 private:
  void requestRows() override;
  FieldMapList receivedRows() override;
  void onRowsArrived() override;
  void setUpUiLater() override;
  void addRowButtons(engine::Node* row, const FieldMap& record, int index) override;
  void onPanelEvent(const std::string& name) override;
  void setGuestButton(const char* image);
  // The next live fetches its guests anew.
  void clearGetTime();

  FieldMapList guestRows;
  engine::Node* guestButton = nullptr;
};
