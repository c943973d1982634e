/*
 * Gives each test a known world: a fixed Tokyo clock, captured log lines, primed master tables and
 * an initialized DataUser. The constructor sets up this process-wide state and the destructor
 * undoes it, so nothing carries over to the next test. The constructor makes no database; tests
 * that need one call newDatabase(), and sql() and exec() then reach it directly.
 */
#include "UserFixture.h"

#include <sqlite3.h>

#include <ctime>

#include "data/master/DataMaster.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Cards 1 to 20: girl = (id - 1) % 8 + 1, type = (id - 1) % 3 + 1, rarity 1 to 4 in turn.
std::string charaTable() {
  std::string rows = "[";
  for (int id = 1; id <= 20; ++id) {
    char row[640];
    // The arguments must keep the order of the placeholders: separator, ID, NO, TYPE, RARE. Card
    // 20 gives NO 4, TYPE 2, RARE 4. A row longer than the buffer would be cut off and break the
    // JSON.
    std::snprintf(row, sizeof row,
                  "%s{\"ID\":%d,\"NO\":%d,\"TYPE\":%d,\"RARE\":%d,\"SINMITSU_MAX\":10,\"EVO_SINMITSU_MAX\":20,"
                  "\"LIFE_INIT\":5,\"VOCAL_INIT\":100,\"PERFORM_INIT\":200,\"VISUAL_INIT\":300,\"VOCAL_LVUP\":1,"
                  "\"PERFORM_LVUP\":2,\"VISUAL_LVUP\":3,\"LIMIT_BREAK_VOCAL_LVUP\":10,"
                  "\"LIMIT_BREAK_PERFORM_LVUP\":20,\"LIMIT_BREAK_VISUAL_LVUP\":30,\"EVO_VISUAL_UP\":7,"
                  "\"EVO_LOVE_VISUAL_UP\":9,\"EVO_LOVE_PERFORM_UP\":4,\"CAPTAIN_SKILL_ID\":0,"
                  "\"CAPTAIN_SKILL_SUB_ID\":0}",
                  id == 1 ? "" : ",", id, (id - 1) % 8 + 1, (id - 1) % 3 + 1, (id - 1) % 4 + 1);
    rows += row;
  }
  return rows + "]";
}

std::string levelTable() {
  std::string rows = "[";
  // Level 80 is the highest EVO_LEVEL_MAX in the rarity table, so every reachable level has a row.
  for (int level = 1; level <= 80; ++level) {
    rows += (level == 1 ? "" : ",") + std::string("{\"LEVEL\":") + std::to_string(level) +
            ",\"EXP_N\":10,\"EXP_R\":20,\"EXP_SR\":30,\"EXP_UR\":40}";
  }
  return rows + "]";
}

}  // namespace

UserFixture::UserFixture() {
  engine::Clock::setTimeZone("Asia/Tokyo");
  engine::Clock::fix(static_cast<double>(kNow));
  engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  // The cache belongs to a singleton, so it is emptied before priming; clearing it later would
  // drop the tables below.
  DataMaster::getInstance()->clearCache();
  prime("master_user_rank.json",
        R"([{"RANK":1,"EXP":30,"STAMINA":10},{"RANK":2,"EXP":40,"STAMINA":20},)"
        R"({"RANK":3,"EXP":50,"STAMINA":30},{"RANK":4,"EXP":60,"STAMINA":40}])");
  prime("master_chara.json", charaTable());
  prime("master_rare.json",
        R"([{"ID":1,"LEVEL_MAX":30,"EVO_LEVEL_MAX":50},{"ID":2,"LEVEL_MAX":40,"EVO_LEVEL_MAX":60},)"
        R"({"ID":3,"LEVEL_MAX":50,"EVO_LEVEL_MAX":70},{"ID":4,"LEVEL_MAX":60,"EVO_LEVEL_MAX":80}])");
  prime("master_level.json", levelTable());
  user().initialize();
}

UserFixture::~UserFixture() {
  DataMaster::getInstance()->clearCache();
  engine::Clock::release();
  engine::Clock::setTimeZone("");
  engine::Random::reset();
  // The sink captures this fixture, so it must be removed before lines_ is destroyed.
  engine::setLogSink(nullptr);
}

void UserFixture::prime(const std::string& name, const std::string& rowsJson) {
  // An empty object is put in front of the rows: [{"ID":1}] becomes [{},{"ID":1}]. The text must
  // start with the bracket, as exactly one character is dropped. An empty array is handled apart
  // because the join would leave a trailing comma.
  const std::string withHeader = rowsJson == "[]" ? "[{}]" : "[{}," + rowsJson.substr(1);
  ASSERT_TRUE(DataMaster::getInstance()->primeTable(name, withHeader)) << name;
}

void UserFixture::newDatabase() {
  const std::vector<int> failed = user().prepareDatabase(true);
  ASSERT_TRUE(failed.empty());
  user().setUserStatus();
  user().setUserRankData();
}

FieldMapList UserFixture::sql(const std::string& statement) const {
  userdb::Connection db(user().getDatabasePath());
  return db.query(statement);
}

void UserFixture::exec(const std::string& statement) const {
  userdb::Connection db(user().getDatabasePath());
  ASSERT_TRUE(db.exec(statement)) << statement;
}

// The result is Tokyo time only while the fixture's time zone is set, since the date is read in
// the clock's current zone.
int64_t tokyoTime(int year, int month, int day, int hour, int minute) {
  return engine::Clock::fromLocalDate({year, month, day, hour, minute});
}
