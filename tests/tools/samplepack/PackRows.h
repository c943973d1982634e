// Reading the built pack's rows for the checks of what it tells the player: the pack's tables
// by file name, the columns of a row that name an item, and the items a row grants or asks for.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PackFixture.h"

namespace packrows {

// Kinds of item.
constexpr int kStatusValue = 0;
constexpr int kSubItem = 1;
constexpr int kCard = 2;
constexpr int kScoreEventItem = 3;
constexpr int kTimeLimitItem = 4;
constexpr int kPlate = 5;
// The status values an item of type 0 may name: coins, free and paid jewels, friend and story
// points, rank experience.
const std::set<int> kStatusIds = {1, 2, 3, 6, 7, 8};
constexpr int kFreeJewels = 2;
constexpr int kPaidJewels = 3;

inline int intAt(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asInt(); }
inline std::string textAt(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asString(); }
inline bool has(const FieldMap& row, const std::string& key) { return row.find(key) != row.end(); }

inline bool isCardType(int type) { return type == kCard || (type >= 101 && type <= 104); }

// The columns of one item reference: its kind, its id and (where the row has one) its count.
struct ItemColumns {
  const char* type;
  const char* id;
  const char* count;
};
inline const ItemColumns kItemColumns[] = {
    {"ITEM_TYPE", "ITEM_ID", "ITEM_NUM"},
    {"REWARD_ITEMTYPE", "REWARD_ITEMID", "REWARD_ITEMNUM"},
    {"REWARD_ITEM_TYPE", "REWARD_ITEM_ID", "REWARD_ITEM_NUM"},
    {"NEED_ITEM_TYPE", "NEED_ITEM_ID", "NEED_ITEM_NUM"},
    {"FIRST_NEED_ITEM_TYPE", "FIRST_NEED_ITEM_ID", "FIRST_NEED_ITEM_NUM"},
    {"JOIN_ITEM_TYPE", "JOIN_ITEM_ID", "JOIN_ITEM_NUM"},
};

// An item a row grants or asks for.
struct Grant {
  int type = 0;
  int id = 0;
  int count = 0;
};

inline bool namesNothing(const Grant& grant) {
  return grant.id == 0 && (grant.type == kStatusValue || grant.count == 0);
}

// The items a row names, in the order of kItemColumns.
inline std::vector<Grant> grantsOf(const FieldMap& row) {
  std::vector<Grant> grants;
  for (const ItemColumns& columns : kItemColumns) {
    if (!has(row, columns.type) || !has(row, columns.id)) continue;
    const Grant grant{intAt(row, columns.type), intAt(row, columns.id), has(row, columns.count) ? intAt(row, columns.count) : 1};
    if (!namesNothing(grant)) grants.push_back(grant);
  }
  return grants;
}

// Every table the pack ships, by file name, read as the game reads it.
inline std::map<std::string, FieldMapList> packTables(DataMaster& master) {
  std::map<std::string, FieldMapList> all;
  for (const auto& entry : std::filesystem::directory_iterator(kPack + "resource/json")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    all[name] = master.getJson_v2(name);
  }
  return all;
}

// A check of the pack that gathers every fault it finds and reports them all at once.
class PackCheck : public PackFixture {
 protected:
  void fault(const std::string& where, const std::string& what) { faults_.push_back(where + ": " + what); }
  void expectNoFaults(const char* what) {
    std::string text;
    for (const std::string& line : faults_) text += "\n  " + line;
    EXPECT_TRUE(faults_.empty()) << what << ":" << text;
    faults_.clear();
  }

 private:
  std::vector<std::string> faults_;
};

}  // namespace packrows
