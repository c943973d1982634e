// LiveSkills: the party's live skills in a play frame: each is tested, the ones that fire play
// their cut-in, voice and one-shot effect (life, score), and the active ones fill the frame's
// modifier block that the judgements read; after the frame's notes they count down.
#pragma once

#include <memory>
#include <vector>

#include "core/Variant.h"
#include "scenes/live/CharaSkill.h"
#include "scenes/live/LiveScore.h"
#include "scenes/live/LiveSkillView.h"

// A filled party slot as the skills see it.
struct LiveSkillCard {
  int slot = 1;
  int kind = 0;
  int subId = 0;
  int level = 0;
  int charaId = 0;
  int status = 0;
  int rare = 0;
  int girlNo = 0;
};

class LiveSkills {
 public:
  static constexpr int kVoiceCooldownFrames = 120;
  static constexpr int kVoiceVariants = 4;
  static constexpr int kSePriority = 5;
  // Party slot indexes 0..4 may take the left cut-in side; the others only the right.
  static constexpr int kLeftSideSlots = 5;

  // scorePlusBase: the party's vocal + perform + visual times the song's level factor.
  LiveSkills(const std::vector<LiveSkillCard>& cards, float scorePlusBase, bool cutInsDisabled, LiveSkillView& view);

  // Before the frame's notes: `notes` is how many have been shown so far.
  void step(float dt, LiveScore& score, int notes);
  // After the frame's notes.
  void countDown(float dt);

  // Reserves a cut-in side for a member; empty when both sides are in use.
  FieldMap checkLiveSkillEffect(int slotIndex, int charaId, int status, int rare);
  const std::vector<std::unique_ptr<CharaSkill>>& partySkills() const { return partySkills_; }

  bool leftCutInBusy = false;
  bool rightCutInBusy = false;
  bool leftCutInShown = false;
  bool rightCutInShown = false;
  int skillVoiceCooldown = 0;

 private:
  void fire(int index, CharaSkill& skill, LiveScore& score, std::vector<FieldMap>& cutIns);
  static void fill(const CharaSkill& skill, PartySkill& mods, bool (&overlays)[LiveSkillView::kIndicators]);
  void showSkillEffect(const FieldMap& request);

  std::vector<std::unique_ptr<CharaSkill>> partySkills_;
  float scorePlusBase_;
  LiveSkillView& view_;
};
