// Cards, girls, rarity, levels and skills; the new user card built for a grant.
#include <cmath>
#include <cstdio>

#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace mr = masterrows;

namespace {

constexpr const char* kCharaFile = "master_chara.json";
constexpr const char* kRareFile = "master_rare.json";
constexpr const char* kLevelFile = "master_level.json";
// Together with the count below this covers card ids 9 to 16.
constexpr int kTutorialFirstCard = 9;
constexpr int kTutorialCardCount = 8;
constexpr int kSkillLevelOfKind101 = 10;

FieldMap defaultCardRow() {
  return {{"ID", 0}, {"NO", 0}, {"TYPE", 1}, {"RARE", 1}, {"CAPTAIN_SKILL_ID", 0}, {"CAPTAIN_SKILL_SUB_ID", 0},
          {"SKILL_ID", 0}, {"SKILL_SUB_ID", 0}};
}

// ID -1 marks a skill that was not found; callers must test it rather than whether the row is
// empty.
FieldMap defaultSkillRow() { return {{"ID", -1}}; }

std::string decimal(int value) { return std::to_string(value); }

// A level without a row gives 0, and the check keeps column from logging a lookup on an empty row.
int levelColumn(const FieldMapList& rows, int level, const std::string& column) {
  const FieldMap row = mr::firstRow(rows, mr::keyIs("LEVEL", level));
  return row.empty() ? 0 : mr::intOf(row, column);
}

}  // namespace

const FieldMapList& DataMaster::getCharaData() { return shared(kCharaFile); }

FieldMap DataMaster::getCharaData(int id) {
  const Table rows = table(kCharaFile);
  if (id < 1 || static_cast<size_t>(id) > rows->size()) return defaultCardRow();
  // The card is found by position, not by its ID column: id 1 is the first row. The file must
  // therefore list cards in id order without gaps.
  return (*rows)[static_cast<size_t>(id - 1)];
}

FieldMap DataMaster::getRandomCharaInTutorial() {
  return getCharaData(kTutorialFirstCard + static_cast<int>(engine::Random::next() % kTutorialCardCount));
}

FieldMap DataMaster::getRandomCharaByRarePer(int percent) {
  const int wanted = static_cast<int>(engine::Random::next() % 100) <= percent ? 2 : 1;
  const Table cards = table(kCharaFile);
  const Table ignored = table("master_ignore_live_reward.json");
  // Cards of the wanted rarity, without those listed in the ignore table.
  const FieldMapList candidates = mr::rowsWhere(*cards, [&](const FieldMap& card) {
    return mr::intOf(card, "RARE") == wanted && !mr::anyRow(*ignored, mr::keyIs("ID", mr::intOf(card, "ID")));
  });
  // With no candidate left the pick is made from the whole card table, where neither the rarity
  // nor the ignore list applies.
  return mr::uniformPick(candidates.empty() ? *cards : candidates);
}

// Chooses status, level and skill level by kind, then delegates to the four-argument overload.
// Kind 101 starts with a raised skill level, 102 is evolved at level 1, 103 and 104 are at the
// maximum level of the plain and the evolved card; other kinds give a plain level 1 card.
FieldMap DataMaster::getInitialCharaData(int charaId, int kind) {
  const FieldMap card = getCharaData(charaId);
  // getCharaData answers an unknown id with the default row, so the ID has to be tested as well.
  if (card.empty() || mr::intOf(card, "ID") == 0) return {};
  const int rare = mr::intOf(card, "RARE");
  switch (kind) {
    case 101: return getInitialCharaData(charaId, 0, 1, kSkillLevelOfKind101);
    case 102: return getInitialCharaData(charaId, 1, 1, 1);
    case 103: return getInitialCharaData(charaId, 0, getMaxLevelByRareForMaster(rare, 0), 1);
    case 104: return getInitialCharaData(charaId, 1, getMaxLevelByRareForMaster(rare, 1), 1);
    default: return getInitialCharaData(charaId, 0, 1, 1);
  }
}

// Builds a complete user card from the master card: initial stats, evolution bonus, then the gain
// of each level. Returns an empty row for an unknown card.
FieldMap DataMaster::getInitialCharaData(int charaId, int status, int level, int skillLevel) {
  const FieldMap card = getCharaData(charaId);
  if (card.empty() || mr::intOf(card, "ID") == 0) return {};
  const int rare = mr::intOf(card, "RARE");
  const int levelMax = getMaxLevelByRareForMaster(rare, 0);
  const int evoLevelMax = getMaxLevelByRareForMaster(rare, 1);
  const bool evolved = status == 1;
  int vocal = mr::intOf(card, "VOCAL_INIT");
  int perform = mr::intOf(card, "PERFORM_INIT");
  int visual = mr::intOf(card, "VISUAL_INIT");
  int life = mr::intOf(card, "LIFE_INIT");
  // The evolution bonus is added once and is the only change to life; the level gains below raise
  // just the other three stats.
  if (evolved) {
    life += mr::intOf(card, "EVO_LIFE_UP");
    vocal += mr::intOf(card, "EVO_VOCAL_UP");
    perform += mr::intOf(card, "EVO_PERFORM_UP");
    visual += mr::intOf(card, "EVO_VISUAL_UP");
  }
  // The initial stats already stand for level 1, so gains start at step 2. With VOCAL_INIT 100 and
  // VOCAL_LVUP 5, level 4 gives 100 + 3 * 5 = 115. For an evolved card whose evolved maximum is
  // 60, steps 61 and up read the LIMIT_BREAK_ columns instead.
  for (int step = 2; step <= level; ++step) {
    const std::string prefix = evolved && step > evoLevelMax ? "LIMIT_BREAK_" : "";
    vocal += mr::intOf(card, prefix + "VOCAL_LVUP");
    perform += mr::intOf(card, prefix + "PERFORM_LVUP");
    visual += mr::intOf(card, prefix + "VISUAL_LVUP");
  }
  const std::string now = decimal(static_cast<int>(engine::Clock::now()));
  // Values are written as text, like the rows of the local user database. LEVEL is at least 1 even
  // if a lower level was passed.
  return {{"CHARA_ID", decimal(charaId)},
          {"STATUS", decimal(status)},
          {"AWAKE_STATUS", "0"},
          {"LEVEL", decimal(std::max(level, 1))},
          {"LEVEL_EXP", "0"},
          {"LEVEL_LIMIT_BREAK", "0"},
          {"LIFE", decimal(life)},
          {"VOCAL", decimal(vocal)},
          {"PERFORM", decimal(perform)},
          {"VISUAL", decimal(visual)},
          {"LOVE", "0"},
          {"LOVE_EXP", "0"},
          {"LUCK", "0"},
          {"SKILL_LEVEL", decimal(skillLevel)},
          {"FAVORITE", "0"},
          {"MEMBER", "1"},
          {"GIRL_NO", decimal(mr::intOf(card, "NO"))},
          {"TYPE", decimal(mr::intOf(card, "TYPE"))},
          {"RARE", decimal(rare)},
          {"LEVEL_MAX", decimal(evolved ? evoLevelMax : levelMax)},
          {"EVO_LEVEL_MAX", decimal(evoLevelMax)},
          {"SINMITSU_MAX", decimal(mr::intOf(card, "SINMITSU_MAX"))},
          {"EVO_SINMITSU_MAX", decimal(mr::intOf(card, "EVO_SINMITSU_MAX"))},
          {"EVO_ITEM", decimal(mr::intOf(card, "EVO_ITEM"))},
          {"SYSTEM_STATUS", "0"},
          {"SYSTEM_FIRST_TIME", now},
          {"SYSTEM_ACCESS_TIME", now}};
}

const FieldMapList& DataMaster::getGirl() { return shared("master_girl_new.json"); }
FieldMapList DataMaster::getPersonalChapterTitle() { return getGirl(); }

// An unknown id gives an empty name.
std::string DataMaster::getGirlName(int id) {
  const FieldMap girl = mr::firstRow(*table("master_girl_new.json"), mr::keyIs("ID", id));
  return girl.empty() ? std::string() : mr::textOf(girl, "NAME");
}

const FieldMapList& DataMaster::getUserRankData() { return shared("master_user_rank.json"); }

FieldMap DataMaster::getUserRankData(int rank) {
  return mr::firstRow(*table("master_user_rank.json"), mr::keyIs("RANK", rank));
}

// Rarity counts from 1 and selects the row by position, so rarity 3 is the third row. A rarity
// outside the table is logged by rowAt and gives an empty row.
FieldMap DataMaster::getRareData(int rare) { return mr::rowAt(*table(kRareFile), rare - 1); }

int DataMaster::getMaxLevelByRareForMaster(int rare, int evolved) {
  const FieldMap row = getRareData(rare);
  if (row.empty()) return 0;
  return mr::intOf(row, evolved != 0 ? "EVO_LEVEL_MAX" : "LEVEL_MAX");
}

// For an evolved card the levels gained by limit break are added to the master maximum: 5 on top
// of 60 allows level 65. A card with STATUS 0 ignores LEVEL_LIMIT_BREAK.
int DataMaster::getMaxLevelByRareForUser(const FieldMap& userCard) {
  const int rare = mr::intOf(userCard, "RARE");
  if (mr::intOf(userCard, "STATUS") != 0) {
    return mr::intOf(userCard, "LEVEL_LIMIT_BREAK") + getMaxLevelByRareForMaster(rare, 1);
  }
  return getMaxLevelByRareForMaster(rare, 0);
}

const FieldMapList& DataMaster::getLevel() { return shared(kLevelFile); }

// Rarity selects the column and level the row: rarity 3 reads EXP_SR. The sale, lesson and
// given-experience getters work the same way with their own column stems.
int DataMaster::getNextExpByRare(int level, int rare) {
  return levelColumn(*table(kLevelFile), level, "EXP" + mr::raritySuffix(rare));
}

int DataMaster::getSaleByRare(int level, int rare) {
  return levelColumn(*table(kLevelFile), level, "SELL" + mr::raritySuffix(rare));
}

int DataMaster::getLessonCoinByRare(int level, int rare) {
  return levelColumn(*table(kLevelFile), level, "COIN" + mr::raritySuffix(rare));
}

const FieldMapList& DataMaster::getGiveExp() { return shared("master_give_exp.json"); }

int DataMaster::getGiveExpByRare(int level, int rare) {
  return levelColumn(*table("master_give_exp.json"), level, "GIVEEXP" + mr::raritySuffix(rare));
}

FieldMap DataMaster::getEvoItems(int pattern) {
  return mr::firstRow(*table("master_evo_item.json"), mr::keyIs("PATTERN", pattern));
}

FieldMap DataMaster::getLuckKeisu(int luck) {
  const FieldMap row = mr::firstRow(*table("master_luck.json"), mr::keyIs("LUCK", luck));
  // A luck value without a row yields 1 for both columns, so callers always get a usable row.
  return row.empty() ? FieldMap{{"GET_COIN", 1}, {"GET_RARE", 1}} : row;
}

FieldMap DataMaster::getCaptainSkill(int file, int skillId) {
  const FieldMap row =
      mr::firstRow(*table(mr::fileName("master_captain_skill%d.json", file)), mr::keyIs("SKILL_ID", skillId));
  return row.empty() ? defaultSkillRow() : row;
}

int DataMaster::getCaptainSkillUp(int file, int skillId, int parameter, int type) {
  const FieldMap skill = getCaptainSkill(file, skillId);
  // The default row holds nothing but ID, so reading a bonus column from it would log a missing
  // column.
  if (mr::intOf(skill, "ID") == -1) return 0;
  // The column name is put together from both arguments: type 2 with parameter 1 reads COOL_VOCAL.
  // Other types fall back to CUTE_ and other parameters to LIFE.
  const char* prefix = type == 2 ? "COOL_" : type == 3 ? "FINE_" : "CUTE_";
  const char* name = parameter == 1 ? "VOCAL" : parameter == 2 ? "PERFORM" : parameter == 3 ? "VISUAL" : "LIFE";
  return mr::intOf(skill, std::string(prefix) + name);
}

FieldMap DataMaster::getSkill(int file, int id, int level) {
  // A skill has one row per level, so both ID and LEVEL must match.
  const FieldMap row = mr::firstRow(*table(mr::fileName("master_skill%d.json", file)), mr::keysAre("ID", id, "LEVEL", level));
  return row.empty() ? defaultSkillRow() : row;
}

bool DataMaster::isGirlInGroup(int girlId, int groupId) {
  // Girl 0 counts as a member of every group, without a table lookup.
  return girlId == 0 || mr::anyRow(*table("master_group_member.json"), mr::keysAre("GIRL_ID", girlId, "ID", groupId));
}

const FieldMapList& DataMaster::getIgnoreLiveRewardCharas() { return shared("master_ignore_live_reward.json"); }

FieldMap DataMaster::getCharaDropData(int id) {
  return mr::firstRow(*table("master_chara_drop.json"), mr::keyIs("ID", id));
}

// The sheet names the file and tableId selects the rows within it. Rows whose weight is not
// positive are dropped, so any non-empty result can be drawn from by weight.
FieldMapList DataMaster::getCharasByTableId(int tableId, const std::string& sheet) {
  return mr::rowsWhere(*table(mr::fileName("master_%s.json", sheet)), [tableId](const FieldMap& row) {
    return mr::intOf(row, "ID") == tableId && mr::intOf(row, "PER") > 0;
  });
}

// Draws a table row by weight, then resolves its CHARA_ID to the card. An empty row means nothing
// could be drawn; a CHARA_ID outside the card table gives the default card row instead.
FieldMap DataMaster::getRareCharaByRarePer(int tableId, const std::string& sheet) {
  const FieldMap drawn = mr::weightedDraw(getCharasByTableId(tableId, sheet));
  return drawn.empty() ? FieldMap{} : getCharaData(mr::intOf(drawn, "CHARA_ID"));
}

int DataMaster::getUpParam(int value, float percent) {
  const float base = static_cast<float>(value);
  // Only the increase is rounded up: 105 with 10 percent adds 10.5, rounded to 11, giving 116.
  return static_cast<int>(base + std::ceil(base * percent / 100.0f));
}

float DataMaster::getLvUpKeisuByRare(int targetRare, int materialRare) {
  static constexpr float kByRare[4][4] = {{0, 0, 0, 0}, {7, 5, 1.5f, 0.5f}, {12, 9, 6, 3}, {15, 12, 9, 6}};
  if (targetRare < 1 || targetRare > 4 || materialRare < 1 || materialRare > 4) return 0;
  // Rows are the material's rarity, columns the target's: material 3 on target 2 gives 9. Material
  // of rarity 1 gives 0 for every target.
  return kByRare[materialRare - 1][targetRare - 1];
}

int DataMaster::getLvUpKeisuByItem(int targetRare, int itemKind) {
  static constexpr int kByItem[3][4] = {{0, 0, 0, 0}, {9, 9, 6, 2}, {18, 18, 9, 6}};
  if (targetRare < 1 || targetRare > 4 || itemKind < 0 || itemKind > 2) return 0;
  // itemKind counts from 0 but rarity from 1, so only the rarity is shifted: kind 2 on rarity 3
  // gives 9.
  return kByItem[itemKind][targetRare - 1];
}
