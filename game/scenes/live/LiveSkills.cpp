/*
 * Runs the party's skills once per frame around the notes. step clears the modifier block, tests
 * each skill, applies what the fired ones do at once and lets the active ones add to the block;
 * countDown then runs the skills' time down after the judgements have read it. The four cut-in
 * flags follow the view: checkLiveSkillEffect raises a side's busy and shown flags, and the
 * callbacks given to the view lower them.
 */
#include "scenes/live/LiveSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "scenes/live/JudgeTables.h"

namespace {
constexpr float kPercent = 100;
// The indicator each kind lights (kind 5 lights none).
constexpr int kIndicatorOfKind[] = {-1, 0, 2, 2, 1, -1, 3, 4};

bool on(const CharaSkill& skill, const char* column) { return skill.value(column) == 1; }
}  // namespace

LiveSkills::LiveSkills(const std::vector<LiveSkillCard>& cards, float scorePlusBase, bool cutInsDisabled,
                       LiveSkillView& view)
    : scorePlusBase_(scorePlusBase), view_(view) {
  for (const LiveSkillCard& card : cards) {
    auto skill = std::make_unique<CharaSkill>();
    skill->init(card.kind, card.subId, card.level, card.charaId, card.status);
    skill->rare = card.rare;
    skill->girlNo = card.girlNo;
    // The index told to the view is the position the skill takes on the next line, so the two
    // lists stay aligned.
    view_.addMember(static_cast<int>(partySkills_.size()), card.slot, *skill);
    partySkills_.push_back(std::move(skill));
  }
  // Marking both sides busy is how cut-ins are switched off: checkLiveSkillEffect then finds no
  // free side, and no cut-in starts whose callback would clear the flags.
  leftCutInBusy = rightCutInBusy = cutInsDisabled;
}

void LiveSkills::step(float dt, LiveScore& score, int notes) {
  score.mods.clearValues();
  if (skillVoiceCooldown > 0) --skillVoiceCooldown;
  bool overlays[LiveSkillView::kIndicators] = {};
  std::vector<FieldMap> cutIns;
  for (size_t i = 0; i < partySkills_.size(); ++i) {
    CharaSkill& skill = *partySkills_[i];
    if (skill.checkSkillCondition(dt, score.currentCombo, score.counts[kPerfect], notes)) {
      fire(static_cast<int>(i), skill, score, cutIns);
    }
    view_.showSkillIcon(static_cast<int>(i), skill.isSkillEnable());
    if (skill.isSkillEnable()) fill(skill, score.mods, overlays);
  }
  // Held back until all skills are tested, so when two cut-ins start in one frame the first
  // already sees both sides marked shown.
  for (const FieldMap& request : cutIns) showSkillEffect(request);
  for (int indicator = 0; indicator < LiveSkillView::kIndicators; ++indicator) {
    view_.showSkillIndicator(indicator, overlays[indicator]);
  }
}

void LiveSkills::fire(int index, CharaSkill& skill, LiveScore& score, std::vector<FieldMap>& cutIns) {
  FieldMap request = checkLiveSkillEffect(index, skill.charaId, skill.status, skill.rare);
  if (!request.empty()) cutIns.push_back(std::move(request));
  if (skill.kind == CharaSkill::kLifeUp) score.life = std::min(score.life + skill.value("VALUE"), score.maxLife);
  if (skill.kind == CharaSkill::kScorePlus) {
    // Rounded up: a base of 12345 with VALUE 5 gives 617.25, so 618 points.
    score.score += std::ceil(scorePlusBase_ * static_cast<float>(skill.value("VALUE")) / kPercent);
  }
  if (skillVoiceCooldown == 0) {
    // Counted in steps, not seconds: after a voice the next 119 steps stay silent, whichever skill
    // fires.
    skillVoiceCooldown = kVoiceCooldownFrames;
    const int variant = static_cast<int>(engine::Random::next() % kVoiceVariants) + 1;
    view_.playSkillVoice(engine::formatText("liveskill_girl%d_%d", skill.girlNo, variant));
  }
}

void LiveSkills::fill(const CharaSkill& skill, PartySkill& mods, bool (&overlays)[LiveSkillView::kIndicators]) {
  switch (skill.kind) {
    case CharaSkill::kScoreUp:
      mods.judgeUpPercent[kPerfect] += static_cast<float>(skill.value("PERFECT_UP"));
      mods.judgeUpPercent[kGreat] += static_cast<float>(skill.value("GREAT_UP"));
      mods.judgeUpPercent[kGood] += static_cast<float>(skill.value("GOOD_UP"));
      break;
    case CharaSkill::kComboUp: mods.comboBonus += static_cast<float>(skill.value("COMBO_UP")) / kPercent; break;
    case CharaSkill::kComboKeep: mods.keepComboOnGood = true; break;
    case CharaSkill::kToPerfect:
      // The flags are joined with or, so a second active skill without the column does not switch
      // off what the first one granted.
      mods.greatToPerfect = mods.greatToPerfect || on(skill, "GREAT");
      mods.goodToPerfect = mods.goodToPerfect || on(skill, "GOOD");
      mods.badToPerfect = mods.badToPerfect || on(skill, "BAD");
      mods.missToPerfect = mods.missToPerfect || on(skill, "MISS");
      break;
    case CharaSkill::kGuard:
      mods.noDamageOnBad = mods.noDamageOnBad || on(skill, "BAD_SAFE");
      mods.noDamageOnMiss = mods.noDamageOnMiss || on(skill, "MISS_SAFE");
      break;
    default: break;
  }
  const int indicator = kIndicatorOfKind[std::clamp<int>(skill.kind, 0, CharaSkill::kScorePlus)];
  if (indicator >= 0) overlays[indicator] = true;
}

void LiveSkills::countDown(float dt) {
  for (auto& skill : partySkills_) skill->useSkill(dt);
}

FieldMap LiveSkills::checkLiveSkillEffect(int slotIndex, int charaId, int status, int rare) {
  bool isLeft = false;
  // Index 2 takes the left side, or the right one if the left is busy; index 5 tries the right
  // side alone.
  if (slotIndex < kLeftSideSlots && !leftCutInBusy) {
    leftCutInBusy = leftCutInShown = true;
    isLeft = true;
  } else if (!rightCutInBusy) {
    rightCutInBusy = rightCutInShown = true;
  } else {
    return {};
  }
  return {{"isLeft", isLeft}, {"i", slotIndex}, {"charaId", charaId}, {"charaStatus", status}, {"charaRare", rare}};
}

void LiveSkills::showSkillEffect(const FieldMap& request) {
  const bool isLeft = fieldOf(request, "isLeft").asBool();
  bool& shown = isLeft ? leftCutInShown : rightCutInShown;
  bool& busy = isLeft ? leftCutInBusy : rightCutInBusy;
  // The callbacks hold references to this object's flags, so it must stay in place until the view
  // has run both.
  view_.showSkillEffect(fieldOf(request, "i").asInt(), fieldOf(request, "charaRare").asInt(), isLeft,
                        leftCutInShown && rightCutInShown, [&shown] { shown = false; }, [&busy] { busy = false; });
}
