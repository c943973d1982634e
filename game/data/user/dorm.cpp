// The dorm schedule: the frame of the schedule in force, one row per placed girl, one comment
// row per girl, and the build that turns the timetable slot of now into a schedule.
#include <cstdint>
#include <set>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "engine/Random.h"

namespace {

// The ten names must keep the order of the question marks and the key list in
// userHakoniwaDetail_update.
constexpr const char* kDetailColumns =
    "ID,FIELD_ID,POS_ID,CHARA_ID,ACTION_ID,COMMENT_TIME,COMMENT_ID,COMMENT_STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kCommentColumns =
    "CHARA_ID,COMMENT_TIME,COMMENT_ID,COMMENT_STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr int kGirls = 8;
constexpr int kMaxDueComments = 4;
// How long a schedule stays in force, counted from the start of its slot.
constexpr int64_t kScheduleSeconds = 600;
// A shown comment comes back 1 to 6 hours later.
constexpr int64_t kCommentDelaySeconds = 3600;
constexpr uint32_t kCommentSpreadSeconds = 18000;
constexpr int kRandomKeyModulus = 10000;

// The remainder is 0 to 17999, so the result lies 3600 to 21599 seconds after now, just short of
// six hours at most.
int64_t nextCommentTime(int64_t now) { return now + kCommentDelaySeconds + engine::Random::next() % kCommentSpreadSeconds; }

// A random sort key from -9999 to 9999, with the sign of the drawn number.
int randomKey() { return static_cast<int32_t>(engine::Random::next()) % kRandomKeyModulus; }

int64_t timeOf(const FieldMap& row, const char* column) { return fieldOf(row, column).asInt(); }

// The timetable's position comes as text, and these are the forms of "none" it is tested for. It
// is a text comparison, so another spelling of zero would count as a position.
bool isAbsentPosition(const std::string& text) { return text.empty() || text == "0" || text == "0.0000000"; }

// The eight comment rows, created due 1 to 6 hours from now when there are none yet.
FieldMapList commentRows(DataUser& user) {
  FieldMapList comments = user.userHakoniwaComment_get();
  // Rows are created once; from then on the stored ones are returned with the times they have.
  if (!comments.empty()) return comments;
  const int64_t now = usertime::now();
  const std::string nowText = std::to_string(now);
  for (int girl = 1; girl <= kGirls; ++girl) {
    const FieldMap comment = {{"CHARA_ID", std::to_string(girl)},
                              {"COMMENT_TIME", std::to_string(nextCommentTime(now))},
                              {"COMMENT_ID", "0"},
                              {"COMMENT_STATUS", "0"},
                              {"SYSTEM_FIRST_TIME", nowText},
                              {"SYSTEM_ACCESS_TIME", nowText}};
    user.userHakoniwaComment_insert(comment);
    // The row is added to the list as written, without reading it back. Its time is at least an
    // hour ahead, so the build that creates the rows hands out no comment.
    comments.push_back(comment);
  }
  return comments;
}

// Drops due comments at random until at most four are due.
void dropExcessComments(DataUser& user, FieldMapList& comments, int64_t now) {
  int due = 0;
  for (FieldMap& comment : comments) {
    // The random key lives in memory alone: the update statement names its columns and RAND is not
    // among them.
    comment["RAND"] = randomKey();
    if (timeOf(comment, "COMMENT_TIME") <= now) ++due;
  }
  if (due <= kMaxDueComments) return;
  // With six due comments the excess is 2, so the two due rows with the lowest random keys lose
  // their time and four keep it.
  int excess = due - kMaxDueComments;
  comments = DataUser::sortData(comments, "RAND", true);
  for (FieldMap& comment : comments) {
    if (excess <= 0) break;
    // Rows that are not yet due are passed over without using up the excess.
    if (timeOf(comment, "COMMENT_TIME") > now) continue;
    // A time of 0 still passes the due test in takeDueComment. That copies the 0 to the girl's
    // schedule row, where it equals the value of a row with no comment, and gives her a new time.
    comment["COMMENT_TIME"] = "0";
    user.userHakoniwaComment_update(comment);
    --excess;
  }
}

// The order decides who wins a contested spot, because setHakoniwaSchedule gives a position to the
// first girl who draws it. A fixed order would favour the same girls each time.
FieldMapList randomGirlOrder() {
  FieldMapList entries;
  for (int index = 0; index < kGirls; ++index) entries.push_back({{"CHARA_INDEX", index}, {"RAND", randomKey()}});
  return DataUser::sortData(entries, "RAND", true);
}

// The text lists the choices, as in "3-5-7", and one piece is picked at random. A single number
// gives itself. There must be at least one piece, since the draw is a remainder by their count.
int drawPosition(const std::string& posText) {
  const std::vector<std::string> pieces = Manager::split(posText, "-");
  return leadingInt(pieces[engine::Random::next() % pieces.size()]);
}

// Hands the girl's due comment to her schedule row and re-arms it.
void takeDueComment(DataUser& user, FieldMapList& comments, int girl, int64_t now, FieldMap& detail) {
  for (FieldMap& comment : comments) {
    if (fieldOf(comment, "CHARA_ID").asInt() != girl) continue;
    // Not due yet: her schedule row keeps the 0 its builder put there.
    if (timeOf(comment, "COMMENT_TIME") > now) return;
    // The due time has to be copied before the next line overwrites it with the new one.
    detail["COMMENT_TIME"] = fieldOf(comment, "COMMENT_TIME").asString();
    comment["COMMENT_TIME"] = std::to_string(nextCommentTime(now));
    user.userHakoniwaComment_update(comment);
    return;
  }
}

// The slot's start today, with the seconds of now.
int64_t slotStart(const FieldMap& slot, int64_t now) {
  engine::LocalDate local = engine::Clock::localDate(now);
  // Seconds are left as they are: a slot of 14:30 built at 14:37:25 starts at 14:30:25, so its ten
  // minutes end at 14:40:25.
  local.hour = fieldOf(slot, "HOUR").asInt();
  local.minute = fieldOf(slot, "MINUTE").asInt();
  return engine::Clock::fromLocalDate(local);
}

}  // namespace

void DataUser::userHakoniwa_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec("INSERT INTO userHakoniwa(START_TIME,END_TIME,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME)VALUES(?,?,?,?)",
          userdb::textBinds(row, {"START_TIME", "END_TIME", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userHakoniwa_update(const FieldMap& row) {
  userdb::Binds binds = userdb::textBinds(row, {"START_TIME", "END_TIME", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"});
  // The fifth value fills the question mark of the WHERE clause, which is true for each row. The
  // table is used as a single frame, so no key is needed.
  binds.emplace_back("0");
  userdb::Connection db;
  db.exec("UPDATE userHakoniwa SET START_TIME = ? ,END_TIME = ? ,SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? "
          "WHERE '1' != ?",
          binds);
}

FieldMap DataUser::userHakoniwa_get() {
  FieldMapList rows;
  {
    userdb::Connection db;
    rows = db.query("SELECT START_TIME,END_TIME,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME FROM userHakoniwa WHERE '1' != ?",
                    {"0"});
  }
  if (!rows.empty()) return rows.back();
  const int64_t now = usertime::now();
  // On first use a frame with zero times is stored. isSetHakoniwaSchedule reads a zero as "nothing
  // scheduled".
  const FieldMap row = {{"START_TIME", 0}, {"END_TIME", 0}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
  userHakoniwa_insert(row);
  return row;
}

bool DataUser::isSetHakoniwaSchedule() {
  const FieldMap frame = userHakoniwa_get();
  const int64_t start = timeOf(frame, "START_TIME");
  const int64_t end = timeOf(frame, "END_TIME");
  if (start == 0 || end == 0) return false;
  const int64_t now = usertime::now();
  // The end is excluded: for a frame from 1000 to 1600, 1599 is still inside and 1600 calls for a
  // new schedule.
  return start <= now && now < end;
}

void DataUser::userHakoniwaDetail_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("REPLACE INTO userHakoniwaDetail(") + kDetailColumns + ")VALUES(?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "FIELD_ID", "POS_ID", "CHARA_ID", "ACTION_ID", "COMMENT_TIME", "COMMENT_ID",
                                  "COMMENT_STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"}));
}

FieldMapList DataUser::userHakoniwaDetail_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kDetailColumns + " FROM userHakoniwaDetail WHERE '1' != ?", {"0"});
}

void DataUser::userHakoniwaComment_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userHakoniwaComment(") + kCommentColumns + ")VALUES(?,?,?,?,?,?)",
          userdb::textBinds(row, {"CHARA_ID", "COMMENT_TIME", "COMMENT_ID", "COMMENT_STATUS", "SYSTEM_FIRST_TIME",
                                  "SYSTEM_ACCESS_TIME"}));
}

void DataUser::userHakoniwaComment_update(const FieldMap& row) {
  userdb::Connection db;
  db.exec("UPDATE userHakoniwaComment SET CHARA_ID = ? ,COMMENT_TIME = ? ,COMMENT_ID = ? ,COMMENT_STATUS = ? ,"
          "SYSTEM_FIRST_TIME = ? ,SYSTEM_ACCESS_TIME = ? WHERE CHARA_ID = ?",
          userdb::textBinds(row, {"CHARA_ID", "COMMENT_TIME", "COMMENT_ID", "COMMENT_STATUS", "SYSTEM_FIRST_TIME",
                                  "SYSTEM_ACCESS_TIME", "CHARA_ID"}));
}

FieldMapList DataUser::userHakoniwaComment_get() {
  userdb::Connection db;
  return db.query(std::string("SELECT ") + kCommentColumns + " FROM userHakoniwaComment WHERE '1' != ?", {"0"});
}

void DataUser::setHakoniwaSchedule() {
  // The old placements go before the slot is looked up, so a time without a slot leaves the dorm
  // empty and the frame untouched.
  deleteTable("userHakoniwaDetail");
  const int64_t now = usertime::now();
  const std::tm local = engine::Clock::localTime(now);
  const FieldMap slot = DataMaster::getInstance()->getHakoniwaScheduleByTime(local.tm_wday, local.tm_hour, local.tm_min);
  if (slot.empty()) return;
  FieldMapList comments = commentRows(*this);
  // Must come before the placing loop, which reads the times from this same list.
  dropExcessComments(*this, comments, now);
  const std::string nowText = std::to_string(now);
  std::set<std::string> taken;
  for (const FieldMap& entry : randomGirlOrder()) {
    // Indexes 0 to 7 become girls 1 to 8, which are also the number endings of the slot's columns,
    // from FIELD1 to FIELD8.
    const int girl = fieldOf(entry, "CHARA_INDEX").asInt() + 1;
    const std::string n = std::to_string(girl);
    const int field = fieldOf(slot, "FIELD" + n).asInt();
    const std::string posText = fieldOf(slot, "POS" + n).asString();
    const int action = fieldOf(slot, "ACTION" + n).asInt();
    // A girl is absent when field, action and position are all empty; one of them set is enough to
    // try placing her.
    if (field == 0 && action == 0 && isAbsentPosition(posText)) continue;
    const int pos = drawPosition(posText);
    // A girl whose spot is taken is not placed in this schedule, and her comment waits because
    // takeDueComment isn't reached. The underscore keeps field 1, position 12 apart from field 11,
    // position 2.
    if (!taken.insert(std::to_string(field) + "_" + std::to_string(pos)).second) continue;
    // Highest ID plus one, so the row of the girl before must already be stored when this is read.
    // The emptied table makes the numbering start afresh.
    FieldMap detail = {{"ID", lastInsertId("userHakoniwaDetail") + 1},
                       {"FIELD_ID", field},
                       {"POS_ID", pos},
                       {"CHARA_ID", girl},
                       {"ACTION_ID", action},
                       {"COMMENT_TIME", 0},
                       {"COMMENT_ID", 0},
                       {"COMMENT_STATUS", 0},
                       {"SYSTEM_FIRST_TIME", nowText},
                       {"SYSTEM_ACCESS_TIME", nowText}};
    takeDueComment(*this, comments, girl, now, detail);
    userHakoniwaDetail_update(detail);
  }
  // With no one placed, the frame keeps its old times instead of announcing an empty schedule.
  if (taken.empty()) return;
  // The update writes all four columns, so the frame is read whole and two fields are replaced.
  FieldMap frame = userHakoniwa_get();
  const int64_t start = slotStart(slot, now);
  frame["START_TIME"] = std::to_string(start);
  frame["END_TIME"] = std::to_string(start + kScheduleSeconds);
  userHakoniwa_update(frame);
}
