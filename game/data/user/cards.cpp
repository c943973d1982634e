// Owned cards and the album, the level-up rule, the stable sort many lists use, the guest
// ordering and the home screen's characters of the day.
#include <algorithm>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Random.h"

namespace {

// These 28 names, the 28 question marks and the key list in userChara_update must agree in number
// and order, or values land in the wrong columns.
constexpr const char* kCardColumns =
    "ID,CHARA_ID,STATUS,AWAKE_STATUS,LEVEL,LEVEL_EXP,LEVEL_LIMIT_BREAK,LIFE,VOCAL,PERFORM,VISUAL,LOVE,LOVE_EXP,"
    "LUCK,SKILL_LEVEL,FAVORITE,MEMBER,GIRL_NO,TYPE,RARE,LEVEL_MAX,EVO_LEVEL_MAX,SINMITSU_MAX,EVO_SINMITSU_MAX,"
    "EVO_ITEM,SYSTEM_STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kAlbumColumns = "CHARA_ID,STATUS,STATUS_EVO_LV_MAX,STATUS_EVO_LOVE_MAX";
constexpr int kCardLimit = 990;
constexpr int kTopCharaCount = 4;
constexpr int kGirlCount = 8;

// The sum is not a stored column, so the readers below add it to a card after the query. 100, 200
// and 300 give 600.
int total(const FieldMap& card) {
  return fieldOf(card, "VOCAL").asInt() + fieldOf(card, "PERFORM").asInt() + fieldOf(card, "VISUAL").asInt();
}

// The condition is joined into the SQL as it stands, so callers pass fixed text and put the values
// into binds.
FieldMapList cardList(const std::string& where, const userdb::Binds& binds) {
  userdb::Connection db;
  FieldMapList cards = db.query(std::string("SELECT ") + kCardColumns + " FROM userChara " + where, binds);
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i]["TOTAL"] = total(cards[i]);
    // The card's place in this list, from 0. It belongs to this one result and changes when the
    // condition or the table does.
    cards[i]["_TARGET_INDEX"] = static_cast<int>(i);
  }
  return cards;
}

// Three gives "?,?,?". Zero gives an empty text, and SQLite reads "in ()" as matching no row, so
// deleting with an empty ID list removes nothing.
std::string placeholders(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i ? ",?" : "?";
  return text;
}

userdb::Binds idBinds(const std::vector<int>& ids) {
  userdb::Binds binds;
  for (const int id : ids) binds.emplace_back(std::to_string(id));
  return binds;
}

FieldMapList sortedByTotal(const FieldMapList& rows) { return DataUser::sortData(rows, "LEADER_CHARA_TOTAL", false); }

}  // namespace

// REPLACE drops a stored row with the same key and writes a new one, so the map must carry the
// whole card; a field left out is not taken over from the old row.
void DataUser::userChara_update(const FieldMap& card, bool checkAlbum) {
  bool done = false;
  {
    userdb::Connection db;
    done = db.exec(std::string("REPLACE INTO userChara(") + kCardColumns +
                       ")VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   userdb::textBinds(card, {"ID", "CHARA_ID", "STATUS", "AWAKE_STATUS", "LEVEL", "LEVEL_EXP",
                                            "LEVEL_LIMIT_BREAK", "LIFE", "VOCAL", "PERFORM", "VISUAL", "LOVE",
                                            "LOVE_EXP", "LUCK", "SKILL_LEVEL", "FAVORITE", "MEMBER", "GIRL_NO", "TYPE",
                                            "RARE", "LEVEL_MAX", "EVO_LEVEL_MAX", "SINMITSU_MAX", "EVO_SINMITSU_MAX",
                                            "EVO_ITEM", "SYSTEM_STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
  }
  // A card that could not be stored leaves the album as it was.
  if (done && checkAlbum) userAlbumCheckAndUpdate(card);
}

FieldMap DataUser::userChara_get(int id) {
  userdb::Connection db;
  // With no database the answer is a card with ID 0 and no other fields, TOTAL included.
  if (!db.isOpen()) return {{"ID", 0}};
  FieldMap card = db.queryRowOrNulls(
      std::string("SELECT ") + kCardColumns + " FROM userChara WHERE ID = ? AND SYSTEM_STATUS = ?", {id, "0"});
  card["TOTAL"] = total(card);
  return card;
}

FieldMapList DataUser::userChara_get() { return cardList("WHERE SYSTEM_STATUS = ? ", {"0"}); }

FieldMapList DataUser::userChara_getByGirlId(int girlNo) {
  return cardList("WHERE SYSTEM_STATUS = ? AND GIRL_NO = ?", {"0", std::to_string(girlNo)});
}

// '1' differs from the bound '0' for each row, so this also returns cards whose SYSTEM_STATUS
// userChara_get() filters out.
FieldMapList DataUser::userChara_get_all() { return cardList("WHERE '1' != ? ", {"0"}); }

FieldMapList DataUser::userCharaCardSummary_get() {
  userdb::Connection db;
  FieldMapList rows =
      db.query("SELECT RARE,count(ID) AS CARD_COUNT FROM userChara WHERE SYSTEM_STATUS = ? GROUP BY RARE ORDER BY RARE",
               {"0"});
  return rows;
}

// The second argument is ignored. The album is not touched, so a character whose cards are all
// deleted still doesn't count as new in userChara_isNew.
void DataUser::userChara_delete(const std::vector<int>& ids, int) {
  userdb::Connection db;
  db.exec("DELETE FROM userChara WHERE ID in (" + placeholders(ids.size()) + ")", idBinds(ids));
}

void DataUser::userChara_delete_by_status() {
  userdb::Connection db;
  // The opposite of the filter in userChara_get(): the rows that one skips for a status other than
  // 0 are deleted.
  db.exec("DELETE FROM userChara WHERE SYSTEM_STATUS != ?", {"0"});
}

bool DataUser::userChara_isNew(int charaId) {
  userdb::Connection db;
  return db.queryInt("SELECT count(CHARA_ID) FROM userAlbum2 WHERE CHARA_ID = ? ", {charaId}) == 0;
}

void DataUser::userAlbum_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("REPLACE INTO userAlbum2(CHARA_ID,STATUS,STATUS_EVO_LV_MAX,STATUS_EVO_LOVE_MAX )VALUES(?,?,?,?)",
          userdb::textBinds(row, {"CHARA_ID", "STATUS", "STATUS_EVO_LV_MAX", "STATUS_EVO_LOVE_MAX"}));
}

FieldMap DataUser::userAlbum_get(int charaId) {
  userdb::Connection db;
  const FieldMapList rows =
      db.query(std::string("SELECT ") + kAlbumColumns + " FROM userAlbum2 WHERE CHARA_ID = ? ", {charaId});
  // An empty map means the character has no album row, which userAlbumCheckAndUpdate takes as a
  // first meeting.
  return rows.empty() ? FieldMap{} : rows.back();
}

FieldMapList DataUser::userAlbum_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kAlbumColumns + " FROM userAlbum2 WHERE '1' != ? ", {"0"});
}

void DataUser::userAlbum_delete(const std::vector<int>& charaIds) {
  userdb::Connection db;
  db.exec("DELETE FROM userAlbum2 WHERE CHARA_ID in (" + placeholders(charaIds.size()) + ")", idBinds(charaIds));
}

// Brings the album row up to what this card has reached. STATUS rises to the highest seen and the
// two flags go from 0 to 1; nothing here lowers them, so a weaker second copy of the character
// changes nothing.
void DataUser::userAlbumCheckAndUpdate(const FieldMap& card) {
  const int status = fieldOf(card, "STATUS").asInt();
  FieldMap album = userAlbum_get(fieldOf(card, "CHARA_ID").asInt());
  if (album.empty()) {
    // A first card writes its STATUS with both flags at 0 and stops; the limit tests below run
    // from the next call on.
    userAlbum_update({{"CHARA_ID", fieldOf(card, "CHARA_ID")}, {"STATUS", fieldOf(card, "STATUS")},
                      {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
    return;
  }
  bool changed = false;
  if (fieldOf(album, "STATUS").asInt() < status) {
    album["STATUS"] = std::to_string(status);
    changed = true;
  }
  // Suppose the album holds STATUS 0 and the card has STATUS 1, LEVEL 60 and EVO_LEVEL_MAX 60. The
  // test above stores STATUS 1, and this one sets the flag because 60 >= 60.
  if (fieldOf(album, "STATUS_EVO_LV_MAX").asInt() == 0 && status == 1 &&
      fieldOf(card, "LEVEL").asInt() >= fieldOf(card, "EVO_LEVEL_MAX").asInt()) {
    album["STATUS_EVO_LV_MAX"] = "1";
    changed = true;
  }
  if (fieldOf(album, "STATUS_EVO_LOVE_MAX").asInt() == 0 && status == 1 &&
      fieldOf(card, "LOVE").asInt() >= fieldOf(card, "EVO_SINMITSU_MAX").asInt()) {
    album["STATUS_EVO_LOVE_MAX"] = "1";
    changed = true;
  }
  // Most calls find nothing new, and this saves them a write.
  if (changed) userAlbum_update(album);
}

void DataUser::setJoinUserCharaData() { joinUserCharaList = userChara_get(); }

void DataUser::setJoinUserCharaDataByGirlId(int girlNo) { joinUserCharaList = userChara_getByGirlId(girlNo); }

bool DataUser::isMemberOver() {
  // Strictly greater: with USER_CARD_MAX 100, the hundredth card still fits and the 101st is over.
  return static_cast<int>(userChara_get().size()) > fieldOf(userInfo_get(), "USER_CARD_MAX").asInt();
}

void DataUser::checkCardLimitOver() {
  FieldMap info = userInfo_get();
  // A stored 1000 is cut to 990; a value of 990 or less returns here without a write.
  if (fieldOf(info, "USER_CARD_MAX").asInt() <= kCardLimit) return;
  info["USER_CARD_MAX"] = std::to_string(kCardLimit);
  userInfo_update(info);
}

// Adds exp to the card and raises it level by level until the rest no longer pays for a step or
// the cap is met. It changes the map and stores nothing, so saving is up to the caller.
void DataUser::calcLvUp(FieldMap& card, const FieldMap& cardMaster, int exp) {
  DataMaster* master = DataMaster::getInstance();
  const int rare = fieldOf(cardMaster, "RARE").asInt();
  // The level table may be shorter than the card's own cap, and levels past its end have no entry,
  // so the smaller number wins.
  const int cap = std::min(master->getMaxLevelByRareForUser(card), static_cast<int>(master->getLevel().size()));
  card["MAX_LV"] = cap;
  const int normalCap = master->getMaxLevelByRareForMaster(rare, fieldOf(card, "STATUS").asInt());
  for (;;) {
    int level = fieldOf(card, "LEVEL").asInt();
    const int held = fieldOf(card, "LEVEL_EXP").asInt();
    // At or past the cap (a short level table gives a cap below the card's level) nothing
    // more is gained; waiting for level == cap would never end.
    if (level >= cap) {
      // The step into the cap is the last one with a need, hence cap - 1. Both fields get that
      // same number, so a capped card shows a full bar and any surplus exp is dropped.
      const int capNeed = master->getNextExpByRare(cap - 1, rare);
      card["NEED_EXP"] = capNeed;
      card["LEVEL_EXP"] = capNeed;
      return;
    }
    const int need = master->getNextExpByRare(level, rare);
    card["NEED_EXP"] = need;
    // With level 1, LEVEL_EXP 30, exp 100 and needs of 50 then 100, the first pass has 130,
    // reaches level 2 and keeps 80. The second adds 0 and stops with LEVEL_EXP 80.
    exp += held;
    if (exp < need) {
      card["LEVEL_EXP"] = exp;
      return;
    }
    ++level;
    card["LEVEL"] = level;
    // The 0 keeps held points from being counted again in the next pass. At the cap the need is
    // stored instead, and the next pass returns before it could be added.
    card["LEVEL_EXP"] = level == cap ? need : 0;
    // The level just reached decides: with a normal cap of 50, reaching 50 still uses VOCAL_LVUP
    // and reaching 51 uses LIMIT_BREAK_VOCAL_LVUP.
    const char* prefix = level > normalCap ? "LIMIT_BREAK_" : "";
    for (const char* stat : {"VOCAL", "PERFORM", "VISUAL"}) {
      const int gain = fieldOf(cardMaster, std::string(prefix) + stat + "_LVUP").asInt();
      card[stat] = fieldOf(card, stat).asInt() + gain;
    }
    exp -= need;
  }
}

FieldMapList DataUser::sortData(const FieldMapList& rows, const std::string& key, bool ascending) {
  // Copies the list so that the overload below can move rows out of it while the caller's list
  // stays whole.
  return sortData(FieldMapList(rows), key, ascending);
}

FieldMapList DataUser::sortData(FieldMapList&& rows, const std::string& key, bool ascending) {
  // The order of repeatedly taking the first extreme row, as a stable sort. That scan starts
  // from a sentinel of -2147483647 when descending, so values at or below it tie.
  constexpr int kDescendingFloor = -2147483647;
  // Pairs of value and original index are sorted in place of the rows, so a row's map is moved
  // just once, at the end.
  std::vector<std::pair<int, size_t>> order;
  order.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const int value = fieldOf(rows[i], key).asInt();
    // The clamp alters a single int, -2147483648, which then ties with -2147483647 and keeps its
    // place among such rows.
    order.emplace_back(ascending ? value : std::max(value, kDescendingFloor), i);
  }
  std::stable_sort(order.begin(), order.end(), [ascending](const auto& a, const auto& b) {
    // Both comparisons must stay strict. With <= or >=, equal rows would each come before the
    // other, which std::stable_sort does not allow.
    return ascending ? a.first < b.first : a.first > b.first;
  });
  FieldMapList sorted;
  sorted.reserve(rows.size());
  for (const auto& entry : order) sorted.push_back(std::move(rows[entry.second]));
  return sorted;
}

// Friends come first, in the order given and unsorted. The others follow by leader total, highest
// first, either as one group or split by type.
FieldMapList DataUser::customSortData(const FieldMapList& guests, int musicType) {
  FieldMapList friends;
  FieldMapList others;
  for (const FieldMap& guest : guests) (fieldOf(guest, "FRIEND_TYPE").asInt() == 1 ? friends : others).push_back(guest);
  FieldMapList result = friends;
  if (musicType == 0) {
    for (FieldMap& guest : sortedByTotal(others)) result.push_back(std::move(guest));
    return result;
  }
  // Four lists so that TYPE 1 to 3 can index directly; slot 0 stays empty.
  FieldMapList byType[4];
  for (const FieldMap& guest : others) {
    const int type = fieldOf(guest, "TYPE").asInt();
    // Once a music type is set, a guest who is no friend and has a TYPE outside 1 to 3 is left out
    // of the result.
    if (type >= 1 && type <= 3) byType[type].push_back(guest);
  }
  const int groups[3][3] = {{1, 2, 3}, {2, 1, 3}, {3, 1, 2}};
  // Music type 2 gives the type order 2, 1, 3 and type 3 gives 3, 1, 2; other nonzero values use
  // 1, 2, 3.
  const int* order = groups[musicType == 2 ? 1 : musicType == 3 ? 2 : 0];
  for (int i = 0; i < 3; ++i) {
    for (FieldMap& guest : sortedByTotal(byType[order[i]])) result.push_back(std::move(guest));
  }
  return result;
}

void DataUser::setTopCharas() {
  FieldMapList girls;
  for (int girl = 1; girl <= kGirlCount; ++girl) {
    girls.push_back({{"CHARA_ID", girl}, {"ORDER", std::to_string(engine::Random::next() % 100)}});
  }
  // The keys run from 0 to 99 and are compared as numbers. Equal keys keep the lower girl number
  // first, and since a girl is listed once, the four saved characters differ.
  const FieldMapList sorted = sortData(girls, "ORDER", true);
  for (int i = 0; i < kTopCharaCount; ++i) {
    AppData::setInt("SAVED_DATA_TOP_CHARA_" + std::to_string(i + 1), fieldOf(sorted[i], "CHARA_ID").asInt());
  }
}
