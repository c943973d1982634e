// LiveScore: what one judgement does to the combo, the combo rate, the score, the counts and
// the life. The live's skills write their modifiers into `mods` each frame.
#pragma once

#include <array>

#include "scenes/live/JudgeTables.h"

// The modifiers of the skills active in this play frame, emptied and refilled every frame.
struct PartySkill {
  bool greatToPerfect = false;
  bool goodToPerfect = false;
  bool badToPerfect = false;
  bool missToPerfect = false;
  bool keepComboOnGood = false;
  bool noDamageOnBad = false;
  bool noDamageOnMiss = false;
  float comboBonus = 0;
  // Summed "PERFECT_UP", "GREAT_UP", "GOOD_UP" percentages of the active score skills.
  std::array<float, 3> judgeUpPercent{};

  void clearValues() { *this = PartySkill{}; }
};

class LiveScore {
 public:
  LiveScore(const JudgeTables& tables, int noteCount, float basePerNote, int maxLife);

  // Applies judgement j counted n times, taking `damage` life for a BAD or a MISS; with
  // countOne a BAD or MISS counts once. Returns the effective judgement.
  int setJudge(int j, int n = 1, int damage = 1, bool countOne = false);
  // Adds the score of one judgement at the current combo rate.
  void checkScore(int j);
  // Life back to the maximum (a continue).
  void refillLife() { life = maxLife; failed = false; }

  PartySkill mods;
  int currentCombo = 0;
  int maxCombo = 0;
  float comboRate = 1;
  float score = 0;
  std::array<int, 5> counts{};
  int life = 0;
  int maxLife = 0;
  int noteCount = 0;
  float basePerNote = 0;
  // Set when a judgement brought the life to 0; the live decides what failing means.
  bool failed = false;

 private:
  float comboRateFor(int combo) const;
  int effectiveJudge(int j, int n);
  void takeDamage(int damage, bool prevented);

  const JudgeTables& tables_;
};
