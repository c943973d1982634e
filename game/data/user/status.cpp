// The user status: the userInfo row and its in-memory working copy, the rank rise, the order
// in which jewels are spent and the repair of the paid/free jewel split.
#include <algorithm>
#include <cstdio>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"

namespace {

// userInfo_update writes back each of these columns. One that is added to the update but not here
// would be absent from the row that updateUserStatus reads, changes and stores.
constexpr const char* kInfoColumns =
    "ID,USER_ID,USER_DEVICE_ID,USER_NAME,USER_RANK,USER_RANK_EXP,USER_STAMINA,USER_COIN,USER_COIN_MAX,"
    "USER_COIN_TOTAL,USER_FREE_CANDY,USER_CANDY,USER_TICKET,USER_TICKET_USE_COUNT,USER_FRIEND_POINT,"
    "USER_STORY_POINT,USER_CARD_MAX,USER_FRIEND_MAX,PLATE_ID,COMMENT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME,"
    "SYSTEM_STAMINA_UP_TIME,LAST_LOGIN_TIME,LAST_LOGIN_DAY,LOGIN_CONTINUE_COUNT,LOGIN_CONTINUE_COUNT_MAX";

// std::to_string would keep only six decimals; this keeps sixteen, so 1.5 becomes
// 1.5000000000000000. The buffer holds 46 characters before the point, and snprintf cuts off
// anything longer.
std::string doubleText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16f", value);
  return text;
}

}  // namespace

FieldMap DataUser::userInfo_get() {
  userdb::Connection db;
  // There is no ORDER BY, so the query relies on the table having a single row whose ID is not 0.
  return db.queryRowOrNulls(std::string("SELECT ") + kInfoColumns + " FROM userInfo WHERE ID != ? LIMIT 1", {"0"});
}

void DataUser::userInfo_update(const FieldMap& row) {
  // The binds are positional and must follow the order of the question marks below. ID comes
  // twice: first for the SET list, last for the WHERE.
  userdb::Binds binds = userdb::textBinds(
      row, {"ID", "USER_ID", "USER_DEVICE_ID", "USER_NAME", "USER_RANK", "USER_RANK_EXP", "USER_STAMINA",
            "USER_COIN", "USER_COIN_MAX", "USER_COIN_TOTAL", "USER_FREE_CANDY", "USER_CANDY", "USER_TICKET",
            "USER_TICKET_USE_COUNT", "USER_FRIEND_POINT", "USER_STORY_POINT", "USER_CARD_MAX", "USER_FRIEND_MAX",
            "PLATE_ID", "COMMENT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME", "SYSTEM_STAMINA_UP_TIME",
            "LAST_LOGIN_TIME", "LAST_LOGIN_DAY", "LOGIN_CONTINUE_COUNT", "LOGIN_CONTINUE_COUNT_MAX", "ID"});
  userdb::Connection db;
  db.exec("UPDATE userInfo SET ID = ? ,USER_ID = ? ,USER_DEVICE_ID = ? ,USER_NAME = ? ,USER_RANK = ? ,"
          "USER_RANK_EXP = ? ,USER_STAMINA = ? ,USER_COIN = ? ,USER_COIN_MAX = ? ,USER_COIN_TOTAL = ? ,"
          "USER_FREE_CANDY = ? ,USER_CANDY = ? ,USER_TICKET = ? ,USER_TICKET_USE_COUNT = ? ,USER_FRIEND_POINT = ? ,"
          "USER_STORY_POINT = ? ,USER_CARD_MAX = ? ,USER_FRIEND_MAX = ? ,PLATE_ID = ? ,COMMENT = ? ,"
          "SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? ,SYSTEM_STAMINA_UP_TIME = ? ,LAST_LOGIN_TIME = ? ,"
          "LAST_LOGIN_DAY = ? ,LOGIN_CONTINUE_COUNT = ? ,LOGIN_CONTINUE_COUNT_MAX = ? WHERE ID = ?",
          binds);
}

// Overwrites the working copy, so changes not yet saved with updateUserStatus are lost. The maxima
// are not part of the row: setUserRankData has to follow, since it looks them up by the userRank
// loaded here.
void DataUser::setUserStatus() {
  const FieldMap row = userInfo_get();
  userRank = fieldOf(row, "USER_RANK").asInt();
  userRankExp = fieldOf(row, "USER_RANK_EXP").asInt();
  userStamina = fieldOf(row, "USER_STAMINA").asInt();
  userCoin = fieldOf(row, "USER_COIN").asInt();
  userCandy = fieldOf(row, "USER_CANDY").asInt();
  userFreeCandy = fieldOf(row, "USER_FREE_CANDY").asInt();
  systemStaminaUpTime = fieldOf(row, "SYSTEM_STAMINA_UP_TIME").asDouble();
  userFriendPoint = fieldOf(row, "USER_FRIEND_POINT").asInt();
  userStoryPoint = fieldOf(row, "USER_STORY_POINT").asInt();
}

void DataUser::setUserRankData() {
  const FieldMap rank = DataMaster::getInstance()->getUserRankData(userRank);
  // Damaged master data without the current rank keeps the previous maxima.
  if (rank.empty()) return;
  userRankExpMax = fieldOf(rank, "EXP").asInt();
  userStaminaMax = fieldOf(rank, "STAMINA").asInt();
}

void DataUser::updateUserStatus() {
  // The row is read afresh so that the columns without a working copy, such as the name and login
  // counts, are written back with their stored values.
  FieldMap row = userInfo_get();
  if (row.empty()) return;
  row["USER_RANK"] = std::to_string(userRank);
  row["USER_RANK_EXP"] = std::to_string(userRankExp);
  row["USER_STAMINA"] = std::to_string(userStamina);
  row["USER_COIN"] = std::to_string(userCoin);
  row["USER_CANDY"] = std::to_string(userCandy);
  row["USER_FREE_CANDY"] = std::to_string(userFreeCandy);
  row["SYSTEM_STAMINA_UP_TIME"] = doubleText(systemStaminaUpTime);
  row["USER_FRIEND_POINT"] = std::to_string(userFriendPoint);
  row["USER_STORY_POINT"] = std::to_string(userStoryPoint);
  userInfo_update(row);
}

// Needs userRankExpMax to be loaded for the current rank. Changes memory only: the caller saves
// with updateUserStatus. Returns true if at least one rank was gained.
bool DataUser::addUserExp(int exp) {
  if (exp < 0) return false;
  DataMaster* master = DataMaster::getInstance();
  userRankExp += exp;
  bool rose = false;
  // One gain can raise several ranks. With 90 of 100 and a gain of 50, the total of 140 costs 100,
  // and the remaining 40 is then compared with the next rank's maximum.
  while (userRankExp >= userRankExpMax) {
    if (master->getUserRankData(userRank + 1).empty()) {
      userRankExp = userRankExpMax;
      break;
    }
    // Saved first, because setUserRankData replaces userRankExpMax with the new rank's value.
    const int need = userRankExpMax;
    ++userRank;
    setUserRankData();
    // Adds a full new maximum on top of what is left: 30 with a new maximum of 50 becomes 80.
    // Stamina already above the maximum gets nothing, which limits the gain when several ranks
    // rise at once.
    if (userStamina <= userStaminaMax) userStamina += userStaminaMax;
    userRankExp -= need;
    rose = true;
    // On reaching the last rank the bar is shown full, whatever remainder was carried over.
    if (master->getUserRankData(userRank + 1).empty()) {
      userRankExp = userRankExpMax;
      break;
    }
  }
  return rose;
}

int DataUser::getMaxLvNeedExp(const FieldMap& card, const FieldMap& cardMaster) {
  DataMaster* master = DataMaster::getInstance();
  // The level table can be shorter than the rarity's cap; the smaller of the two stops the sum
  // from running past its rows.
  const int cap = std::min(master->getMaxLevelByRareForUser(card), static_cast<int>(master->getLevel().size()));
  const int rare = fieldOf(cardMaster, "RARE").asInt();
  int sum = 0;
  for (int level = fieldOf(card, "LEVEL").asInt(); level < cap; ++level) sum += master->getNextExpByRare(level, rare);
  // At level 3 with a cap of 5, steps of 100 and 120 and 30 already earned, the result is 190. At
  // the cap the sum is 0, so the result is 0 or below.
  return sum - fieldOf(card, "LEVEL_EXP").asInt();
}

// Free jewels go first: 50 from 30 free and 100 paid leaves 0 and 80. A shortfall is not reported,
// as both balances just stop at 0, so the caller must check the total beforehand.
void DataUser::consumeCandy(int n) {
  if (userFreeCandy > 0) {
    if (userFreeCandy < n) {
      n -= userFreeCandy;
      userFreeCandy = 0;
    } else {
      userFreeCandy -= n;
      n = 0;
    }
  }
  userCandy -= n;
  userFreeCandy = std::max(userFreeCandy, 0);
  userCandy = std::max(userCandy, 0);
  updateUserStatus();
}

// Takes from the paid jewels only and leaves the free ones alone, even when the paid balance is
// too small.
void DataUser::consumePurchasedCandy(int n) {
  if (userCandy > 0) userCandy = std::max(userCandy - n, 0);
  updateUserStatus();
}

void DataUser::candyToFreeCandyForPurchase() {
  int bought = 0;
  for (const FieldMap& purchase : userPurchase_get()) {
    const FieldMap product = DataMaster::getInstance()->getPurchaseDetail(fieldOf(purchase, "PRODUCT_ID").asString());
    bought += fieldOf(product, "NUM").asInt();
  }
  if (userFreeCandy <= 0 || bought <= 0) return;
  int move = std::min(userFreeCandy, bought);
  // Paid jewels may not exceed what was bought. With 80 free, 20 paid and 60 bought, move falls
  // from 60 to 40, leaving 40 and 60. If paid is already above bought, move turns negative and the
  // excess goes back to free; the total never changes.
  if (userCandy + move > bought) move = bought - userCandy;
  userFreeCandy -= move;
  userCandy += move;
  updateUserStatus();
}
