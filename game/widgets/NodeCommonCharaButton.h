// NodeCommonCharaButton: the character button. Its static helpers build card pictures with
// no touch handling: the framed icon and the card with its drop shadow, large and small.
#pragma once

#include "framework/BaseNode.h"

class NodeCommonCharaButton : public BaseNode {
 public:
  static constexpr int kLargeCardTag = 1;

  // A size x size panel: the frame behind, the icon and the frame in front, centred.
  static engine::Node* createFriendIcon(int charaId, int evolution, float size);
  // The card's shadow with the card as its child, anchored at the card's top-left corner.
  static engine::Node* createCardWithShadow(int charaId, int evolution);
  static engine::Node* createCardWithShadowMini(int charaId, int evolution);
};
