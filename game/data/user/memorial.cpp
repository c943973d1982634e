// Memorial stories: one row per card's story with the state of its normal and evolved
// chapter, the chapters the album opens, the one purchase a local calendar month (log slot
// 4) and the list the memorial story screen shows.
//
// The album update runs on the memorial worker thread: it must only use its own database
// connections and the master cache (which locks), never an in-memory field of DataUser.
#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/LogSlot.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"

namespace {

// Shared by the insert and both selects. The insert binds its values by position, so a change of
// order or number here must be repeated in its bind list and placeholders.
constexpr const char* kColumns = "STORY_ID,CHARA_ID,NORMAL_STATUS,EVOLVED_STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr int kPurchaseSlot = 4;
constexpr int kClosed = 0;
constexpr int kOpenedByAlbum = 1;
// The compareDate result, in mode 1, that lets canBuyMemorialStory allow a new purchase.
constexpr int kEarlierMonth = 1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The master row with the chapter states of the player's row, as integers.
FieldMap withStates(FieldMap master, const FieldMap& row) {
  master["NORMAL_STATUS"] = intOf(row, "NORMAL_STATUS");
  master["EVOLVED_STATUS"] = intOf(row, "EVOLVED_STATUS");
  return master;
}

}  // namespace

void DataUser::userMemorialStory_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userMemorialStory(") + kColumns + ")VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"STORY_ID", "CHARA_ID", "NORMAL_STATUS", "EVOLVED_STATUS", "SYSTEM_FIRST_TIME",
                                  "SYSTEM_ACCESS_TIME"}));
}

// Writes all six columns, so pass a complete row, such as one from userMemorialStory_get, and not
// just the changed states.
void DataUser::userMemorialStory_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userMemorialStory SET STORY_ID = ? ,CHARA_ID = ? ,NORMAL_STATUS = ? ,EVOLVED_STATUS = ? ,"
          "SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? WHERE STORY_ID = ?",
          userdb::textBinds(row, {"STORY_ID", "CHARA_ID", "NORMAL_STATUS", "EVOLVED_STATUS", "SYSTEM_FIRST_TIME",
                                  "SYSTEM_ACCESS_TIME", "STORY_ID"}));
}

// The lookup goes by storyId alone; charaId only fills a newly created row. A story without a row
// gets one with both chapters closed, so callers always receive a row they can update.
FieldMap DataUser::userMemorialStory_get(int storyId, int charaId) {
  FieldMapList rows;
  {
    // The block ends this connection's lifetime before userMemorialStory_insert makes its own.
    userdb::Connection db;
    rows = db.query(std::string("SELECT ") + kColumns + " FROM userMemorialStory WHERE STORY_ID = ? LIMIT 1",
                    {std::to_string(storyId)});
  }
  if (!rows.empty()) return rows.front();
  const int64_t now = usertime::now();
  const FieldMap row = {{"STORY_ID", storyId},   {"CHARA_ID", charaId},       {"NORMAL_STATUS", "0"},
                        {"EVOLVED_STATUS", "0"}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
  userMemorialStory_insert(row);
  return row;
}

// Unlike the overload with a story ID, this creates nothing: stories without a stored row are
// absent from the result.
FieldMapList DataUser::userMemorialStory_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kColumns + " FROM userMemorialStory");
}

// A cardId of 0 checks every story, any other value only that card's.
void DataUser::checkAndUpdateUserMemorialStoryStatus(int cardId) {
  const FieldMapList album = userAlbum_get();
  for (const FieldMap& master : DataMaster::getInstance()->getMemorialStoryDataUnique()) {
    const int card = intOf(master, "CARD_ID");
    if (cardId != 0 && cardId != card) continue;
    // This runs before the album is searched, so a story gets its closed row even when the player
    // does not own the card.
    FieldMap row = userMemorialStory_get(intOf(master, "ID"), card);
    const int normal = intOf(row, "NORMAL_STATUS");
    const int evolved = intOf(row, "EVOLVED_STATUS");
    // With both chapters already open the album can add nothing, so its search is skipped.
    if (normal != kClosed && evolved != kClosed) continue;
    const auto owned = std::find_if(album.begin(), album.end(),
                                    [card](const FieldMap& entry) { return intOf(entry, "CHARA_ID") == card; });
    if (owned == album.end()) continue;
    // Album "STATUS": 0 owned, 1 an evolved copy owned.
    const int albumStatus = intOf(*owned, "STATUS");
    bool changed = false;
    // Only closed chapters are raised, so a state other than 0 is never overwritten. From 0/0,
    // album STATUS 0 opens just the normal chapter, while STATUS 1 opens both in a single update.
    if (normal == kClosed && albumStatus >= 0) {
      row["NORMAL_STATUS"] = std::to_string(kOpenedByAlbum);
      changed = true;
    }
    if (evolved == kClosed && albumStatus > 0) {
      row["EVOLVED_STATUS"] = std::to_string(kOpenedByAlbum);
      changed = true;
    }
    if (changed) userMemorialStory_update(row);
  }
}

FieldMap DataUser::getMemorialStoryDataWithCardId(int cardId) {
  const FieldMapList masters = DataMaster::getInstance()->getMemorialStoryDataUnique();
  for (const FieldMap& row : userMemorialStory_get()) {
    for (const FieldMap& master : masters) {
      // The stored row names the story and the master row ties it to the card, so both must match.
      // A card whose story has no stored row yields an empty map, even if master data lists it.
      if (intOf(master, "ID") == intOf(row, "STORY_ID") && intOf(master, "CARD_ID") == cardId) {
        return withStates(master, row);
      }
    }
  }
  return {};
}

// Rebuilds the list from master data, then lays the stored states over it. It writes the
// memorialStoryList field, so it must not be called from the memorial worker thread. Stories
// without a stored row keep their plain master row.
void DataUser::setMemorialStoryData() {
  memorialStoryList = DataMaster::getInstance()->getMemorialStoryDataUnique();
  for (const FieldMap& row : userMemorialStory_get()) {
    const auto entry = std::find_if(memorialStoryList.begin(), memorialStoryList.end(), [&row](const FieldMap& master) {
      return intOf(master, "ID") == intOf(row, "STORY_ID");
    });
    if (entry != memorialStoryList.end()) *entry = withStates(*entry, row);
  }
}

bool DataUser::canBuyMemorialStory() {
  const int64_t last = fieldOf(logSlot(*this, kPurchaseSlot), "VALUE_1").asInt();
  // A last time of 0 means no purchase yet. The order of arguments matters: the last purchase goes
  // first, and 1 then marks it as the earlier month. After a purchase on 31 March the next is
  // possible from 1 April.
  return last == 0 || usertime::compareDate(last, usertime::now(), 1) == kEarlierMonth;
}

void DataUser::setMemorialStoryBuy() {
  FieldMap slot = logSlot(*this, kPurchaseSlot);
  slot["VALUE_1"] = usertime::nowText();
  userLogData_update(slot);
}

// The opened chapter, the month's mark and the payment stand or fall together; false means the
// change was not made. The price is passed as a positive number and negated here, so 50 takes 50
// away. The monthly limit is not tested here; canBuyMemorialStory answers that.
bool DataUser::buyMemorialStory(const FieldMap& opened, int priceType, int priceId, int price) {
  return inOneChange("memorial chapter", [&] {
    userMemorialStory_update(opened);
    setMemorialStoryBuy();
    addItemByType(priceType, priceId, -price);
  });
}

// The item and the row in its read state are stored as one change, so a refused store cannot leave
// the reward given but unmarked, or marked but not given.
bool DataUser::receiveMemorialStoryReward(const FieldMap& read, int itemType, int itemId, int itemNum) {
  return inOneChange("memorial reward", [&] {
    addItemByType(itemType, itemId, itemNum);
    userMemorialStory_update(read);
  });
}
