/*
 * Decides when a live skill fires and how long it stays active. init must come first: it loads the
 * skill row and settles on one condition, or on kNone, which keeps the skill from firing.
 * checkSkillCondition tests that condition and then the percentage, and on success sets isEnabled
 * and lets initSkill load the remaining frames or time. useSkill runs these down and clears
 * isEnabled at zero.
 */
#include "scenes/live/CharaSkill.h"

#include "data/master/DataMaster.h"
#include "engine/Random.h"

namespace {
constexpr int kMissingRow = -1;
constexpr uint32_t kPercent = 100;
}  // namespace

int CharaSkill::value(const char* column) const { return fieldOf(skillRow, column).asInt(); }

void CharaSkill::init(int skillKind, int skillSubId, int skillLevel, int chara, int cardStatus) {
  kind = skillKind;
  subId = skillSubId;
  level = skillLevel;
  charaId = chara;
  status = cardStatus;
  skillRow = DataMaster::getInstance()->getSkill(kind, subId, level);
  if (value("ID") == kMissingRow) {
    kind = kNone;
    return;
  }
  percentage = value("PERCENTAGE");
  if (fieldOf(skillRow, "CONDITION_TIME").asFloat() >= 1) {
    conditionKind = kTime;
  } else if (value("CONDITION_COMBO") >= 1) {
    conditionKind = kCombo;
  } else if (value("CONDITION_PERFECT") >= 1) {
    conditionKind = kPerfectCount;
  } else if (value("CONDITION_NODE_COUNT") >= 1) {
    conditionKind = kNoteCount;
  } else {
    kind = kNone;
  }
}

bool CharaSkill::stepReached(int count, const char* column, int& lastStep) const {
  // init chose this condition because its column is at least 1, so the divisor is not zero. With a
  // column of 50, counts 50 to 99 are step 1 and pass once, and 100 passes again; a count below 50
  // resets the step.
  const int step = count / value(column);
  if (step == 0) {
    lastStep = 0;
    return false;
  }
  if (step == lastStep) return false;
  lastStep = step;
  return true;
}

bool CharaSkill::conditionMet(float dt, int combo, int perfects, int notes) {
  switch (conditionKind) {
    case kTime:
      conditionTimer += dt;
      if (conditionTimer < fieldOf(skillRow, "CONDITION_TIME").asFloat()) return false;
      conditionTimer = 0;
      return true;
    case kCombo: return stepReached(combo, "CONDITION_COMBO", lastComboStep);
    case kPerfectCount: return stepReached(perfects, "CONDITION_PERFECT", lastPerfectStep);
    default: return stepReached(notes, "CONDITION_NODE_COUNT", lastNoteStep);
  }
}

bool CharaSkill::checkSkillCondition(float dt, int combo, int perfects, int notes) {
  if (kind == kNone) return false;
  const uint32_t r = engine::Random::next();
  if (!conditionMet(dt, combo, perfects, notes)) return false;
  // A percentage of 30 passes for remainders 0 to 29.
  if (static_cast<int>(r % kPercent) >= percentage) return false;
  isEnabled = true;
  initSkill();
  return true;
}

void CharaSkill::initSkill() {
  if (isOneShot()) {
    remainingFrames = kOneShotFrames;
  } else {
    remainingTime = fieldOf(skillRow, "DURATION").asFloat();
  }
}

void CharaSkill::useSkill(float dt) {
  if (!isEnabled) return;
  if (isOneShot()) {
    if (remainingFrames > 0) remainingFrames -= 1;
    if (remainingFrames <= 0) isEnabled = false;
    return;
  }
  remainingTime -= dt;
  if (remainingTime <= 0) isEnabled = false;
}
