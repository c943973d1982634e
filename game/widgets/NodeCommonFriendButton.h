// NodeCommonFriendButton: another player's icon (the leader card in its rarity frame) in
// friend, guest, unit and ranking lists. A short tap reports "onFriendTap"; a press held for
// 18 frames, or any tap after setTouchDirectProfile, opens that player's profile.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "widgets/PressTracker.h"

namespace engine {
class Touch;
}

class NodeCommonFriendButton : public BaseNode {
 public:

  // userRow: a friend row (upper-case keys) or a ranking row (lower-case keys).
  static NodeCommonFriendButton* createWithParentNode(Base* scene, BaseNode* parent, FieldMap userRow, float size);
  void setTouchDirectProfile();

  void onEnter() override;
  void update(float delta) override;
  // The map the profile popup is opened with.
  FieldMap profileParams() const;

 private:
  void setUpUi();
  bool onBegan(engine::Touch* touch);
  void onMoved(engine::Touch* touch);
  void onEnded(engine::Touch* touch);
  bool isOnIcon(engine::Vec2 point) const;
  void showProfile();

  BaseNode* parentNode = nullptr;
  FieldMap userRow;
  float size = 98;
  engine::Node* iconImage = nullptr;
  bool isTouchDirectProfile = false;
  PressTracker press;
};
