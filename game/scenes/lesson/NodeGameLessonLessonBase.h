// NodeGameLessonLessonBase: the lesson of one base card, with partner cards (used up) or
// lesson programs (items, consumed). The partner tab shows the chosen partners and what they
// cost; the program tab a list whose plus and minus buttons repeat while held; the status
// panel shows the card now and, alternating with it, after the lesson. The lesson is stored
// in one transaction, then the used partners are reported and the hub's chain leads to the
// animation. Split by topic: lesson_programs.cpp (the program list), lesson_status.cpp (the
// status panel).
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameLessonLessonBase : public BaseNode {
 public:
  enum Tab { kPartners = 0, kPrograms = 1 };
  static constexpr int kRepeatPeriod = 3;
  static constexpr int kFirstRepeat = -12;

  struct Program {
    FieldMap master;
    int owned = 0;
    int expValue = 0;
    int skillValue = 0;
    int chosen = 0;
    engine::Label* chosenLabel = nullptr;
    engine::Label* ownedLabel = nullptr;
    engine::Node* plusButton = nullptr;
  };

  static NodeGameLessonLessonBase* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  float getSkillLvUpPercent() const;
  float getLvKeisuByItem(int skillValue) const;
  void onConfirmLesson(engine::Ref* sender);
  void doLesson();
  void gotoAnimation();
  void updateSozaiInfo();
  void updateLabels();
  void setBaseCharaInfo();
  void onTabBtn(engine::Ref* sender);
  void usePlusItem();
  void useMinusItem();

  FieldMap baseRow;
  FieldMap baseMaster;
  int tab = kPartners;
  bool hasRarePartner = false;
  float programChance = 0;
  int expToCap = 0;
  std::vector<Program> programs;
  int heldPlus = -1;
  int heldMinus = -1;
  int holdCounter = 0;

  engine::Label* coinLabel = nullptr;
  engine::Label* costLabel = nullptr;
  engine::Label* expLabel = nullptr;
  engine::Node* emptyFrame = nullptr;
  engine::Node* filledFrame = nullptr;
  engine::Node* partnerIcons = nullptr;
  engine::Node* programFrame = nullptr;
  engine::Node* tabButtons[2] = {nullptr, nullptr};
  engine::Node* statusPanel = nullptr;
  engine::Node* baseCard = nullptr;

 private:
  void setUpUi();
  void setUpItemList();
  void step();
  void onSozaiSelectBtn(engine::Ref* sender);
  void onBack(engine::Ref* sender);
  void popup(const std::string& title, const std::string& message);
  // Worked out from the chosen ids, whatever the partner area last showed.
  bool choosesRarePartner() const;
  void tintPlusButtons(bool grey);
  void addNowLayer(engine::Node* frame, float barX, float barLength, const std::string& barImage);
  engine::Node* addAfterLayer(engine::Node* frame, float barX, float barLength, const std::string& barImage);

  bool isSetUp_ = false;
};
