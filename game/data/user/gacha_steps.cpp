// Gachas that keep state between draws: the step-up draw with its bonus rules, the boosted
// draw they share with the stamp gacha, scratch cards and stamp cards.
#include <cstdio>
#include <optional>

#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/DrawTransaction.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr int kCardRow = 2;
// SR and UR are the two rarities above 2, so a test for more than 2 means SR or better.
constexpr int kSrRarity = 3;
constexpr int kUrRarity = 4;
// With the mask below, the random item id is 17 plus 0 to 7, so 17 to 24.
constexpr int kFirstLimitBreakItem = 17;
// Has to be a power of two less one: the bits it keeps then cover every offset from 0 up to the
// mask with no gaps.
constexpr uint32_t kLimitBreakItemMask = 7;
constexpr int kScratchPositions = 11;
// Keys run from 0 to 99, so two positions can share a key; their order is then whatever sortData
// gives.
constexpr uint32_t kScratchKeyRange = 100;
// The STATUS at which userScratchGachaHistory_get moves on to the next card number.
constexpr int kFinishedScratchCard = 2;
// The keys a Boost may set. The ones ending in UpPer hold a weight factor, the ones ending in
// Kakutei are switches that count as set at 1.
constexpr const char* kBonusKeys[] = {"srUpPer", "urUpPer", "pickupUpPer", "srKakutei",
                                      "srUrKakutei", "urKakutei", "pickupKakutei"};
// Used by both the insert and the select. The insert spells out eleven question marks and eleven
// bind names in this order, so a new column must be added in all three places.
constexpr const char* kScratchColumns =
    "GACHA_ID,CARD_ID,STATUS,REWARD_ORDER,SCRATCHED_ID,SCRATCHED_ITEM,SCRATCH_LEFT_COUNT,CHANCE_TIME_LIMIT,"
    "CHANCE_TIME_STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kStampColumns = "GACHA_ID,STAMP_COUNT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// ---- Step-up bonus rules ----

enum class Draw { kEvery, kFirst, kSecond, kSecondLast, kLast };
// Conditions that cancel a boost, judged by the cards drawn earlier in the same step. A UR card
// also counts as an SR here, because doStepUpGacha counts rarities above 2.
enum class Unless { kNothing, kSrDrawn, kTwoSrDrawn, kUrDrawn };

// Sets one bonus key to a value on the chosen draw. The key must be spelled as in kBonusKeys,
// since the draw code looks it up by name and would pass over any other.
struct Boost {
  Draw draw;
  Unless unless;
  const char* key;
  int value;
};

// An extra item put in the present box on the chosen draw, whatever card comes out. The count is
// the amount sent; the title is only the text shown, so the two must be kept in step by hand.
struct Present {
  Draw draw;
  int itemId;  // 0: a limit-break item drawn at random
  int count;
  const char* title;
};

// What one or more BONUS_ID values do. Boosts are applied in list order, so a later one with the
// same key on the same draw overwrites the earlier.
struct StepRule {
  std::vector<int> ids;
  std::vector<Boost> boosts;
  std::vector<Present> presents;
};

constexpr int kProgramS = 12;
constexpr int kProgramA = 11;

// Built once on first use and kept for the life of the program, so the pointers stepRule returns
// stay valid.
const std::vector<StepRule>& stepRules() {
  static const Present limitBreakFirst{Draw::kFirst, 0, 1, "上限突破アイテム × 1"};
  // The pair for ids 5 and 11 gives two cards of SR or better in a step of two or more draws, if
  // the table has SR rows: with none so far, the last two draws are both sure; with one, the
  // second-last is left alone and the last is sure.
  static const Boost srSecondLast{Draw::kSecondLast, Unless::kSrDrawn, "srKakutei", 1};
  static const Boost srLast{Draw::kLast, Unless::kSrDrawn, "srKakutei", 1};
  // Combined with urUpPer on the same draw: the first try uses the raised UR weights over the
  // whole table, and only a card of rarity 2 or less is replaced by a sure SR.
  static const Boost srUrLast{Draw::kLast, Unless::kNothing, "srUrKakutei", 1};
  // Ids that share a rule sit in one entry. An id should appear once, since stepRule returns the
  // first match.
  static const std::vector<StepRule> rules = {
      {{1}, {{Draw::kLast, Unless::kNothing, "urUpPer", 2}}, {}},
      {{2}, {srSecondLast, srUrLast, {Draw::kLast, Unless::kNothing, "urUpPer", 4}}, {}},
      {{3}, {{Draw::kLast, Unless::kNothing, "urKakutei", 1}}, {}},
      {{4}, {{Draw::kEvery, Unless::kNothing, "pickupUpPer", 2}}, {}},
      {{5, 11}, {srSecondLast, {Draw::kLast, Unless::kTwoSrDrawn, "srKakutei", 1}}, {}},
      {{6}, {{Draw::kEvery, Unless::kNothing, "pickupUpPer", 4}}, {}},
      {{7}, {srLast}, {limitBreakFirst}},
      {{8}, {srLast}, {limitBreakFirst, {Draw::kSecond, 0, 1, "上限突破アイテム × 1"}}},
      {{9}, {{Draw::kLast, Unless::kNothing, "pickupKakutei", 1}}, {}},
      {{10}, {srLast}, {}},
      {{12}, {srSecondLast, srUrLast, {Draw::kLast, Unless::kNothing, "urUpPer", 5}}, {limitBreakFirst}},
      {{13},
       {srSecondLast, {Draw::kLast, Unless::kNothing, "urKakutei", 1}},
       {{Draw::kFirst, kProgramS, 5, "強化プログラムS × 5"}}},
      {{14, 20},
       {srSecondLast, srUrLast, {Draw::kLast, Unless::kNothing, "urUpPer", 5}},
       {{Draw::kFirst, kProgramS, 3, "強化プログラムS × 3"}}},
      {{15}, {{Draw::kEvery, Unless::kNothing, "pickupUpPer", 2}}, {{Draw::kFirst, kProgramS, 3, "強化プログラムS × 3"}}},
      {{16}, {{Draw::kEvery, Unless::kNothing, "pickupUpPer", 4}}, {{Draw::kFirst, kProgramS, 5, "強化プログラムS × 5"}}},
      {{17}, {{Draw::kEvery, Unless::kNothing, "pickupUpPer", 8}}, {}},
      {{18}, {}, {{Draw::kFirst, kProgramA, 1, "強化プログラムA × 1"}}},
      {{19}, {srLast}, {{Draw::kFirst, kProgramA, 3, "強化プログラムA × 3"}}},
      {{21}, {{Draw::kLast, Unless::kUrDrawn, "urKakutei", 1}}, {{Draw::kFirst, kProgramS, 5, "強化プログラムS × 5"}}},
  };
  return rules;
}

// Null when no rule has this id; doStepUpGacha then draws with the table's own weights and adds no
// presents.
const StepRule* stepRule(int bonusId) {
  for (const StepRule& rule : stepRules()) {
    for (const int id : rule.ids) {
      if (id == bonusId) return &rule;
    }
  }
  return nullptr;
}

// Positions count from 0: in a step of 10 the second-last draw is i == 8 and the last i == 9. In a
// step of one draw, first and last are the same draw and second-last never comes.
bool isDraw(Draw draw, int i, int count) {
  switch (draw) {
    case Draw::kEvery: return true;
    case Draw::kFirst: return i == 0;
    case Draw::kSecond: return i == 1;
    case Draw::kSecondLast: return i == count - 2;
    case Draw::kLast: return i == count - 1;
  }
  return false;
}

// True when the boost must be left out. The counts cover the draws before the current one.
bool isBarred(Unless unless, int sr, int ur) {
  switch (unless) {
    case Unless::kNothing: return false;
    case Unless::kSrDrawn: return sr > 0;
    case Unless::kTwoSrDrawn: return sr > 1;
    case Unless::kUrDrawn: return ur > 0;
  }
  return false;
}

// Builds the row both for the store and for the result list; POPUP_MSG goes along in the same map.
FieldMap presentOf(const Present& present, int gachaId, int step, const std::string& now) {
  // Item id 0 stands for a random pick: a random number whose low three bits are 5 gives item 22.
  const int itemId =
      present.itemId != 0 ? present.itemId
                          : kFirstLimitBreakItem + static_cast<int>(engine::Random::next() & kLimitBreakItemMask);
  // Room enough for any step: in UTF-8 the text takes 4 bytes, up to 11 for the number, 12 for the
  // four kana and 1 for the end, 28 in all.
  char popup[32];
  std::snprintf(popup, sizeof popup, "STEP%dのおまけ", step);
  return {{"EVENT", "STEPUP_GACHA"},
          {"EVENT_ID", std::to_string(gachaId)},
          {"TITLE", present.title},
          {"MESSAGE", "ステップアップガチャのおまけです。"},
          {"ITEM_TYPE", "1"},
          {"ITEM_ID", std::to_string(itemId)},
          {"ITEM_NUM", std::to_string(present.count)},
          {"STATUS", 0},
          {"SYSTEM_FIRST_TIME", now},
          {"SYSTEM_ACCESS_TIME", now},
          {"POPUP_MSG", popup}};
}

// ---- The boosted draw ----

// Which rows a sure-thing key keeps, first key that is set wins; none: every row.
masterrows::RowTest candidateTest(const FieldMap& bonus) {
  // The order ranks the switches: a sure pickup beats a sure UR, which beats a sure SR.
  // srUrKakutei is not tested here, because it acts on the card after the draw.
  if (intOf(bonus, "pickupKakutei") == 1) return masterrows::keyIs("PICKUP", 1);
  if (intOf(bonus, "urKakutei") == 1) return masterrows::keyIs("RARE", kUrRarity);
  if (intOf(bonus, "srKakutei") == 1) return masterrows::keyIs("RARE", kSrRarity);
  return [](const FieldMap&) { return true; };
}

// At most one factor applies, the first that fits: a UR pickup row under both urUpPer and
// pickupUpPer gets the UR factor alone. A row with PER 3 under urUpPer 5 weighs 15. A factor of 0
// leaves the weight as it is.
int boostedWeight(const FieldMap& row, const FieldMap& bonus) {
  const int weight = intOf(row, "PER");
  const int rare = intOf(row, "RARE");
  if (intOf(bonus, "srUpPer") > 0 && rare == kSrRarity) return weight * intOf(bonus, "srUpPer");
  if (intOf(bonus, "urUpPer") > 0 && rare == kUrRarity) return weight * intOf(bonus, "urUpPer");
  if (intOf(bonus, "pickupUpPer") > 0 && intOf(row, "PICKUP") == 1) return weight * intOf(bonus, "pickupUpPer");
  return weight;
}

}  // namespace

// Every key at 0, which means no boost. Callers start from this and set what they need.
FieldMap DataUser::gachaBonus() {
  FieldMap bonus;
  for (const char* key : kBonusKeys) bonus[key] = 0;
  return bonus;
}

// Draws one row of the sheet: filters by the sure-thing switches, scales the weights, then picks
// by weight. Gives an empty map when nothing can be drawn.
FieldMap DataUser::getGachaResultWithBonus(const std::string& sheet, const FieldMap& bonus) {
  const FieldMapList table = DataMaster::getInstance()->getGachaDetail(sheet);
  const masterrows::RowTest keeps = candidateTest(bonus);
  FieldMapList weighted;
  // Position in the full table of each row kept. The winner is returned from the table, so the
  // caller sees its original PER and not the scaled one. With rows 4 and 7 kept, a drawn index of
  // 1 means table row 7.
  std::vector<size_t> rowOf;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!keeps(table[i])) continue;
    FieldMap row = table[i];
    row["PER"] = boostedWeight(table[i], bonus);
    weighted.push_back(std::move(row));
    rowOf.push_back(i);
  }
  // No row passes the switch: fall back to the whole table with unscaled weights, so that the
  // player still gets a card. rowOf must be rebuilt to match.
  if (weighted.empty()) {
    weighted = table;
    rowOf.clear();
    for (size_t i = 0; i < table.size(); ++i) rowOf.push_back(i);
  }
  const std::optional<size_t> drawn = masterrows::weightedIndex(weighted);
  if (!drawn) return {};
  const FieldMap& row = table[rowOf[*drawn]];
  // Draws a second time from the SR rows only. The fresh bonus has srUrKakutei at 0, which ends
  // the recursion after one step, and it drops the other boosts as well.
  if (intOf(bonus, "srUrKakutei") == 1 && intOf(row, "RARE") <= 2) {
    FieldMap srOnly = gachaBonus();
    srOnly["srKakutei"] = 1;
    return getGachaResultWithBonus(sheet, srOnly);
  }
  return row;
}

// Adds the drawn character to the player's cards and returns the table row extended for the result
// list.
FieldMap DataUser::storeDrawnCard(FieldMap row, bool checkAlbum) {
  DataMaster* master = DataMaster::getInstance();
  const int charaId = intOf(row, "ID");
  const FieldMap chara = master->getCharaData(charaId);
  // Asked before the card is stored, so that the new card cannot count as one already owned.
  row["IS_NEW"] = userChara_isNew(charaId);
  FieldMap card = master->getInitialCharaData(charaId, 0);
  // The card's own id, one past the last one given out, as opposed to the character id in the row.
  // The result row carries it as USER_CHARA_ID so that it points at this very card.
  const int id = lastInsertId("userChara") + 1;
  card["ID"] = id;
  userChara_update(card, checkAlbum);
  row["USER_CHARA_ID"] = id;
  // The rarity comes from the character data, replacing the one in the draw table; the SR and UR
  // counts in doStepUpGacha use this value.
  row["RARE"] = intOf(chara, "RARE");
  row["TYPE"] = kCardRow;
  return row;
}

// Runs the player's current step: draws its cards one by one, sends the presents, takes the price
// and writes the history row. Returns that row, or an empty map when the step did not go through.
// Cards and bonus items are left in gachaResults and gachaBonusItems.
FieldMap DataUser::doStepUpGacha(const FieldMap& gacha) {
  const int gachaId = intOf(gacha, "ID");
  const std::string sheet = fieldOf(gacha, "SHEET").asString();
  // Read once before anything is written, so that the price, the count and the history row all
  // belong to the same step.
  const FieldMap step = DataMaster::getInstance()->getStepUpGachaCurrentStep(gachaId);
  const int stepNo = intOf(step, "STEP");
  const int count = intOf(step, "CARD_NUM");
  const int payment = intOf(step, "USE_ITEM_ID");
  const int price = intOf(step, "USE_ITEM_NUM");
  const StepRule* rule = stepRule(intOf(step, "BONUS_ID"));
  gachaResults.clear();
  gachaBonusItems.clear();
  // Opened before the first write. Only the keep() at the end asks for the changes to stay; the
  // early returns leave without it.
  DrawTransaction draw(*this);
  if (step.empty() || !draw.isOpen()) return {};
  char label[48];
  // The longest label is 12 characters, two numbers of up to 11, an underscore and the end mark,
  // 36 in all, which fits.
  std::snprintf(label, sizeof label, "stepup_gacha%d_%d", gachaId, stepNo);
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "gacha", label, 1, 0, 0);
  const std::string now = usertime::nowText();
  int sr = 0;
  int ur = 0;
  for (int i = 0; i < count; ++i) {
    // A fresh bonus for every draw, so a boost for one position does not carry over to the next.
    FieldMap bonus = gachaBonus();
    if (rule) {
      for (const Boost& boost : rule->boosts) {
        if (isDraw(boost.draw, i, count) && !isBarred(boost.unless, sr, ur)) bonus[boost.key] = boost.value;
      }
      for (const Present& present : rule->presents) {
        if (!isDraw(present.draw, i, count)) continue;
        FieldMap row = presentOf(present, gachaId, stepNo, now);
        userPresent_insert(row);
        gachaBonusItems.push_back(std::move(row));
      }
    }
    const FieldMap drawn = getGachaResultWithBonus(sheet, bonus);
    if (drawn.empty()) {
      engine::logWarning("step-up gacha %d: its table %s has nothing to draw", gachaId, sheet.c_str());
      return {};
    }
    FieldMap card = storeDrawnCard(drawn, true);
    const int rare = intOf(card, "RARE");
    // Counted after the draw, so the Unless conditions of the next draw see this card. A UR raises
    // both counters.
    if (rare > 2) ++sr;
    if (rare == kUrRarity) ++ur;
    gachaResults.push_back(std::move(card));
  }
  // Type 0 is a status value and payment its id; the minus sign turns the grant into a charge. It
  // belongs to the same change as the cards.
  addItemByType(0, payment, -price);
  // Ids 2 and 3 are the free and the paid jewels.
  if (payment == 2 || payment == 3) {
    NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "use_jewel", "stepup_gacha", price, 0, 0);
  }
  const FieldMap history = {{"GACHA_ID", gachaId},       {"GACHA_TYPE", intOf(gacha, "GACHA_TYPE")},
                            {"GACHA_COUNT", count},      {"USE_ITEM_TYPE", payment},
                            {"USE_ITEM_COUNT", price},   {"SYSTEM_FIRST_TIME", now},
                            {"SYSTEM_ACCESS_TIME", now}};
  userGacha_insert(history);
  // The history counts as a result only if the store kept the whole draw.
  return draw.keep() ? history : FieldMap{};
}

// ---- Scratch cards ----

void DataUser::userScratchGachaHistory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userScratchGachaHistory(") + kScratchColumns + " )VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"GACHA_ID", "CARD_ID", "STATUS", "REWARD_ORDER", "SCRATCHED_ID", "SCRATCHED_ITEM",
                                  "SCRATCH_LEFT_COUNT", "CHANCE_TIME_LIMIT", "CHANCE_TIME_STATUS",
                                  "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// Finds the card by GACHA_ID and CARD_ID, which is why both names stand a second time at the end
// of the binds. Neither can be changed this way; a pair that has no row updates nothing.
void DataUser::userScratchGachaHistory_update(const FieldMap& row) {
  userdb::Binds binds = userdb::textBinds(
      row, {"GACHA_ID", "CARD_ID", "STATUS", "REWARD_ORDER", "SCRATCHED_ID", "SCRATCHED_ITEM", "SCRATCH_LEFT_COUNT",
            "CHANCE_TIME_LIMIT", "CHANCE_TIME_STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "GACHA_ID", "CARD_ID"});
  userdb::Connection db;
  db.exec("UPDATE userScratchGachaHistory SET GACHA_ID = ? ,CARD_ID = ? ,STATUS = ? ,REWARD_ORDER = ? ,"
          "SCRATCHED_ID = ? ,SCRATCHED_ITEM = ? ,SCRATCH_LEFT_COUNT = ? ,CHANCE_TIME_LIMIT = ? ,"
          "CHANCE_TIME_STATUS = ? ,SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? WHERE GACHA_ID = ? AND CARD_ID = ?",
          binds);
}

// Card ids are sorted as numbers: as text, "10" would come before "2" and break the walk in
// userScratchGachaHistory_get.
FieldMapList DataUser::userScratchGachaHistory_get_by_gachaid(int gachaId) {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kScratchColumns +
                      " FROM userScratchGachaHistory WHERE GACHA_ID = ? ORDER BY cast(CARD_ID as integer)",
                  {std::to_string(gachaId)});
}

// Shuffles the positions by giving each a random key and sorting on it. Stores the card as well as
// returning it.
FieldMap DataUser::userScratchGachaHistory_new_card(int gachaId, int cardNo) {
  FieldMapList keys;
  for (int position = 1; position <= kScratchPositions; ++position) {
    keys.push_back({{"POSITION", position}, {"KEY", std::to_string(engine::Random::next() % kScratchKeyRange)}});
  }
  // Positions joined by colons with none at the front: 3, 1, 2 would give "3:1:2". The order is
  // fixed when the card is made and stored with it.
  std::string order;
  for (const FieldMap& key : sortData(keys, "KEY", true)) {
    order += (order.empty() ? "" : ":") + std::to_string(intOf(key, "POSITION"));
  }
  const std::string now = usertime::nowText();
  const FieldMap card = {{"GACHA_ID", std::to_string(gachaId)},
                         {"CARD_ID", std::to_string(cardNo)},
                         {"STATUS", "0"},
                         {"REWARD_ORDER", order},
                         {"SCRATCHED_ID", ""},
                         {"SCRATCHED_ITEM", ""},
                         {"SCRATCH_LEFT_COUNT", ""},
                         {"CHANCE_TIME_LIMIT", "0"},
                         {"CHANCE_TIME_STATUS", "0"},
                         {"SYSTEM_FIRST_TIME", now},
                         {"SYSTEM_ACCESS_TIME", now}};
  userScratchGachaHistory_insert(card);
  return card;
}

// The card in play: the first unfinished one in the run 1, 2, 3 and so on. Reading can write,
// since a missing next card is created here.
FieldMap DataUser::userScratchGachaHistory_get(int gachaId) {
  const int cardCount = intOf(DataMaster::getInstance()->getScratchGachaMain(gachaId), "SCRATCH_NUM");
  const FieldMapList cards = userScratchGachaHistory_get_by_gachaid(gachaId);
  int expected = 1;
  for (const FieldMap& card : cards) {
    // Skips a repeated number or one past a gap. With cards 1 and 3 stored and 1 finished, card 3
    // is passed over and card 2 is made.
    if (intOf(card, "CARD_ID") != expected) continue;
    if (intOf(card, "STATUS") != kFinishedScratchCard) return card;
    ++expected;
  }
  // With every card finished, the last one is returned and no new one is made: two finished cards
  // of two make expected 3, which is above 2.
  if (expected > cardCount && !cards.empty()) return cards.back();
  return userScratchGachaHistory_new_card(gachaId, expected);
}

// Adds the scratches one draw earns to the card in play, and notes the new total in scratchChance
// when there are any.
void DataUser::addScratchesOfDraw(int gachaId) {
  const FieldMap scratch = DataMaster::getInstance()->getScratchGachaMain(gachaId);
  FieldMap card = userScratchGachaHistory_get(gachaId);
  if (intOf(card, "CARD_ID") > intOf(scratch, "SCRATCH_NUM")) return;
  const auto limit = static_cast<int64_t>(fieldOf(card, "CHANCE_TIME_LIMIT").asDouble());
  // A limit of 0 means no chance time is running. The last second of the limit still counts.
  const bool chance = limit != 0 && usertime::now() <= limit;
  // One scratch normally, CHANCE_SCRATCH during chance time: with 2 left and a chance value of 5
  // the card goes to 7. A negative value counts as none.
  const int earned = !chance ? 1 : std::max(intOf(scratch, "CHANCE_SCRATCH"), 0);
  if (earned == 0) return;
  const int left = intOf(card, "SCRATCH_LEFT_COUNT") + earned;
  card["SCRATCH_LEFT_COUNT"] = std::to_string(left);
  userScratchGachaHistory_update(card);
  scratchChance["CAN_SCRATCH_GACHA_ID"] = gachaId;
  scratchChance["SCRATCH_LEFT_COUNT"] = left;
}

// ---- Stamp cards ----

void DataUser::userStampGachaHistory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userStampGachaHistory(") + kStampColumns + " )VALUES(?,?,?,?)",
          userdb::textBinds(row, {"GACHA_ID", "STAMP_COUNT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// Finds the row by GACHA_ID, bound a second time at the end for the WHERE.
void DataUser::userStampGachaHistory_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userStampGachaHistory SET GACHA_ID = ? ,STAMP_COUNT = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE GACHA_ID = ?",
          userdb::textBinds(row, {"GACHA_ID", "STAMP_COUNT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "GACHA_ID"}));
}

FieldMapList DataUser::userStampGachaHistory_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kStampColumns + " FROM userStampGachaHistory");
}

// Creates and stores a card with no stamps on the first request, so resetStampCard and
// addStampsOfDraw have a row to update.
FieldMap DataUser::userStampGachaHistory_get(int gachaId) {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      std::string("SELECT ") + kStampColumns + " FROM userStampGachaHistory WHERE GACHA_ID = ? LIMIT 1",
      {std::to_string(gachaId)});
  if (!rows.empty()) return rows.front();
  const std::string now = usertime::nowText();
  const FieldMap card = {{"GACHA_ID", std::to_string(gachaId)},
                         {"STAMP_COUNT", "0"},
                         {"SYSTEM_FIRST_TIME", now},
                         {"SYSTEM_ACCESS_TIME", now}};
  userStampGachaHistory_insert(card);
  return card;
}

// Sets the count to zero; stamps beyond the number needed are not carried over.
void DataUser::resetStampCard(int gachaId) {
  FieldMap card = userStampGachaHistory_get(gachaId);
  card["STAMP_COUNT"] = "0";
  userStampGachaHistory_update(card);
}

// Must run after a draw has filled gachaResults and before they are cleared, since the stamps are
// counted from them. A gacha without stamp data is left alone.
void DataUser::addStampsOfDraw(int gachaId) {
  const FieldMap stamp = DataMaster::getInstance()->getStampGachaMain(gachaId);
  if (stamp.empty()) return;
  int earned = 0;
  for (const FieldMap& row : gachaResults) {
    // The rarity must match exactly; a higher one earns no stamp.
    if (intOf(row, "RARE") == intOf(stamp, "STAMP_RARE")) ++earned;
  }
  FieldMap card = userStampGachaHistory_get(gachaId);
  int count = intOf(card, "STAMP_COUNT");
  if (earned > 0) {
    count += earned;
    card["STAMP_COUNT"] = std::to_string(count);
    userStampGachaHistory_update(card);
  }
  // Tested even when this draw earned nothing, so a card that was already full is reported again.
  // With 9 stamps, 10 needed and 2 earned, the count becomes 11 and the card is full.
  if (count >= intOf(stamp, "NEED_STAMP")) {
    gachaStampInfo["IS_STAMP_FULL"] = 1;
    gachaStampInfo["UR_UP_PER"] = intOf(stamp, "URUP_PER");
  }
}
