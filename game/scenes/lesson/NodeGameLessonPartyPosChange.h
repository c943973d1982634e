// NodeGameLessonPartyPosChange: a modal panel over the party editor where the eight members
// of one party are dragged onto each other's places; confirm writes the new order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
class Touch;
}  // namespace engine
class NodeMovableChara;

class NodeGameLessonPartyPosChange : public BaseNode {
 public:
  static constexpr int kSlots = 8;
  static constexpr float kGrabDistance = 50;
  static constexpr float kWideShift = 125;

  static NodeGameLessonPartyPosChange* createWithParent(Base* scene);

  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);
  void setLeadetSkill(int index);
  void onChange(engine::Ref* sender);
  void onBack(engine::Ref* sender);
  engine::Vec2 changePos(int slot) const;

  FieldMap party;
  std::vector<NodeMovableChara*> icons;
  engine::Label* skillName = nullptr;
  engine::Label* skillDetail = nullptr;

 private:
  void setUpUi();
  bool isSetUp_ = false;
};
