// NodeGameLessonLimitBreakItemList: a popup with the player's stock of each girl's
// limit-break item.
#pragma once

#include <array>

#include "framework/BaseNode.h"

class NodeGameLessonLimitBreakItemList : public BaseNode {
 public:
  static constexpr int kGirls = 8;
  static NodeGameLessonLimitBreakItemList* createWithParent(Base* scene);
  void onEnter() override;

  std::array<int, kGirls> stock{};

 private:
  void initValues();
  void setUpUi();
  bool isSetUp_ = false;
};
