// How cards grow and leave: a lesson's experience, coins, luck and skill chance, the skill
// roll, limit-break steps, evolution's items and stat gains, sale prices and which cards may
// leave the collection. Functions of card rows and the master tables only; nothing is stored.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "core/Variant.h"

namespace growth {

inline constexpr int kMaxSkillLevel = 10;
inline constexpr int kMaxLimitBreakSteps = 10;
inline constexpr int kMaxLessonPartners = 11;
inline constexpr int kMaxSaleMarks = 60;
// Item systems of the master: lesson programs and limit-break items.
inline constexpr int kLessonProgramSystem = 3;
inline constexpr int kLimitBreakItemSystem = 7;
// The skill roll draws 0 .. kSkillRollRange - 1 and succeeds below the chance in percent.
inline constexpr int kSkillRollRange = 100;
inline constexpr float kMaxChance = 100;

// What "RESULT_TYPE" of the after row tells the animation and the result panel.
enum ResultType { kLessonResult = 0, kEvolutionResult = 1, kLimitBreakResult = 2 };
// "REASON_ID" of a card that left, in the server's log.
enum LeaveReason { kSold = 1, kLessonPartner = 2 };

// What the chosen partners add up to for this base.
struct PartnerSums {
  int exp = 0;
  int coins = 0;
  int luck = 0;        // partners of the base's girl and rarity
  bool rare = false;   // a partner above rarity 1 (the warning)
};
PartnerSums partnerSums(const FieldMap& base, const FieldMapList& partners);

// What the chosen programs (item id and count) add up to: experience and skill chance.
struct ProgramSums {
  int exp = 0;
  float chance = 0;  // not limited: above 100 it acts as 100
};
ProgramSums programSums(const FieldMap& base, const std::vector<std::pair<int, int>>& programs);

// The partners' skill-level chance in percent, 0 .. 100.
float partnerSkillChance(const FieldMap& base, const FieldMapList& partners);
// What one unit of a skill program of skillValue adds to the chance, in percent.
float programUnitChance(int baseRare, int baseSkillLevel, int skillValue);
// The skill level after a lesson, for the roll drawn (0 .. 99).
int skillLevelAfter(int skillId, int skillLevel, float chance, int drawn);
int luckAfter(int luck, int gain, int maxLuck);

// Limit-break steps that items of the card's girl add, by the card's rarity.
int limitBreakSteps(int rare, int items);
// Whether items more fit under the step cap of a card at steps.
bool limitBreakFits(int rare, int steps, int items);
// The id of the girl's limit-break item; 0 when the master has none.
int limitBreakItemId(int girl);

// The items an evolution needs: {"ITEM_ID", "ITEM_NUM"} per pair with an item, in pair order.
FieldMapList evolutionItems(const FieldMap& evoItemsRow);
// The affection an evolution asks for, by the card's state.
int evolutionLoveCap(const FieldMap& card, const FieldMap& master);
// Evolves the row: the before cap, affection spent, evolved state, stat gains and new cap.
// Returns the row as it stood before (the result panel's before row).
FieldMap evolve(FieldMap& card, const FieldMap& master);

int salePrice(const FieldMap& card);

// The userChara ids placed in any party.
std::set<int> partyMemberIds();
// A card in a party or locked as a favourite stays: it is neither sold nor trained away.
bool mayLeave(const FieldMap& card, const std::set<int>& partyMembers);

}  // namespace growth
