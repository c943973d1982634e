// NodeGameLevelUpEventTop: the level-up event's panel: the points held, the point rewards
// (the reached ones stamped), the target card with its level, experience and skill, and the
// party bonus of the event girl's cards. The rule pages open by themselves on the first
// visit of each event.
#pragma once

#include "core/Variant.h"
#include "scenes/event/EventPointPanel.h"

class NodeGameLevelUpEventTop : public EventPointPanel {
 public:
  static constexpr int kTargetTag = 88888872;

  static NodeGameLevelUpEventTop* createWithParent(Base* scene);
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setTargetCharaInfo();
  // The bonus the main party's cards of the event girl add, by their rarity.
  static int partyBonus(const FieldMap& levelUpEvent, std::vector<FieldMap>* cards = nullptr);

  FieldMap levelUpEvent;
  FieldMapList rewards;
  FieldMap levelUpData;
  int targetLevel = 0;

 protected:
  void readEvent(int eventId) override;
  void setUpUi() override;

 private:
  void setUpPersonalRewadList();
  std::string ruleSettingKey() const;
  engine::Node* listLayer_ = nullptr;
  engine::Node* selectButton_ = nullptr;
};
