// Grants by item type, the counted item tables with their caps, time-limited items,
// affordability, counts and names. Every reward of the game goes through addItemByType.
#include <algorithm>
#include <cstdio>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

// Before the tutorial ends, and for items the master does not know, counts may reach this.
constexpr int kUncappedItemMax = 999999;
// Shared by addItem, which cuts off at it, and roomForItemByType, which reports the space below
// it.
constexpr int kFriendPointMax = 100000;
// The STATUS that stands for a stage with no row yet; addItemByType inserts one only then.
constexpr int kNoStageRow = -1;

// The numbers arrive in the ITEM_TYPE field of rows, so they must not be renumbered. The four card
// types from 101 have to stay next to each other, because isCardType tests them as a range.
enum ItemType {
  kStatusValue = 0,
  kSubItem = 1,
  kCard = 2,
  kScoreEventItem = 3,
  kTimeLimitItem = 4,
  kPlate = 5,
  kSongClear = 6,
  kEventStoryStage = 7,
  kSongClearToo = 8,
  kLoginCounter = 10,
  kSettingsKey = 11,
  kCardSkillTen = 101,
  kCardEvolved = 102,
  kCardLevelMax = 103,
  kCardEvolvedLevelMax = 104,
};

// The ids under kStatusValue. Ids 4 and 5 have no name here; addItem only logs them.
enum StatusValue { kCoins = 1, kFreeJewels = 2, kPaidJewels = 3, kFriendPoints = 6, kStoryPoints = 7, kRankExp = 8 };

// One of the three counted item tables, with the master getter that gives its cap.
struct CountedTable {
  // Joined into the SQL text as it stands, since a table name cannot be bound.
  const char* name;
  FieldMap (DataMaster::*master)(int);
};

// The three tables have the same columns, so one set of helpers serves them and only the name and
// the master getter differ.
const CountedTable kSubItems{"userItem", &DataMaster::getSubItemData};
const CountedTable kScoreEventItems{"userScoreEventItem", &DataMaster::getScoreEventItemData};
const CountedTable kPlates{"userPlateItem", &DataMaster::getPlateItemData};

// An empty map when the player has never had the item.
FieldMap countedGet(const CountedTable& table, int id) {
  userdb::Connection db;
  const FieldMapList rows = db.query(std::string("SELECT ITEM_ID,ITEM_NUM,UPDATE_DATE FROM ") + table.name +
                                         " WHERE ITEM_ID = ? ",
                                     {std::to_string(id)});
  return rows.empty() ? FieldMap{} : rows.back();
}

FieldMapList countedGetAll(const CountedTable& table) {
  userdb::Connection db;
  return db.query(std::string("SELECT ITEM_ID,ITEM_NUM,UPDATE_DATE FROM ") + table.name + " WHERE '1' != ? ", {"0"});
}

// Relies on ITEM_ID being the table's unique key: REPLACE then swaps the old row rather than
// adding a second. The whole row is written, so the map needs all three fields.
void countedUpdate(const CountedTable& table, const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("REPLACE INTO ") + table.name + "(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)",
          userdb::textBinds(row, {"ITEM_ID", "ITEM_NUM", "UPDATE_DATE"}));
}

// Takes n off but stops at zero: 3 held and 5 taken leaves 0. An item without a row is left
// without one.
void countedConsume(const CountedTable& table, int id, int n) {
  FieldMap row = countedGet(table, id);
  if (row.empty()) return;
  row["ITEM_NUM"] = std::to_string(std::max(fieldOf(row, "ITEM_NUM").asInt() - n, 0));
  countedUpdate(table, row);
}

// The tutorial test comes first, so during the tutorial even an item with a MAX uses the high
// limit.
int capOf(const FieldMap& masterRow, bool tutorialEnded) {
  if (!tutorialEnded || masterRow.empty()) return kUncappedItemMax;
  return fieldOf(masterRow, "MAX").asInt();
}

// Adds n up to the cap, and what is above it is lost: 95 held plus 10 with a cap of 99 gives 99. A
// negative n is a charge, so -3 takes 3 away, and needs no cap.
void countedAdd(const CountedTable& table, int id, int n, bool tutorialEnded) {
  if (n < 0) {
    countedConsume(table, id, -n);
    return;
  }
  // The brackets around the member pointer expression are needed, since the call would otherwise
  // bind first.
  const int cap = capOf((DataMaster::getInstance()->*table.master)(id), tutorialEnded);
  FieldMap row = countedGet(table, id);
  if (!row.empty()) {
    row["ITEM_NUM"] = std::to_string(std::min(cap, fieldOf(row, "ITEM_NUM").asInt() + n));
  } else {
    row = {{"ITEM_ID", std::to_string(id)}, {"ITEM_NUM", std::to_string(std::min(n, cap))},
           {"UPDATE_DATE", usertime::nowText()}};
  }
  countedUpdate(table, row);
}

// Without a row the answer is no, even for n of 0.
bool countedCanConsume(const CountedTable& table, int id, int n) {
  const FieldMap row = countedGet(table, id);
  return !row.empty() && fieldOf(row, "ITEM_NUM").asInt() >= n;
}

void logUndefined(const char* what, int id, int num) {
  engine::log("====================== ※%sが定義されていません  ADD ITEM %d  %d  ========================", what, id,
              num);
}

bool isCardType(int type) { return type == kCard || (type >= kCardSkillTen && type <= kCardEvolvedLevelMax); }

}  // namespace

// Counts the period of a time-limited item from now; other types do not use the time.
void DataUser::addItemByType(int type, int id, int num) { addItemByType(type, id, num, static_cast<int>(usertime::now())); }

// Sends a grant to the table or value its type stands for. The meaning of id and num depends on
// the type: num is mostly an amount, but a stage id for event stories and the value itself for
// settings keys. Unknown types are ignored.
void DataUser::addItemByType(int type, int id, int num, int time) {
  DataMaster* master = DataMaster::getInstance();
  if (isCardType(type)) {
    // One row per card, so num of 3 stores three cards. Zero or less stores none, which means
    // cards cannot be taken away through here.
    for (int i = 0; i < num; ++i) {
      FieldMap card = master->getInitialCharaData(id, type);
      if (card.empty()) return;
      // Asked again on every round, because the card stored just before has used up the previous
      // number.
      card["ID"] = std::to_string(lastInsertId("userChara") + 1);
      userChara_update(card, true);
    }
    return;
  }
  switch (type) {
    case kStatusValue:
      addItem(id, num);
      break;
    case kSubItem:
      addSubItem(id, num);
      break;
    case kScoreEventItem:
      addScoreEventItem(id, num);
      break;
    case kTimeLimitItem: {
      const FieldMap item = master->getTimeLimitItemData(id);
      if (item.empty()) return;
      // An item missing from either master table is not granted, since there would be no period to
      // count.
      const FieldMap detail = master->getTimeLimitItemDetail(fieldOf(item, "SYSTEM").asInt(), id);
      if (detail.empty()) return;
      // The moment it runs out, in seconds: a PERIOD of 7 is the given time plus 7 * 86400 =
      // 604800.
      addTimeLimitItem(id, num, time + fieldOf(detail, "PERIOD").asInt() * static_cast<int>(usertime::kSecondsPerDay));
      break;
    }
    case kPlate:
      addPlateItem(id, num);
      break;
    case kSongClear:
    case kSongClearToo:
      // The id is a song id followed by one difficulty digit.
      if (id >= 10 && num >= 0) addClearCount(id / 10, id % 10, num);
      break;
    case kEventStoryStage:
      // Here id is the event and num the stage. An existing row is kept, so granting a stage again
      // does not set its progress back to "1".
      if (fieldOf(userEventStoryStatus_get(id, num), "STATUS").asInt() == kNoStageRow) {
        const std::string now = usertime::nowText();
        userEventStoryStatus_insert({{"EVENT_ID", std::to_string(id)}, {"STAGE_ID", std::to_string(num)},
                                     {"STATUS", "1"}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}});
      }
      break;
    case kLoginCounter: {
      FieldMap info = userInfo_get();
      // Id 1 moves the login day and id 2 the run of logins; any other id writes the row back
      // unchanged.
      if (id == 1) {
        info["LAST_LOGIN_DAY"] = std::to_string(fieldOf(info, "LAST_LOGIN_DAY").asInt() + num);
      } else if (id == 2) {
        const int run = fieldOf(info, "LOGIN_CONTINUE_COUNT").asInt() + num;
        info["LOGIN_CONTINUE_COUNT"] = std::to_string(run);
        // The record follows the run upwards only: a run going from 6 to 7 with a record of 6
        // lifts it to 7, a shorter run leaves it.
        if (run > fieldOf(info, "LOGIN_CONTINUE_COUNT_MAX").asInt()) {
          info["LOGIN_CONTINUE_COUNT_MAX"] = std::to_string(run);
        }
      }
      userInfo_update(info);
      break;
    }
    case kSettingsKey:
      // Replaces the stored value rather than adding to it: id 5 and num 2 set
      // SAVED_KEY_BY_PRESENT_5 to 2.
      AppData::setInt("SAVED_KEY_BY_PRESENT_" + std::to_string(id), num);
      break;
    default:
      break;
  }
}

// Changes one status value by num, which may be negative, and then saves the status. Balances do
// not go below zero.
void DataUser::addItem(int id, int num) {
  switch (id) {
    case kCoins: {
      // Cut at zero: 100 coins and -150 leave 0.
      userCoin = std::max(userCoin + num, 0);
      FieldMap info = userInfo_get();
      bool changed = false;
      // The highest balance ever held, compared with the balance after the change.
      if (fieldOf(info, "USER_COIN_MAX").asInt() < userCoin) {
        info["USER_COIN_MAX"] = std::to_string(userCoin);
        changed = true;
      }
      // The total earned grows with gains and is not lowered by spending, so it can be far above
      // the balance.
      if (num > 0) {
        info["USER_COIN_TOTAL"] = std::to_string(fieldOf(info, "USER_COIN_TOTAL").asInt() + num);
        changed = true;
      }
      if (changed) userInfo_update(info);
      break;
    }
    case kFreeJewels:
      // A charge goes to the consume method as a positive number; a gain is added directly.
      if (num < 0) {
        consumeCandy(-num);
      } else {
        userFreeCandy += num;
      }
      userFreeCandy = std::max(userFreeCandy, 0);
      break;
    case kPaidJewels:
      if (num < 0) {
        consumePurchasedCandy(-num);
      } else {
        userCandy += num;
      }
      userCandy = std::max(userCandy, 0);
      break;
    case 4:
      logUndefined("プレミアムチケット", 4, num);
      break;
    case 5:
      logUndefined("チケットカウント", 5, num);
      break;
    case kFriendPoints:
      // Kept between 0 and the cap: 99950 plus 100 gives 100000.
      userFriendPoint = std::max(std::min(userFriendPoint + num, kFriendPointMax), 0);
      break;
    case kStoryPoints:
      userStoryPoint = std::max(userStoryPoint + num, 0);
      break;
    case kRankExp:
      addUserExp(num);
      break;
    default:
      logUndefined("アイテム", id, num);
      break;
  }
  // Runs for every id, so each case only has to change the fields in memory.
  updateUserStatus();
}

// These three pass on isTutorialEnd, which decides between the master's cap and the high tutorial
// limit.
void DataUser::addSubItem(int id, int n) { countedAdd(kSubItems, id, n, isTutorialEnd); }
void DataUser::addScoreEventItem(int id, int n) { countedAdd(kScoreEventItems, id, n, isTutorialEnd); }
void DataUser::addPlateItem(int id, int n) { countedAdd(kPlates, id, n, isTutorialEnd); }
void DataUser::consumeSubItem(int id, int n) { countedConsume(kSubItems, id, n); }
void DataUser::consumeScoreEventItem(int id, int n) { countedConsume(kScoreEventItems, id, n); }
void DataUser::consumePlateItem(int id, int n) { countedConsume(kPlates, id, n); }

// Each item held is a row of its own with its own time limit. A negative n uses up items, a
// positive one adds rows that share the given limit.
void DataUser::addTimeLimitItem(int id, int n, int timeLimit) {
  if (n < 0) {
    for (int i = 0; i < -n; ++i) {
      // Read again on every round: an item just marked as used drops out of the list, so the front
      // is the next one to run out. The loop ends early when none is left.
      FieldMapList usable = userTimeLimitItem_get(id);
      if (usable.empty()) return;
      FieldMap item = usable.front();
      item["STATUS"] = "1";
      item["SYSTEM_ACCESS_TIME"] = usertime::nowText();
      userTimeLimitItem_update(item);
    }
    return;
  }
  // Used and expired items are not in this list, so they take up no room. With 4 usable, a cap of
  // 5 and n of 3, one row is added and the rest is dropped.
  int have = static_cast<int>(userTimeLimitItem_get(id).size());
  const int cap = capOf(DataMaster::getInstance()->getTimeLimitItemData(id), isTutorialEnd);
  for (int i = 0; i < n && have < cap; ++i, ++have) {
    const std::string now = usertime::nowText();
    userTimeLimitItem_insert({{"ITEM_ID", std::to_string(id)}, {"STATUS", "0"},
                              {"TIME_LIMIT", std::to_string(timeLimit)}, {"SYSTEM_FIRST_TIME", now},
                              {"SYSTEM_ACCESS_TIME", now}});
  }
}

// How many more of an item would fit. It repeats the caps that the add methods apply, so a change
// to one side must be made on the other. With a cap of 99 and 95 held the answer is 4; above the
// cap it is 0.
int DataUser::roomForItemByType(int type, int id) {
  DataMaster* master = DataMaster::getInstance();
  const auto counted = [&](const CountedTable& table) {
    const int cap = capOf((master->*table.master)(id), isTutorialEnd);
    return std::max(cap - fieldOf(countedGet(table, id), "ITEM_NUM").asInt(), 0);
  };
  switch (type) {
    case kStatusValue:
      return id == kFriendPoints ? std::max(kFriendPointMax - userFriendPoint, 0) : kNoItemCap;
    case kSubItem:
      return counted(kSubItems);
    case kScoreEventItem:
      return counted(kScoreEventItems);
    case kPlate:
      return counted(kPlates);
    case kTimeLimitItem: {
      const int cap = capOf(master->getTimeLimitItemData(id), isTutorialEnd);
      return std::max(cap - static_cast<int>(userTimeLimitItem_get(id).size()), 0);
    }
    default:
      // Cards, songs and the other types without a cap.
      return kNoItemCap;
  }
}

// Types without a case here cannot be paid with, so the answer for them is no.
bool DataUser::canConsumeItemByType(int type, int id, int n) {
  switch (type) {
    case kStatusValue:
      return canConsumeItem(id, n);
    case kSubItem:
      return canConsumeSubItem(id, n);
    case kScoreEventItem:
      return canConsumeScoreEventItem(id, n);
    case kTimeLimitItem:
      return canConsumeTimeLimitItem(id, n);
    default:
      return false;
  }
}

bool DataUser::canConsumeItem(int id, int n) {
  switch (id) {
    case kCoins:
      return userCoin >= n;
    case kFreeJewels:
      // A price in free jewels may be met from both kinds: 3 free and 5 paid cover 8. A price in
      // paid jewels counts the paid ones alone.
      return userFreeCandy + userCandy >= n;
    case kPaidJewels:
      return userCandy >= n;
    case kFriendPoints:
      return userFriendPoint >= n;
    case kStoryPoints:
      return userStoryPoint >= n;
    default:
      return false;
  }
}

bool DataUser::canConsumeSubItem(int id, int n) { return countedCanConsume(kSubItems, id, n); }
bool DataUser::canConsumeScoreEventItem(int id, int n) { return countedCanConsume(kScoreEventItems, id, n); }

// At least one usable item is needed, even when n is 0.
bool DataUser::canConsumeTimeLimitItem(int id, int n) {
  const int usable = static_cast<int>(userTimeLimitItem_get(id).size());
  return usable > 0 && usable >= n;
}

// For free jewels this is the sum of both kinds, in line with canConsumeItem. Types and ids
// without a case give 0.
int DataUser::getCurrentItemCountByType(int type, int id) {
  switch (type) {
    case kStatusValue:
      switch (id) {
        case kCoins:
          return userCoin;
        case kFreeJewels:
          return userFreeCandy + userCandy;
        case kPaidJewels:
          return userCandy;
        case kFriendPoints:
          return userFriendPoint;
        case kStoryPoints:
          return userStoryPoint;
        case kRankExp:
          return userRankExp;
        default:
          return 0;
      }
    case kSubItem:
      return fieldOf(userItem_get(id), "ITEM_NUM").asInt();
    case kScoreEventItem:
      return fieldOf(userScoreEventItem_get(id), "ITEM_NUM").asInt();
    case kTimeLimitItem:
      return static_cast<int>(userTimeLimitItem_get(id).size());
    default:
      return 0;
  }
}

// Items with a master row take their name from there, status values from the fixed texts. Both
// kinds of jewel share one name; anything else gives an empty text.
std::string DataUser::getItemNameByType(int type, int id) {
  DataMaster* master = DataMaster::getInstance();
  switch (type) {
    case kSubItem:
      return fieldOf(master->getSubItemData(id), "NAME").asString();
    case kScoreEventItem:
      return fieldOf(master->getScoreEventItemData(id), "NAME").asString();
    case kStatusValue:
      switch (id) {
        case kCoins:
          return "コイン";
        case kFreeJewels:
        case kPaidJewels:
          return "コアジュエル";
        case kFriendPoints:
          return "友情ポイント";
        case kStoryPoints:
          return "ストーリーポイント";
        case kRankExp:
          return "経験値";
        default:
          return "";
      }
    default:
      return "";
  }
}

// The text that tells until when an item granted at "from" can be used. It counts the days the
// same way as addItemByType, so both must change together.
std::string DataUser::getTimeLimitItemTimeLimit(int from, int id) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap item = master->getTimeLimitItemData(id);
  if (item.empty()) return "";
  const FieldMap detail = master->getTimeLimitItemDetail(fieldOf(item, "SYSTEM").asInt(), id);
  // Widened before the multiplication, so that a long period cannot overflow an int.
  const int64_t t = from + static_cast<int64_t>(fieldOf(detail, "PERIOD").asInt()) * usertime::kSecondsPerDay;
  const std::tm local = engine::Clock::localTime(t);
  char text[96];
  // tm_year counts from 1900 and tm_mon from 0: 116 and 2 print as 2016/03.
  std::snprintf(text, sizeof text, "%d/%02d/%02d/ %02d:%02dまで使用可能", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

FieldMap DataUser::userItem_get(int id) { return countedGet(kSubItems, id); }
FieldMapList DataUser::userItem_get() { return countedGetAll(kSubItems); }
void DataUser::userItem_update(const FieldMap& row) { countedUpdate(kSubItems, row); }
FieldMap DataUser::userScoreEventItem_get(int id) { return countedGet(kScoreEventItems, id); }
FieldMapList DataUser::userScoreEventItem_get() { return countedGetAll(kScoreEventItems); }
void DataUser::userScoreEventItem_update(const FieldMap& row) { countedUpdate(kScoreEventItems, row); }
FieldMap DataUser::userPlateItem_get(int id) { return countedGet(kPlates, id); }
FieldMapList DataUser::userPlateItem_get() { return countedGetAll(kPlates); }
void DataUser::userPlateItem_update(const FieldMap& row) { countedUpdate(kPlates, row); }

// The usable items of one id: STATUS "0", which means unused, and a limit still ahead. The one
// that runs out first comes first, so addTimeLimitItem spends it first. The limits are sorted as
// numbers, not as text.
FieldMapList DataUser::userTimeLimitItem_get(int id) {
  userdb::Connection db;
  return db.query("SELECT ID,ITEM_ID,STATUS,TIME_LIMIT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userTimeLimitItem "
                  "WHERE ITEM_ID = ? AND STATUS = ? AND TIME_LIMIT > ? ORDER BY cast(TIME_LIMIT as integer)",
                  {std::to_string(id), "0", usertime::nowText()});
}

// ID is not among the columns, so the store gives each item its own; userTimeLimitItem_get returns
// it for later updates.
void DataUser::userTimeLimitItem_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userTimeLimitItem(ITEM_ID,STATUS,TIME_LIMIT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)"
          "VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"ITEM_ID", "STATUS", "TIME_LIMIT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// The row must carry the ID it was read with, since REPLACE uses it to find the item to overwrite.
// All six fields are written, so change a row that was read, not a partial one.
void DataUser::userTimeLimitItem_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("REPLACE INTO userTimeLimitItem(ID,ITEM_ID,STATUS,TIME_LIMIT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)"
          "VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "ITEM_ID", "STATUS", "TIME_LIMIT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}
