// Purchases, the last store purchase granted, and premium-shop articles, with the articles in
// force merged with their master rows.
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/LogSlot.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Random.h"

namespace {

// shopBinds lists the same nine columns in the same order. The two must change together, along
// with the question marks in the insert and the update.
constexpr const char* kShopColumns =
    "ID,TYPE,DAILY_PURCHASE_COUNT,MONTHLY_PURCHASE_COUNT,TOTAL_PURCHASE_COUNT,LAST_PURCHASE_TIME,EXPIRE_AT,"
    "SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr int kLimitBreakRouletteTable = 7;
constexpr int kNoRouletteItem = -1;
// The log slot whose VALUE_1 holds the ID of the last store purchase that was granted.
constexpr int kStoreGrantSlot = 7;

userdb::Binds shopBinds(const FieldMap& row) {
  return userdb::textBinds(row, {"ID", "TYPE", "DAILY_PURCHASE_COUNT", "MONTHLY_PURCHASE_COUNT", "TOTAL_PURCHASE_COUNT",
                                 "LAST_PURCHASE_TIME", "EXPIRE_AT", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"});
}

// The master row's keys, then the user row's over them.
FieldMap mergedWithMaster(const FieldMap& row) {
  // A key found on both sides, such as ID, ends up with the user's value; keys known to the master
  // alone are kept.
  FieldMap merged = DataMaster::getInstance()->getPremiumShopDataById(fieldOf(row, "ID").asInt());
  for (const auto& [key, value] : row) merged[key] = value;
  return merged;
}

}  // namespace

// ID is left out of the insert, though both reads return it.
void DataUser::userPurchase_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userPurchase(CAMPAIGN_ID,SUB_ID,PRODUCT_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME )"
          "VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"CAMPAIGN_ID", "SUB_ID", "PRODUCT_ID", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMapList DataUser::userPurchase_get() {
  userdb::Connection db;
  return db.query("SELECT ID,CAMPAIGN_ID,SUB_ID,PRODUCT_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userPurchase");
}

// Both numbers must match. The size of the list tells how many times this article of the campaign
// was bought.
FieldMapList DataUser::userPurchase_get(int campaignId, int subId) {
  userdb::Connection db;
  return db.query("SELECT ID,CAMPAIGN_ID,SUB_ID,PRODUCT_ID,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userPurchase "
                  "WHERE CAMPAIGN_ID = ? AND SUB_ID = ?",
                  {std::to_string(campaignId), std::to_string(subId)});
}

// Remembers one purchase, the latest, so an older ID is answered with false. An empty ID is turned
// away first, as it could otherwise match a slot that has no text. Reading with userLogData_get
// keeps the question from creating the slot.
bool DataUser::isStorePurchaseGranted(const std::string& purchaseId) {
  return !purchaseId.empty() && fieldOf(userLogData_get(kStoreGrantSlot), "VALUE_1").asString() == purchaseId;
}

// Overwrites the ID stored before. logSlot makes sure there is a row, which the update needs.
void DataUser::setStorePurchaseGranted(const std::string& purchaseId) {
  FieldMap slot = logSlot(*this, kStoreGrantSlot);
  slot["VALUE_1"] = purchaseId;
  userLogData_update(slot);
}

void DataUser::userPremiumShopData_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userPremiumShopData(") + kShopColumns + " )VALUES(?,?,?,?,?,?,?,?,?)", shopBinds(row));
}

void DataUser::userPremiumShopData_update(const FieldMap& row) {
  userdb::Binds binds = shopBinds(row);
  // A tenth value after the nine columns, for the WHERE.
  binds.push_back(fieldOf(row, "ID").asString());
  userdb::Connection db;
  db.exec("UPDATE userPremiumShopData SET ID = ? ,TYPE = ? ,DAILY_PURCHASE_COUNT = ? ,MONTHLY_PURCHASE_COUNT = ? ,"
          "TOTAL_PURCHASE_COUNT = ? ,LAST_PURCHASE_TIME = ? ,EXPIRE_AT = ? ,SYSTEM_FIRST_TIME = ? ,"
          "SYSTEM_ACCESS_TIME = ? WHERE ID = ?",
          binds);
}

FieldMap DataUser::userPremiumShopData_get(int id) {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      std::string("SELECT ") + kShopColumns + " FROM userPremiumShopData WHERE ID = ? LIMIT 1", {std::to_string(id)});
  return rows.empty() ? FieldMap{} : rows.back();
}

// The cast sorts by number; as text, 10 would come before 9.
FieldMapList DataUser::userPremiumShopData_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kShopColumns +
                      " FROM userPremiumShopData WHERE '1' != ? ORDER BY cast(ID as integer)",
                  {"0"});
}

// An article is open while now is earlier than EXPIRE_AT and closed from that very second on. An
// EXPIRE_AT of 0 is therefore never open.
FieldMapList DataUser::getOpenPremiumShopData() {
  FieldMapList open;
  for (const FieldMap& row : userPremiumShopData_get()) {
    if (usertime::now() < fieldOf(row, "EXPIRE_AT").asInt()) open.push_back(mergedWithMaster(row));
  }
  return open;
}

FieldMapList DataUser::getOpenPremiumShopDataByType(int type) {
  FieldMapList result;
  for (const FieldMap& row : getOpenPremiumShopData()) {
    // Tests the merged row, where the user row's TYPE has already gone over the master's.
    if (fieldOf(row, "TYPE").asInt() == type) result.push_back(mergedWithMaster(row));
  }
  return result;
}

// Rows with the id -1 give nothing: the draw is among the items alone, so that a purchase
// never pays for nothing.
FieldMap DataUser::getLimitBreakRoulette() {
  FieldMapList pool;
  for (const FieldMap& row : DataMaster::getInstance()->getSubItemDetails(kLimitBreakRouletteTable)) {
    if (fieldOf(row, "ID").asInt() != kNoRouletteItem) pool.push_back(row);
  }
  // Needed before the draw: a remainder by a pool size of 0 would be undefined.
  if (pool.empty()) return {};
  // Every row left in the pool has one place, and no weight is read from it. With five rows, one
  // of them -1, the pool holds four, and a random 10 picks index 2.
  return pool[engine::Random::next() % pool.size()];
}
