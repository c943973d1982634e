/*
 * Applies a scratch to a card row held in memory and to three lists split from its colon-separated
 * columns. scratch checks the cell, keeps a copy of the object and runs open inside one store
 * change; open edits lists and row together, inserts the present, then settles the card's end, the
 * successor and the chance time. load must have succeeded first, since the reward lookup needs at
 * least one row. After a card with a successor ends, the members already describe the new card,
 * and the Outcome describes the old one.
 */
#include "widgets/gacha/ScratchCard.h"

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"

namespace {
constexpr int kKeyReward = 1;
constexpr int kPlaying = 0;
constexpr int kKeyFound = 1;
constexpr int kFinished = 2;
constexpr int kRouletteType = 9;
constexpr int kItemType = 1;
constexpr int kFirstCardChanceFrom = 2;
constexpr int kFirstCardChanceTo = 4;
constexpr int kLaterCardJewels = 250;
constexpr int kNewCardJewels = 1000;

// "3:1:2" gives "3", "1" and "2". An empty text gives no parts rather than one empty part, so a
// card with nothing scratched counts as zero opened cells.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t from = 0;
  for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ":") + part;
  return text;
}

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
}  // namespace

bool ScratchCard::load(int gachaId) {
  gachaId_ = gachaId;
  DataMaster* master = DataMaster::getInstance();
  main_ = master->getScratchGachaMain(gachaId);
  if (main_.empty() || master->getScratchGachaCurrentStep(gachaId).empty()) return false;
  rewards_ = master->getScratchGachaReward(fieldOf(main_, "SHEET").asString());
  card = DataUser::getInstance()->userScratchGachaHistory_get(gachaId);
  // Empty rewards must fail here, because rewardOf falls back to the last row and an empty list
  // has none.
  if (card.empty() || rewards_.empty()) return false;
  order_ = split(fieldOf(card, "REWARD_ORDER").asString());
  scratched_ = split(fieldOf(card, "SCRATCHED_ID").asString());
  items_ = split(fieldOf(card, "SCRATCHED_ITEM").asString());
  return true;
}

bool ScratchCard::isOpen(int cell) const {
  return std::find(scratched_.begin(), scratched_.end(), std::to_string(cell)) != scratched_.end();
}

// scratched_ and items_ run in parallel, in the order of scratching and not of the cells. With
// "4:0" scratched and the items "1-7:3-2", cell 0 is at index 1 and gives "3-2". A closed cell or
// a shorter item list gives an empty text.
std::string ScratchCard::itemAt(int cell) const {
  const auto at = std::find(scratched_.begin(), scratched_.end(), std::to_string(cell));
  const size_t k = static_cast<size_t>(at - scratched_.begin());
  return at == scratched_.end() || k >= items_.size() ? std::string() : items_[k];
}

int ScratchCard::scratchesLeft() const { return intOf(card, "SCRATCH_LEFT_COUNT"); }

FieldMap ScratchCard::rewardOf(int rewardId) const {
  for (const FieldMap& row : rewards_) {
    if (intOf(row, "ID") == rewardId) return row;
  }
  // An id without a row of its own pays out the last reward row.
  return rewards_.back();
}

// The first card grants a chance with 2 to 4 cells open. A later one needs userCandy plus
// userFreeCandy of at most 250 and room for CHANCE_SCRATCH more cells: if that is 3, up to 8 open
// cells qualify, as 8 + 3 = 11. Once the key is found or the card finished, STATUS rules it out.
bool ScratchCard::grantsChance(int opened) const {
  if (intOf(card, "STATUS") != kPlaying) return false;
  if (intOf(card, "CARD_ID") == 1) return opened >= kFirstCardChanceFrom && opened <= kFirstCardChanceTo;
  const DataUser* user = DataUser::getInstance();
  return user->userCandy + user->userFreeCandy <= kLaterCardJewels && opened + intOf(main_, "CHANCE_SCRATCH") <= kCells;
}

// The prize's present and the card row that says the cell is open are one change; when the
// store refuses it the card stays as it was, in the store and here.
ScratchCard::Outcome ScratchCard::scratch(int cell) {
  Outcome outcome;
  // A declined cell returns the default Outcome with notStored false, which the caller tells apart
  // by the empty reward.
  if (cell < 0 || cell >= static_cast<int>(order_.size()) || isOpen(cell) || scratchesLeft() < 1) return outcome;
  // open changes the row and the lists before the store's answer is known, so the whole object is
  // copied to be put back on a refusal.
  const ScratchCard before = *this;
  if (DataUser::getInstance()->inOneChange("scratch", [&] { outcome = open(cell); })) return outcome;
  *this = before;
  outcome = {};
  outcome.notStored = true;
  return outcome;
}

ScratchCard::Outcome ScratchCard::open(int cell) {
  Outcome outcome;
  DataUser* user = DataUser::getInstance();
  const int64_t now = usertime::now();
  const int64_t chanceLimit = static_cast<int64_t>(fieldOf(card, "CHANCE_TIME_LIMIT").asDouble());
  card["SCRATCH_LEFT_COUNT"] = std::to_string(scratchesLeft() - 1);
  scratched_.push_back(std::to_string(cell));
  const int opened = static_cast<int>(scratched_.size());
  // The leading zero lets an empty entry read as 0 where std::stoi would throw; "7" becomes "07"
  // and still reads as 7.
  outcome.reward = rewardOf(std::stoi("0" + order_[static_cast<size_t>(cell)]));
  int type = intOf(outcome.reward, "REWARD_ITEM_TYPE");
  int id = intOf(outcome.reward, "REWARD_ITEM_ID");
  // This reward stands for whatever item getLimitBreakRoulette names at the moment. It is resolved
  // before the present and SCRATCHED_ITEM are written, so both hold the actual item.
  if (type == kRouletteType && id == 1) {
    type = kItemType;
    id = intOf(user->getLimitBreakRoulette(), "ID");
  }
  outcome.item = {{"ITEM_TYPE", type}, {"ITEM_ID", id}, {"ITEM_NUM", intOf(outcome.reward, "REWARD_ITEM_NUM")}};
  items_.push_back(std::to_string(type) + "-" + std::to_string(id));
  card["SCRATCHED_ID"] = joined(scratched_);
  card["SCRATCHED_ITEM"] = joined(items_);
  const std::string nowText = std::to_string(now);
  user->userPresent_insert({{"EVENT", "SCRATCH_GACHA"},
                            {"EVENT_ID", std::to_string(gachaId_)},
                            {"TITLE", fieldOf(outcome.reward, "TITLE").asString()},
                            {"MESSAGE", fieldOf(outcome.reward, "MESSAGE").asString()},
                            {"ITEM_TYPE", std::to_string(type)},
                            {"ITEM_ID", std::to_string(id)},
                            {"ITEM_NUM", std::to_string(intOf(outcome.reward, "REWARD_ITEM_NUM"))},
                            {"STATUS", "0"},
                            {"SYSTEM_FIRST_TIME", nowText},
                            {"SYSTEM_ACCESS_TIME", nowText}});
  if (intOf(outcome.reward, "ID") == kKeyReward && intOf(card, "STATUS") == kPlaying) card["STATUS"] = std::to_string(kKeyFound);
  // The key's status is set just above, so a key under the last scratch ends the card at once.
  // With no scratches left but no key found, the card stays unfinished until its eleven cells are
  // open.
  const bool ends = opened >= kCells || (intOf(card, "STATUS") == kKeyFound && scratchesLeft() == 0);
  const bool successor = ends && intOf(card, "CARD_ID") < intOf(main_, "SCRATCH_NUM");
  if (ends) {
    card["SCRATCH_LEFT_COUNT"] = "0";
    card["STATUS"] = std::to_string(kFinished);
    outcome.cardFinished = true;
  }
  // Read before a successor replaces the row, so a finished card reports 0 and not the new card's
  // count.
  outcome.scratchesLeft = scratchesLeft();
  outcome.chanceWasRunning = chanceLimit != 0 && now <= chanceLimit;
  bool chance = !outcome.chanceWasRunning && grantsChance(opened);
  if (successor) {
    // The finished row is saved here because card is about to hold the successor, which the update
    // at the end saves.
    user->userScratchGachaHistory_update(card);
    card = user->userScratchGachaHistory_new_card(gachaId_, intOf(card, "CARD_ID") + 1);
    order_ = split(fieldOf(card, "REWARD_ORDER").asString());
    scratched_.clear();
    items_.clear();
    // Replaces the result for the old card: a new card's chance depends on the balance alone, at
    // most 1000, even if a chance was running.
    chance = user->userCandy + user->userFreeCandy <= kNewCardJewels;
  }
  if (chance) {
    // A CHANCE_LIMIT of 30 puts the end at now + 1800. The limit goes on the row now in card, so
    // after a finished card it belongs to the successor.
    card["CHANCE_TIME_LIMIT"] = std::to_string(now + intOf(main_, "CHANCE_LIMIT") * 60);
    card["CHANCE_TIME_STATUS"] = "1";
    outcome.chanceGranted = true;
  }
  card["SYSTEM_ACCESS_TIME"] = nowText;
  user->userScratchGachaHistory_update(card);
  return outcome;
}
