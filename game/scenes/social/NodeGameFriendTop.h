// NodeGameFriendTop: the friends scene's menu. Four buttons (friends, sent requests, received
// requests, id search), the first three with their count and a new mark when the count grew
// since the player last saw it; the search popup with the player's own id (tap to copy) and
// an input for another player's id; the invitation button while the campaign runs. When the
// friends or the received requests grew, the leader says so.
#pragma once

#include "engine/EditBox.h"
#include "framework/BaseNode.h"

class NodeGameFriendTop : public BaseNode, public engine::EditBoxDelegate {
 public:
  static constexpr int kSearchPopupTag = 99999993;
  static constexpr int kNewMarkTag = 4;

  static NodeGameFriendTop* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setMenuLabel(int kind, int count);
  void clearNewLabel(int kind);
  void playSound();
  void onMenu(engine::Ref* item);
  void onSearch(engine::Ref* item);
  void onFriendInvite(engine::Ref* item);
  void editBoxReturn(engine::EditBox*) override {}

  // The menu button of a kind (its item).
  engine::Node* menuItem(int kind) const;
  engine::EditBox* searchBox = nullptr;

 private:
  void setUpUi();
  void addInviteButton();
  void openSearchPopup();
  void closeSearchPopup();

  engine::Node* menuLayer = nullptr;
  bool isNewFriend = false;
  bool isNewRequest = false;
  bool isSearchOpen = false;
};
