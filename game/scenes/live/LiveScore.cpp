/*
 * Turns judgements into combo, score, counts and life. setJudge first lets the active skills
 * change the judgement, then updates the combo, its rate and the score in that order, so a note is
 * scored with the combo it has just reached.
 */
#include "scenes/live/LiveScore.h"

#include <algorithm>
#include <cmath>

LiveScore::LiveScore(const JudgeTables& tables, int notes, float base, int lifeMax)
    : life(lifeMax), maxLife(lifeMax), noteCount(notes), basePerNote(base), tables_(tables) {}

// The steps must rise by percent, as the last one reached wins: a combo of 50 in 200 notes is 25
// percent. Below the first step the rate stays 1.
float LiveScore::comboRateFor(int combo) const {
  // A chart without notes has no combo to rate.
  const float percent = noteCount > 0 ? static_cast<float>(combo) / static_cast<float>(noteCount) * 100 : 0;
  float rate = 1;
  for (const ComboStep& step : tables_.combo) {
    if (step.percent > percent) break;
    rate = step.rate;
  }
  return rate;
}

int LiveScore::effectiveJudge(int j, int n) {
  const bool toPerfect = (j == kGreat && mods.greatToPerfect) || (j == kGood && mods.goodToPerfect) ||
                         (j == kBad && mods.badToPerfect) || (j == kMiss && mods.missToPerfect);
  const int e = (j == kPerfect || toPerfect) ? kPerfect : j;
  const bool keeps = e == kPerfect || e == kGreat || (e == kGood && mods.keepComboOnGood);
  currentCombo = keeps ? currentCombo + n : 0;
  return e;
}

void LiveScore::takeDamage(int damage, bool prevented) {
  if (life > 0 && !prevented) life -= damage;
  if (life < 0) life = 0;
  if (life == 0) failed = true;
}

int LiveScore::setJudge(int j, int n, int damage, bool countOne) {
  const int e = effectiveJudge(j, n);
  comboRate = comboRateFor(currentCombo) + mods.comboBonus;
  // The combo has already used the caller's n; from here n only feeds the counts.
  if (countOne && (e == kBad || e == kMiss)) n = 1;
  checkScore(e);
  counts[e] += n;
  if (e == kBad) takeDamage(damage, mods.noDamageOnBad);
  // A MISS costs its damage once.
  if (e == kMiss) takeDamage(damage, mods.noDamageOnMiss);
  maxCombo = std::max(maxCombo, currentCombo);
  return e;
}

void LiveScore::checkScore(int j) {
  const float plain = tables_.rate[j] * basePerNote * comboRate;
  // Only PERFECT, GREAT and GOOD have a raise; the array has no entry beyond them.
  const float up = j <= kGood ? mods.judgeUpPercent[j] : 0.0f;
  if (up == 0) {
    score += std::ceil(plain);
    return;
  }
  // In hundredths, so that a 20 % raise of 100 is 120, not the 120.000005 of 1.2f.
  score += static_cast<float>(std::ceil(static_cast<double>(plain) * (100.0 + static_cast<double>(up)) / 100.0));
}
