// NodeLevelUpTargetList: the event girl's cards to choose the level-up event's target from,
// in rows over the event top. A tapped card becomes the target: it is written into the
// event's level-up data, "onLevelUpTargetSelect" then "backToEventTopFromTargetSelect" go to
// the scene; the back button sends only the latter.
#pragma once

#include "data/Variant.h"
#include "framework/BaseNode.h"

class NodeLevelUpTargetList : public BaseNode {
 public:
  static NodeLevelUpTargetList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void choose(int userCharaId);

  FieldMap target;  // DataUser::levelUpEventTarget as the scene filled it
  FieldMapList cards;

 private:
  bool isSetUp_ = false;
};
