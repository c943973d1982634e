// The base creation and the numbered schema steps. The base creation runs once, on a new
// file. Each step runs in one transaction on its own connection and only creates what is
// missing and writes rows that are missing, so a step that failed, or whose flag was never
// stored, runs again at the next start without touching the player's data.
#include <functional>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserSchema.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"

namespace {

// Master numbers of the cards a new player gets: with a count of 8 these are 9 to 16. They differ
// from the row IDs the cards receive in userChara.
constexpr int kFirstBaseCard = 9;
constexpr int kBaseCardCount = 8;
constexpr int kPartyCount = 8;
// The fixed key of tables that hold one row. It lets INSERT OR IGNORE in the later steps recognise
// a row that is already there.
constexpr const char* kSingleRowId = "x00001";
constexpr const char* kDefaultComment = "よろしくお願いします";
constexpr const char* kPartyNameFormat = "チーム%d";
// Base party members, slots 1 to 8, as card IDs 1 to 8.
constexpr const char* kBasePartyMembers[kPartyCount] = {"1", "2", "3", "6", "4", "7", "5", "8"};

// The exec stands before ok on purpose: every table is tried even after one failed, and one
// failure is enough to make the result false.
bool createTablesOfStep(userdb::Connection& db, int step) {
  bool ok = true;
  for (const userschema::Table* table : userschema::tablesOfStep(step)) {
    ok = db.exec(userschema::createSql(*table)) && ok;
  }
  return ok;
}

bool hasColumn(userdb::Connection& db, const std::string& table, const std::string& column) {
  for (const FieldMap& info : db.query("PRAGMA TABLE_INFO(" + table + ")")) {
    if (fieldOf(info, "name").asString() == column) return true;
  }
  return false;
}

// Adds a column unless it exists; fills it with value only when it was added now.
bool addColumnOnce(userdb::Connection& db, const std::string& table, const std::string& column,
                   const std::string& after, const char* value) {
  // An existing column is a success and its values stay as they are, which is what lets a step run
  // again.
  if (hasColumn(db, table, column)) return true;
  // SQLite puts an added column at the end of the table whatever follows the type, so columns
  // should be addressed by name, as the statements here do.
  if (!db.exec("ALTER TABLE " + table + " ADD COLUMN " + column + " TEXT AFTER " + after)) return false;
  // Without a WHERE this fills every row, which is right just because the column is new. A null
  // value leaves the column NULL.
  return !value || db.exec("UPDATE " + table + " SET " + column + " = ? ", {value});
}

using StepWork = std::function<bool(userdb::Connection&)>;

// One step in one transaction: its tables, then its own work; all of it or nothing.
bool runStep(int step, const StepWork& work = nullptr) {
  userdb::Connection db;
  // Nothing has been written yet at this point, so there is nothing to roll back.
  if (!db.isOpen() || !db.begin()) {
    engine::logError("schema step %d: database not available", step);
    return false;
  }
  // The order counts: the tables must exist before the step's own work writes to them, and the
  // commit is reached only if both succeeded. Work must use the connection it is given, because
  // the transaction belongs to that one. A step without work just creates its tables.
  const bool ok = createTablesOfStep(db, step) && (!work || work(db)) && db.commit();
  // A refused commit also ends here, so a step reports success only when its changes are stored.
  if (!ok) {
    db.rollback();
    engine::logError("schema step %d failed; it runs again at the next start", step);
  }
  return ok;
}

// Writes the single row of a new player. Twenty-seven columns and values pair up by position, so
// adding one means changing the list, the question marks and the values together. The starting
// stamina is looked up for rank 1, and the last login time comes from usertime::localHourOfDay
// rather than from now itself.
bool writeInfoRow(userdb::Connection& db, int now) {
  const std::string nowText = std::to_string(now);
  const int stamina = fieldOf(DataMaster::getInstance()->getUserRankData(1), "STAMINA").asInt();
  const std::string loginTime = std::to_string(usertime::localHourOfDay(now, 4));
  return db.exec(
      "INSERT INTO userInfo(ID,USER_ID,USER_DEVICE_ID,USER_NAME,USER_RANK,USER_RANK_EXP,USER_STAMINA,USER_COIN,"
      "USER_COIN_MAX,USER_COIN_TOTAL,USER_FREE_CANDY,USER_CANDY,USER_TICKET,USER_TICKET_USE_COUNT,"
      "USER_FRIEND_POINT,USER_STORY_POINT,USER_CARD_MAX,USER_FRIEND_MAX,PLATE_ID,COMMENT,SYSTEM_FIRST_TIME,"
      "SYSTEM_ACCESS_TIME,SYSTEM_STAMINA_UP_TIME,LAST_LOGIN_TIME,LAST_LOGIN_DAY,LOGIN_CONTINUE_COUNT,"
      "LOGIN_CONTINUE_COUNT_MAX)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {kSingleRowId, "", "", "Player", "1", "0", std::to_string(stamina), "10000", "10000", "10000", "0", "0",
       "0", "0", "0", "0", "40", "0", "0", kDefaultComment, nowText, nowText, nowText, loginTime, "0", "0", "0"});
}

}  // namespace

// Creates the first set of tables and fills in a new player. The flag ok runs through all of it:
// after a failure the remaining tables are still attempted but no more rows are written, and the
// result is false.
bool DataUser::sqliteCreateTable(int now) {
  userdb::Connection db;
  if (!db.isOpen()) return false;
  // Plain CREATE: the base creation runs on a new file only, and writes a table's rows only
  // when it created the table.
  bool ok = db.exec(userschema::createSql(*userschema::find("userInfo"), false));
  ok = ok && writeInfoRow(db, now);
  // The name must be one that userschema::find knows, because its result is dereferenced at once.
  auto create = [&](const char* name) {
    ok = db.exec(userschema::createSql(*userschema::find(name), false)) && ok;
  };
  // Skips the statement once something has failed, so rows do not go into a table that may be
  // missing.
  auto write = [&](const std::string& sql, const userdb::Binds& binds) { ok = ok && db.exec(sql, binds); };

  create("userMainStoryProgress");
  write("INSERT INTO userMainStoryProgress(ID,CURRENT_ID,CURRENT_STORY,CURRENT_STAGE,IS_CLEAR,USER_OPEN_EXP,"
        "USER_OPEN_DISC_NUM,USER_BATTLE_SCORE,GAIN_OPEN_EXP,GAIN_OPEN_DISC_NUM,GAIN_BATTLE_SCORE)"
        "VALUES(?,?,?,?,?,?,?,?,?,?,?)",
        {kSingleRowId, "1", "1", "1", "0", "0", "0", "0", "0", "0", "0"});
  create("userMainStoryStatus");
  create("userPersonalStoryProgress");
  // One progress row for each of the girls 1 to 8, all at stage 0.
  for (int girl = 1; girl <= kBaseCardCount; ++girl) {
    write("INSERT INTO userPersonalStoryProgress(ID,CURRENT_STAGE)VALUES(?,?)", {std::to_string(girl), "0"});
  }
  create("userPersonalStoryStatus");
  create("userProgress");
  write("INSERT INTO userProgress(PROGRESS_ID,STORY_INFO,PARTY_INFO,OTHER)VALUES(?,?,?,?)", {"1", "1", "1", "1"});
  create("userMusic");
  // Two songs on three difficulties make six rows. They go through userMusic_insert and not
  // through write, so ok is checked here first and their outcome does not reach it.
  if (ok) {
    for (const int music : {1, 2001}) {
      for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        userMusic_insert({{"MUSIC_ID", std::to_string(music)}, {"DIFFICULTY", std::to_string(difficulty)},
                          {"PLAY_COUNT", "0"}, {"HIGH_SCORE", "0"}, {"MAX_COMBO", "0"},
                          {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "0"}, {"MISSION_CLEAR", "0"},
                          {"OTHER", "0"}});
      }
    }
  }
  create("userItem");
  create("userAlbum");
  create("userChara");
  if (ok) {
    for (int card = kFirstBaseCard; card < kFirstBaseCard + kBaseCardCount; ++card) {
      FieldMap row = DataMaster::getInstance()->getInitialCharaData(card, 0);
      // A master number without data is passed over and uses up no ID.
      if (row.empty()) continue;
      // Numbers the cards one after another, so master cards 9 to 16 become IDs 1 to 8, the ones
      // kBasePartyMembers refers to. Changing the order or number of cards changes who is in the
      // base parties.
      row["ID"] = std::to_string(lastInsertId("userChara") + 1);
      row["MEMBER"] = "1";
      userChara_update(row, true);
    }
  }
  create("userParty");
  // All eight parties get the same members. The first alone has PRIORITY 1, which makes it the
  // main party.
  for (int party = 0; party < kPartyCount; ++party) {
    char name[32];
    std::snprintf(name, sizeof name, kPartyNameFormat, party + 1);
    userdb::Binds binds = {name, party == 0 ? "1" : "0"};
    for (const char* member : kBasePartyMembers) binds.emplace_back(member);
    write("INSERT INTO userParty(PARTY_NAME,PRIORITY,CHARA_ID_1,CHARA_ID_2,CHARA_ID_3,CHARA_ID_4,CHARA_ID_5,"
          "CHARA_ID_6,CHARA_ID_7,CHARA_ID_8 )VALUES(?,?,?,?,?,?,?,?,?,?)",
          binds);
  }
  create("userFriend");
  create("userPresent");
  create("userPurchase");
  return ok;
}

// Steps with no work of their own just create the tables listed under their number. The time each
// one takes is not needed for that.
bool DataUser::sqliteCreateTable2(int) { return runStep(2); }
bool DataUser::sqliteCreateTable3(int) { return runStep(3); }
bool DataUser::sqliteCreateTable4(int) { return runStep(4); }
bool DataUser::sqliteCreateTable5(int) { return runStep(5); }
bool DataUser::sqliteCreateTable6(int) { return runStep(6); }
bool DataUser::sqliteCreateTable7(int) { return runStep(7); }
bool DataUser::sqliteCreateTable8(int) { return runStep(8); }
bool DataUser::sqliteCreateTable9(int) { return runStep(9); }

bool DataUser::sqliteCreateTable10(int) {
  return runStep(10, [](userdb::Connection& db) {
    // Has to be asked before the columns are added, since afterwards the answer would be the same
    // for old and new rows. Step and update share one transaction, so finding PLATE_ID means its
    // values were written too.
    const bool infoNeedsColumns = !hasColumn(db, "userInfo", "PLATE_ID");
    bool ok = addColumnOnce(db, "userInfo", "PLATE_ID", "USER_FRIEND_MAX", nullptr) &&
              addColumnOnce(db, "userInfo", "COMMENT", "PLATE_ID", nullptr) &&
              addColumnOnce(db, "userInfo", "USER_COIN_MAX", "USER_COIN", nullptr) &&
              addColumnOnce(db, "userInfo", "USER_COIN_TOTAL", "USER_COIN_MAX", nullptr) &&
              addColumnOnce(db, "userInfo", "LOGIN_CONTINUE_COUNT_MAX", "LOGIN_CONTINUE_COUNT", nullptr);
    // Skipped when PLATE_ID was already there, as on a file from the current base creation.
    // Otherwise a second run would put the default comment and plate over the player's own.
    if (ok && infoNeedsColumns) {
      // The new columns start from what the row already says.
      ok = db.exec("UPDATE userInfo SET PLATE_ID = ? ,COMMENT = ? ,USER_COIN_MAX = cast(USER_COIN as integer) ,"
                   "USER_COIN_TOTAL = cast(USER_COIN as integer) ,USER_FRIEND_MAX = ? ,"
                   "LOGIN_CONTINUE_COUNT_MAX = cast(LOGIN_CONTINUE_COUNT as integer) WHERE ID != ?",
                   {"0", kDefaultComment, "0", "0"});
    }
    // FULL_COMBO_COUNT stays NULL in old rows, while SYSTEM_STATUS is set to 0 on the cards
    // already owned.
    return ok && addColumnOnce(db, "userMusic", "FULL_COMBO_COUNT", "MAX_COMBO", nullptr) &&
           addColumnOnce(db, "userChara", "SYSTEM_STATUS", "EVO_ITEM", "0");
  });
}

bool DataUser::sqliteCreateTable11(int now) {
  return runStep(11, [now](userdb::Connection& db) {
    const std::string nowText = std::to_string(now);
    // Both inserts leave an existing row alone, so a second run does not reset the login counts or
    // the plate's number and date.
    return db.exec("INSERT OR IGNORE INTO userMissionSubInfo(ID,WEEKLAY_LOGIN_COUNT,WEEKLY_ACCESS_TIME,EVENT_ID,"
                   "EVENT_ID_LOGIN_COUNT,EVENT_ACCESS_TIME)VALUES(?,?,?,?,?,?)",
                   {kSingleRowId, "0", "0", "0", "0", "0"}) &&
           db.exec("INSERT OR IGNORE INTO userPlateItem(ITEM_ID,ITEM_NUM,UPDATE_DATE)VALUES(?,?,?)",
                   {"0", "1", nowText});
  });
}

bool DataUser::sqliteCreateTable12(int) { return runStep(12); }

// Rebuilds the story progress table by renaming the old one, creating it anew, copying the row and
// dropping the old. All of it is in runStep's transaction, so a failure at any point brings back
// the table under its former name.
bool DataUser::sqliteCreateTable13(int) {
  return runStep(13, [](userdb::Connection& db) {
    if (!db.exec("ALTER TABLE userMainStoryProgress RENAME TO userMainStoryProgressOld")) return false;
    if (!db.exec(userschema::createSql(*userschema::find("userMainStoryProgress")))) return false;
    // The oldest versions spelled the battle-score columns with a full-width low line.
    const std::string oldLine = "＿";
    // One column decides the spelling for both battle scores. The AS names in the query then give
    // the copy the same keys in either case.
    const bool wide = hasColumn(db, "userMainStoryProgressOld", "USER_BATTLE" + oldLine + "SCORE");
    const std::string sep = wide ? oldLine : "_";
    const FieldMapList old = db.query(
        "SELECT ID,CURRENT_ID,CURRENT_STORY,CURRENT_STAGE,IS_CLEAR,USER_OPEN_EXP,USER_OPEN_DISC_NUM,USER_BATTLE" +
            sep + "SCORE AS USER_BATTLE_SCORE,GAIN_OPEN_EXP,GAIN_OPEN_DISC_NUM,GAIN_BATTLE" + sep +
            "SCORE AS GAIN_BATTLE_SCORE FROM userMainStoryProgressOld WHERE ID != ? LIMIT 1",
        {"0"});
    // With no row to copy, the step fails instead of going on to the DROP, and the rename is
    // rolled back.
    if (old.empty()) return false;
    const FieldMap& row = old.front();
    // The old table is dropped only after the copy succeeded.
    return db.exec("REPLACE INTO userMainStoryProgress(ID,CURRENT_ID,CURRENT_STORY,CURRENT_STAGE,IS_CLEAR,"
                   "USER_OPEN_EXP,USER_OPEN_DISC_NUM,USER_BATTLE_SCORE,GAIN_OPEN_EXP,GAIN_OPEN_DISC_NUM,"
                   "GAIN_BATTLE_SCORE)VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                   userdb::textBinds(row, {"ID", "CURRENT_ID", "CURRENT_STORY", "CURRENT_STAGE", "IS_CLEAR",
                                           "USER_OPEN_EXP", "USER_OPEN_DISC_NUM", "USER_BATTLE_SCORE",
                                           "GAIN_OPEN_EXP", "GAIN_OPEN_DISC_NUM", "GAIN_BATTLE_SCORE"})) &&
           db.exec("DROP TABLE userMainStoryProgressOld");
  });
}

bool DataUser::sqliteCreateTable14(int) { return runStep(14); }
bool DataUser::sqliteCreateTable15(int) { return runStep(15); }
bool DataUser::sqliteCreateTable16(int) { return runStep(16); }

bool DataUser::sqliteCreateTable17(int now) {
  return runStep(17, [now](userdb::Connection& db) {
    const std::string nowText = std::to_string(now);
    // Never over a profile the player already set.
    return db.exec("INSERT OR IGNORE INTO userProfileData(ID,PROFILE_CHARA_ID,PROFILE_CHARA_STATUS,"
                   "LINK_LEADER_TO_PROFILE,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?,?,?,?)",
                   {kSingleRowId, "1", "0", "0", nowText, nowText});
  });
}

// Creates slot 1, the one the store-review prompt uses. The other slots come into being through
// logSlot when first needed. An existing slot 1 keeps its values.
bool DataUser::sqliteCreateTable18(int now) {
  return runStep(18, [now](userdb::Connection& db) {
    const std::string nowText = std::to_string(now);
    return db.exec("INSERT OR IGNORE INTO userLogData(ID,VALUE_1,VALUE_2,VALUE_3,VALUE_4,VALUE_5,VALUE_6,VALUE_7,"
                   "VALUE_8,VALUE_9,VALUE_10,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME )VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", nowText, nowText});
  });
}

bool DataUser::sqliteCreateTable19(int) { return runStep(19); }

bool DataUser::sqliteCreateTable20(int) {
  return runStep(20, [](userdb::Connection& db) {
    // Cards the player already has start at 0; on a second run the column exists and their values
    // are not touched.
    return addColumnOnce(db, "userChara", "LEVEL_LIMIT_BREAK", "LEVEL_EXP", "0");
  });
}

bool DataUser::sqliteCreateTable21(int) { return runStep(21); }
bool DataUser::sqliteCreateTable22(int) { return runStep(22); }
bool DataUser::sqliteCreateTable23(int) { return runStep(23); }
bool DataUser::sqliteCreateTable24(int) { return runStep(24); }

bool DataUser::sqliteCreateTable25(int) {
  return runStep(25, [](userdb::Connection& db) {
    // The second column names the first as its neighbour, so they are added in this order, and a
    // failure of the first stops the step. Rows already in the history get 0 in both.
    return addColumnOnce(db, "userTeamScoreEventHistory", "FINAL_TOTAL_USER_EVENT_POINT_RANK",
                         "FINAL_TOTAL_USER_EVENT_POINT", "0") &&
           addColumnOnce(db, "userTeamScoreEventHistory", "FINAL_MY_TEAM_RANK", "FINAL_TOTAL_USER_EVENT_POINT_RANK",
                         "0");
  });
}

bool DataUser::sqliteCreateTable26(int) { return runStep(26); }
bool DataUser::sqliteCreateTable27(int) { return runStep(27); }
bool DataUser::sqliteCreateTable28(int) { return runStep(28); }
bool DataUser::sqliteCreateTable29(int) { return runStep(29); }

// The condition holds for every row, so this returns the whole table. The base creation writes one
// row, with PROGRESS_ID 1.
FieldMapList DataUser::userProgress_get() {
  userdb::Connection db;
  return db.query("SELECT PROGRESS_ID,STORY_INFO,PARTY_INFO,OTHER FROM userProgress WHERE '1' != ? ", {"0"});
}

// Replaces the row under its PROGRESS_ID as a whole, so pass all four values even to change one.
void DataUser::userProgress_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("REPLACE INTO userProgress(PROGRESS_ID,STORY_INFO,PARTY_INFO,OTHER)VALUES(?,?,?,?)",
          userdb::textBinds(row, {"PROGRESS_ID", "STORY_INFO", "PARTY_INFO", "OTHER"}));
}

FieldMapList DataUser::userFriend_get() {
  userdb::Connection db;
  return db.query("SELECT FRIEND_ID,REQUEST,REQUESTED,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userFriend "
                  "WHERE '1' != ? ",
                  {"0"});
}

// Adds a friend or replaces the stored row with the same FRIEND_ID. SYSTEM_FIRST_TIME is
// overwritten as well, so carry it over from the row that was read.
void DataUser::userFriend_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("REPLACE INTO userFriend(FRIEND_ID,REQUEST,REQUESTED,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME )VALUES(?,?,?,?,?)",
          userdb::textBinds(row, {"FRIEND_ID", "REQUEST", "REQUESTED", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}
