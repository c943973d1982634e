// CharaSkill: the live skill one party member brings: its kind and master row, the condition
// that gives it a chance to fire (time played, combo, perfects or notes reached in steps), and
// how long it stays active once it has fired.
#pragma once

#include "core/Variant.h"

class CharaSkill {
 public:
  enum Kind { kNone = 0, kScoreUp = 1, kComboUp = 2, kComboKeep = 3, kLifeUp = 4, kToPerfect = 5, kGuard = 6, kScorePlus = 7 };
  enum Condition { kTime = 0, kCombo = 1, kPerfectCount = 2, kNoteCount = 3 };
  // How long the one-shot kinds (life up, score plus) stay lit.
  static constexpr float kOneShotFrames = 180;

  virtual ~CharaSkill() = default;

  void init(int kind, int subId, int level, int charaId, int status);
  // Draws the chance (a random number) every call, so the sequence of draws does not depend on
  // the play; true when the condition is met and the chance fires the skill.
  bool checkSkillCondition(float dt, int combo, int perfects, int notes);
  void initSkill();
  void useSkill(float dt);
  bool isSkillEnable() const { return isEnabled; }
  // An int column of the skill row.
  int value(const char* column) const;

  int kind = kNone;
  int subId = 0;
  int level = 0;
  int charaId = 0;
  int status = 0;
  int conditionKind = kTime;
  int rare = 0;
  int girlNo = 0;
  FieldMap skillRow;
  bool isEnabled = false;
  float remainingTime = 0;
  float remainingFrames = 0;
  float conditionTimer = 0;
  int lastComboStep = 0;
  int lastPerfectStep = 0;
  int lastNoteStep = 0;
  int percentage = 0;

 private:
  bool isOneShot() const { return kind == kLifeUp || kind == kScorePlus; }
  bool stepReached(int count, const char* column, int& lastStep) const;
  bool conditionMet(float dt, int combo, int perfects, int notes);
};
