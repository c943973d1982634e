// GameLevelUpEventTopScene: the top of a level-up event (scene 4000). It learns the points
// the server holds by posting a gain of 0, then plays the event's music and shows the panel
// with the home button; the target card is chosen on the member list among the event girl's cards.
#pragma once

#include "core/Variant.h"
#include "framework/Base.h"

class NodeGameLevelUpEventTop;
class NodeGameLessonCharaList;

class GameLevelUpEventTopScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void checkServerData();
  void setUpUi();
  void openTargetList();

  FieldMap eventRow;
  FieldMap levelUpEvent;
  NodeGameLevelUpEventTop* panel = nullptr;
  NodeGameLessonCharaList* targetList = nullptr;

 private:
  bool isEntered_ = false;
};
