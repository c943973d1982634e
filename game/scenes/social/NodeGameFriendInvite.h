// NodeGameFriendInvite: the invitation card over the friends menu, one stamp per recorded
// invitation (at most 8); a full card marks the campaign complete.
#pragma once

#include "framework/BaseNode.h"

class NodeGameFriendInvite : public BaseNode {
 public:
  static constexpr int kMaxStamps = 8;
  static NodeGameFriendInvite* createWithParent(Base* scene);
  void onEnter() override;
  void onBack(engine::Ref* sender);

 private:
  void setUpUi();
  int eventId = 1;
  int invites = 0;
  bool isBuilt = false;
};
