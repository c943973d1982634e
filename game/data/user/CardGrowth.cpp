/*
 * Works out what a growth action gives or costs from card rows and master tables. Sums over
 * partners or programs feed a lesson, and the skill roll, luck limit and limit-break steps turn
 * them into new values. Most functions only compute and return; evolve changes the card row it is
 * given, and storing that row is left to the caller. Party membership is read from the user data
 * once as a set, which mayLeave then tests for each card.
 */
#include "data/user/CardGrowth.h"

#include <algorithm>
#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"

namespace growth {

namespace {

constexpr int kPartySlots = 8;
constexpr int kSrRarity = 3;
constexpr int kCommonRarity = 1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

FieldMap masterOf(const FieldMap& card) { return DataMaster::getInstance()->getCharaData(intOf(card, "CHARA_ID")); }

}  // namespace

PartnerSums partnerSums(const FieldMap& base, const FieldMapList& partners) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap baseMaster = masterOf(base);
  const int baseRare = intOf(baseMaster, "RARE");
  PartnerSums sums;
  for (const FieldMap& partner : partners) {
    const FieldMap partnerMaster = masterOf(partner);
    const int rare = intOf(partnerMaster, "RARE");
    sums.exp += master->getGiveExpByRare(intOf(partner, "LEVEL"), rare);
    // The price depends on the base's level and rarity, not the partner's, so it is the same for
    // each partner: three partners cost three times the amount.
    sums.coins += master->getLessonCoinByRare(intOf(base, "LEVEL"), baseRare);
    // Luck needs the same NO and the same rarity; another rarity of the same girl adds experience
    // but no luck.
    if (intOf(partnerMaster, "NO") == intOf(baseMaster, "NO") && rare == baseRare) ++sums.luck;
    if (rare > kCommonRarity) sums.rare = true;
  }
  return sums;
}

ProgramSums programSums(const FieldMap& base, const std::vector<std::pair<int, int>>& programs) {
  const int baseRare = intOf(masterOf(base), "RARE");
  ProgramSums sums;
  for (const auto& [id, count] : programs) {
    const FieldMap detail = DataMaster::getInstance()->getSubItemDetail(kLessonProgramSystem, id);
    const int exp = intOf(detail, "EXP_VALUE");
    const int skill = intOf(detail, "SKILL_VALUE");
    sums.exp += exp * count;
    // A program that gives experience adds no skill chance, even if its SKILL_VALUE is set.
    if (exp < 1 && skill > 0) {
      sums.chance += programUnitChance(baseRare, intOf(base, "SKILL_LEVEL"), skill) * static_cast<float>(count);
    }
  }
  return sums;
}

float partnerSkillChance(const FieldMap& base, const FieldMapList& partners) {
  const int baseRare = intOf(masterOf(base), "RARE");
  const int skillLevel = intOf(base, "SKILL_LEVEL");
  float sum = 0;
  for (const FieldMap& partner : partners) {
    const int rare = intOf(masterOf(partner), "RARE");
    const float keisu = DataMaster::getLvUpKeisuByRare(baseRare, rare);
    // Adding 1 to both levels keeps level 0 from dividing by zero or wiping out the chance. With
    // keisu 1, partner level 4 and base level 9, this is 1 * 10 * 5 / 10 = 5 percent.
    float chance = keisu * 10.0f * static_cast<float>(intOf(partner, "SKILL_LEVEL") + 1) /
                   static_cast<float>(skillLevel + 1);
    chance = std::max(chance, 0.0f);
    // The same CHARA_ID at rarity 3 or above gives the full 100 on its own, whatever the skill
    // levels.
    if (baseRare >= kSrRarity && intOf(partner, "CHARA_ID") == intOf(base, "CHARA_ID")) chance = kMaxChance;
    sum += chance;
  }
  // The sum is limited, not each partner: 60 and 70 give 100.
  return std::clamp(sum, 0.0f, kMaxChance);
}

float programUnitChance(int baseRare, int baseSkillLevel, int skillValue) {
  const float keisu = static_cast<float>(DataMaster::getLvUpKeisuByItem(baseRare, skillValue));
  return keisu * 10.0f / static_cast<float>(baseSkillLevel + 1);
}

int skillLevelAfter(int skillId, int skillLevel, float chance, int drawn) {
  // The draw must be strictly below the chance: chance 5 succeeds on 0 to 4, chance 0 never does,
  // and chance 100 succeeds on every draw up to 99.
  if (skillId <= 0 || static_cast<float>(drawn) >= chance) return skillLevel;
  // Level 9 becomes 10 and 10 stays 10. The inner max keeps a level already above the cap, so 12
  // stays 12 and is not pulled down.
  return std::min(skillLevel + 1, std::max(skillLevel, kMaxSkillLevel));
}

int luckAfter(int luck, int gain, int maxLuck) { return std::min(luck + gain, maxLuck); }

int limitBreakSteps(int rare, int items) {
  switch (rare) {
    case 2: return 10 * items;
    case 3: return 5 * items;
    case 4: return 2 * items;
    default: return 0;
  }
}

// At rarity 4 with 2 steps taken, 4 items fit (2 + 8 = 10) and 5 do not (2 + 10 = 12). Rarities
// without steps never fit.
bool limitBreakFits(int rare, int steps, int items) {
  return items > 0 && limitBreakSteps(rare, items) > 0 && steps + limitBreakSteps(rare, items) <= kMaxLimitBreakSteps;
}

int limitBreakItemId(int girl) {
  int id = 0;
  for (const FieldMap& row : DataMaster::getInstance()->getSubItemDetails(kLimitBreakItemSystem)) {
    // The loop runs to the end, so the last matching row wins if a girl has several.
    if (intOf(row, "GIRL_ID") == girl) id = intOf(row, "ID");
  }
  return id;
}

FieldMapList evolutionItems(const FieldMap& evoItemsRow) {
  FieldMapList items;
  // The row is taken as one other column plus ITEM_ID and ITEM_NUM pairs: 9 columns give (9 - 1) /
  // 2 = 4 pairs.
  const int pairs = evoItemsRow.empty() ? 0 : static_cast<int>(evoItemsRow.size() - 1) / 2;
  for (int i = 1; i <= pairs; ++i) {
    const int id = fieldOf(evoItemsRow, "ITEM_ID" + std::to_string(i)).asInt();
    if (id == 0) continue;
    items.push_back({{"ITEM_ID", id}, {"ITEM_NUM", fieldOf(evoItemsRow, "ITEM_NUM" + std::to_string(i)).asInt()}});
  }
  return items;
}

int evolutionLoveCap(const FieldMap& card, const FieldMap& master) {
  return intOf(master, intOf(card, "STATUS") != 0 ? "EVO_SINMITSU_MAX" : "SINMITSU_MAX");
}

FieldMap evolve(FieldMap& card, const FieldMap& master) {
  DataMaster* data = DataMaster::getInstance();
  card["LEVEL_MAX"] = data->getMaxLevelByRareForUser(card);
  card["LOVE"] = 0;
  // Compared with the cap from before the evolution, so it must run before LEVEL_MAX is replaced
  // below.
  if (intOf(card, "LEVEL") == intOf(card, "LEVEL_MAX")) card["LEVEL_EXP"] = 0;
  // Taken after the cap, love and experience are adjusted but before STATUS and the stats change,
  // so the before row already shows LOVE 0.
  const FieldMap before = card;
  card["STATUS"] = 1;
  for (const char* stat : {"LIFE", "VOCAL", "PERFORM", "VISUAL"}) {
    card[stat] = intOf(card, stat) + fieldOf(master, std::string("EVO_") + stat + "_UP").asInt();
  }
  // Looked up again because the card now counts as evolved.
  card["LEVEL_MAX"] = data->getMaxLevelByRareForUser(card);
  return before;
}

int salePrice(const FieldMap& card) {
  return DataMaster::getInstance()->getSaleByRare(intOf(card, "LEVEL"), intOf(masterOf(card), "RARE"));
}

std::set<int> partyMemberIds() {
  std::set<int> ids;
  for (const FieldMap& party : DataUser::getInstance()->userParty_get()) {
    for (int slot = 1; slot <= kPartySlots; ++slot) {
      // Ids of 0 or below mark empty slots and are left out of the set.
      const int id = fieldOf(party, "CHARA_ID_" + std::to_string(slot)).asInt();
      if (id > 0) ids.insert(id);
    }
  }
  return ids;
}

bool mayLeave(const FieldMap& card, const std::set<int>& partyMembers) {
  return intOf(card, "FAVORITE") != 1 && partyMembers.count(intOf(card, "ID")) == 0;
}

}  // namespace growth
