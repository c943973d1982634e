// Draw and scout history rows.
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"

namespace {

// Ends without a WHERE so that the getter for one gacha can append its own condition.
constexpr const char* kGachaSelect =
    "SELECT ID,GACHA_ID,GACHA_TYPE,GACHA_COUNT,USE_ITEM_TYPE,USE_ITEM_COUNT,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME "
    "FROM userGacha";

}  // namespace

// The names given to textBinds must stand in the order of the columns, since the question marks
// are filled by position. ID is left out, so the store assigns it.
void DataUser::userGacha_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userGacha(GACHA_ID,GACHA_TYPE,GACHA_COUNT,USE_ITEM_TYPE,USE_ITEM_COUNT,SYSTEM_FIRST_TIME,"
          "SYSTEM_ACCESS_TIME )VALUES(?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"GACHA_ID", "GACHA_TYPE", "GACHA_COUNT", "USE_ITEM_TYPE", "USE_ITEM_COUNT",
                                  "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMapList DataUser::userGacha_get() {
  userdb::Connection db;
  return db.query(kGachaSelect);
}

FieldMapList DataUser::userGacha_get(int gachaId) {
  userdb::Connection db;
  return db.query(std::string(kGachaSelect) + " WHERE GACHA_ID = ?", {std::to_string(gachaId)});
}

// Adds up the counts per type: rows of 1 and 10 for one type give 11. A type never drawn has no
// row in the result, rather than a row with zero.
FieldMapList DataUser::userGachaSummary_get() {
  userdb::Connection db;
  return db.query("SELECT GACHA_TYPE,sum(GACHA_COUNT) AS GACHA_COUNT FROM userGacha WHERE '1' != ? GROUP BY GACHA_TYPE",
                  {"0"});
}

FieldMapList DataUser::userScoutHistory_get() {
  userdb::Connection db;
  return db.query("SELECT * FROM userScoutHistory");
}
