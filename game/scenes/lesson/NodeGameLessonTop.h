// NodeGameLessonTop: the lesson menu, six buttons (parties, lesson, evolution, limit break,
// sale, member list) that slide out and then name the panel the hub opens. Entered with a
// sub-mode of 2, 3 or 4, it presses the lesson, evolution or limit-break button by itself
// once it has slid in.
#pragma once

#include <array>
#include <string>

#include "framework/BaseNode.h"

class NodeGameLessonTop : public BaseNode {
 public:
  static constexpr int kButtonCount = 6;
  static NodeGameLessonTop* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onMenu(engine::Ref* sender);

  std::array<engine::Node*, kButtonCount> buttons{};

 private:
  void setUpUi();
  void step();
  bool isSetUp_ = false;
};
