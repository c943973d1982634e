// The card information of an event reward list's showcase: a button that opens, over a
// dimmed screen, the frame with the shown reward card's type, rarity, name, stats, skill and
// leader skill, and its close button.
#pragma once

#include "core/Variant.h"

namespace engine {
class Node;
}
class BaseNode;

class CardInfoView {
 public:
  static constexpr int kFrameTag = 99999967;

  // Builds the hidden frame and its close button (right slide list) and the shown open
  // button (left slide list) on the layer.
  void build(BaseNode& panel, engine::Node* layer);
  // Fills the frame from the character row of the card.
  void show(int charaId);
  // Fills an empty information frame with the card's type, rarity, name, stats and skills.
  static void fill(engine::Node* frame, int charaId);
  void setOpen(bool open);
  // While open, the dimming layer takes every touch the frame's close button leaves.
  void takeEveryTouchWhileOpen();

  engine::Node* frame = nullptr;
  engine::Node* closeButton = nullptr;
  engine::Node* openButton = nullptr;
  engine::Node* dim = nullptr;
};
