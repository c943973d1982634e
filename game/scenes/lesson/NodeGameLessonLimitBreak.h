// NodeGameLessonLimitBreak: the limit break of one evolved card with its girl's items. Plus
// and minus choose how many items to use (never past ten steps); the step icons blink where
// the chosen items would add. The limit break is stored in one transaction, the party
// reported, and the panel stays on the card for another.
#pragma once

#include <array>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameLessonLimitBreak : public BaseNode {
 public:
  static constexpr int kStepIcons = 10;
  static NodeGameLessonLimitBreak* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  int getUpLvByUseItem(int items) const;
  void onLimitBreak(engine::Ref* sender);
  void doLimitBreak();
  void gotoAnimation();
  void onPlus();
  void onMinus();

  FieldMap card;
  FieldMap master;
  FieldMap itemRow;
  int girl = 0;
  int rarity = 0;
  int steps = 0;
  int itemId = 0;
  int owned = 0;
  int use = 0;
  int added = 0;
  std::array<engine::Node*, kStepIcons> stepIcons{};
  engine::Node* statusLayer = nullptr;
  engine::Label* useLabel = nullptr;
  engine::Label* ownedLabel = nullptr;
  engine::Label* restLabel = nullptr;
  engine::Node* minusButton = nullptr;
  engine::Node* plusButton = nullptr;
  engine::Node* startButton = nullptr;

 private:
  void initValues();
  void setUpUi();
  void setLimitBreakStatus();
  void refreshCounts();
  bool isSetUp_ = false;
};
