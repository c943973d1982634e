// The present box: waiting presents (STATUS 0, or 1), received ones (9) and received ones
// the player removed from view (99). Rows are never deleted.
#include <algorithm>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"

namespace {

// Ends in a space because select() appends the WHERE clause directly.
constexpr const char* kSelect =
    "SELECT ID,EVENT,EVENT_ID,TITLE,MESSAGE,ITEM_TYPE,ITEM_ID,ITEM_NUM,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME "
    "FROM userPresent ";
constexpr int kUrTicketMiniItem = 16;
constexpr int kStatusWaiting = 0;
constexpr int kStatusWaitingToo = 1;
constexpr int kStatusReceived = 9;
constexpr int kStatusRemoved = 99;

// The where text is a whole clause with its own WHERE and is joined to the SQL as it stands, so it
// should be fixed text, with every value passed through binds.
FieldMapList select(const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  return db.query(kSelect + where, binds);
}

}  // namespace

// ID is left out of the insert, so one set in the row is ignored. To rewrite a present that is
// already stored, use userPresent_update.
void DataUser::userPresent_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userPresent(EVENT,EVENT_ID,TITLE,MESSAGE,ITEM_TYPE,ITEM_ID,ITEM_NUM,STATUS,SYSTEM_FIRST_TIME,"
          "SYSTEM_ACCESS_TIME )VALUES(?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"EVENT", "EVENT_ID", "TITLE", "MESSAGE", "ITEM_TYPE", "ITEM_ID", "ITEM_NUM",
                                  "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

// Matches by ID and replaces the whole row, so pass a row that was read with all its columns, as
// receiveStoredPresent does.
void DataUser::userPresent_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("REPLACE INTO userPresent(ID,EVENT,EVENT_ID,TITLE,MESSAGE,ITEM_TYPE,ITEM_ID,ITEM_NUM,STATUS,"
          "SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "EVENT", "EVENT_ID", "TITLE", "MESSAGE", "ITEM_TYPE", "ITEM_ID", "ITEM_NUM",
                                  "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMapList DataUser::userPresent_get() { return select("WHERE STATUS = ? OR STATUS = ? ORDER BY ID DESC", {"0", "1"}); }

// Waiting presents of one item. The casts make the comparison numeric, whatever text the columns
// hold.
FieldMapList DataUser::userPresent_get(int itemType, int itemId) {
  return select("WHERE (STATUS = ? OR STATUS = ?) AND cast(ITEM_TYPE as integer) = ? AND cast(ITEM_ID as integer) = ?",
                {"0", "1", itemType, itemId});
}

// Looks at every status, so it also finds presents already received or removed. It answers whether
// such a present was ever put in the box, not whether one is waiting.
FieldMapList DataUser::userPresent_get_non_status(int itemType, int itemId) {
  return select("WHERE cast(ITEM_TYPE as integer) = ? AND cast(ITEM_ID as integer) = ?", {itemType, itemId});
}

// Sorted by the time of receipt, which receiveStoredPresent writes to SYSTEM_ACCESS_TIME. The cast
// is needed for that order: as text, 999 would come after 1000. Removed presents are still listed
// here.
FieldMapList DataUser::userPresent_get_received() {
  return select("WHERE STATUS = ? OR STATUS = ? ORDER BY cast(SYSTEM_ACCESS_TIME as integer) DESC LIMIT 20",
                {"9", "99"});
}

// Finds what one event gave, in any status and oldest first. Both keys are compared as text.
FieldMapList DataUser::userPresent_get(const std::string& event, const std::string& eventId) {
  return select("WHERE EVENT = ? AND EVENT_ID = ? ORDER BY ID", {event, eventId});
}

// Moves status 9 to 99 and leaves waiting presents alone. The rows stay visible to the lookups
// that don't filter by status.
void DataUser::userPresent_deleteAllReceived() {
  userdb::Connection db;
  db.exec("UPDATE userPresent SET STATUS = ? WHERE STATUS = ?", {kStatusRemoved, kStatusReceived});
}

// Tickets in hand plus those still in the box: 3 held and two waiting presents of 1 and 2 give 6.
// Received presents must stay out of the sum, since their tickets are already in the held number.
int DataUser::getUrTicketMiniCount() {
  int count = fieldOf(userItem_get(kUrTicketMiniItem), "ITEM_NUM").asInt();
  for (const FieldMap& present : userPresent_get(1, kUrTicketMiniItem)) count += fieldOf(present, "ITEM_NUM").asInt();
  return count;
}

// The stored row decides, not the caller's copy: a present is granted once, whatever STATUS
// a stale copy carries. What the item's cap cannot take stays in the box. The grant and the
// row's new state are one change: a refused write leaves both as they were.
DataUser::PresentReceipt DataUser::receivePresent(const FieldMap& copy) {
  PresentReceipt receipt = PresentReceipt::kNotStored;
  const bool stored = inOneChange("present", [&] { receipt = receiveStoredPresent(fieldOf(copy, "ID").asString(), copy); });
  // The receipt may already say kWhole or kPart when the change is refused, so it counts only if
  // the change was stored.
  return stored ? receipt : PresentReceipt::kNotStored;
}

// Meant to run inside receivePresent's change, since it grants the item and rewrites the row in
// separate writes. From the copy it uses just the title, for the log; type, number and status come
// from the stored row.
DataUser::PresentReceipt DataUser::receiveStoredPresent(const std::string& id, const FieldMap& copy) {
  const FieldMapList stored = select("WHERE ID = ?", {id});
  // A row that no longer exists is treated like a received one. This also guarantees that
  // stored.front() is there further down.
  const int status = stored.empty() ? kStatusReceived : fieldOf(stored.front(), "STATUS").asInt();
  if (status != kStatusWaiting && status != kStatusWaitingToo) {
    engine::log("既に受け取り済[%s]", fieldOf(copy, "TITLE").asString().c_str());
    return PresentReceipt::kNotWaiting;
  }
  FieldMap present = stored.front();
  const int type = fieldOf(present, "ITEM_TYPE").asInt();
  const int itemId = fieldOf(present, "ITEM_ID").asInt();
  const int num = fieldOf(present, "ITEM_NUM").asInt();
  // Takes as much as fits: 10 with room for 4 grants 4. A number of 0 or less skips the cap,
  // equals itself in the later test, and so ends as received whole.
  const int granted = num > 0 ? std::min(num, roomForItemByType(type, itemId)) : num;
  // Leaves before any write, so the present keeps waiting with its number and time unchanged.
  if (num > 0 && granted == 0) {
    engine::log("所持上限のため受け取れません[%s]", fieldOf(present, "TITLE").asString().c_str());
    return PresentReceipt::kAtCap;
  }
  addItemByType(type, itemId, granted, fieldOf(present, "SYSTEM_FIRST_TIME").asInt());
  present["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  if (granted == num) {
    present["STATUS"] = std::to_string(kStatusReceived);
    userPresent_update(present);
    return PresentReceipt::kWhole;
  }
  // The part that did not fit stays as the same present. Of 10 with 4 granted, 6 remain: the
  // number in the title and ITEM_NUM both change to 6, while STATUS is left alone so the rest can
  // be received later.
  const std::string rest = std::to_string(num - granted);
  present["TITLE"] = Manager::strReplace(fieldOf(present, "TITLE").asString(), std::to_string(num), rest);
  present["ITEM_NUM"] = rest;
  userPresent_update(present);
  return PresentReceipt::kPart;
}
