/*
 * Stores and reads each player's records as rows of text, with all SQL going through the one
 * SqliteFile built from the path and the schema. Profile writes first make sure that the player's
 * row exists and then update it, so no caller has to create a profile beforehand. The counts sit
 * in a table of their own and are merged into the profile when it is read. Granting a code looks
 * up the code, then the player's grant, and lets the grant on record decide the answer.
 */
#include "server/PlayerRecords.h"

namespace devserver {
namespace {

// Each table is made only where it does not exist, so a file already in use keeps its rows. The
// profile defaults matter: ensureProfile() names only user_id, and the other columns take their
// first values from here.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles (user_id TEXT PRIMARY KEY, name TEXT DEFAULT '', user_rank TEXT DEFAULT '1',"
    " plate_id TEXT DEFAULT '0', comment TEXT DEFAULT '', edit_status TEXT DEFAULT '0', pchara_id TEXT DEFAULT '0',"
    " pchara_status TEXT DEFAULT '0');"
    "CREATE TABLE IF NOT EXISTS registrations (user_id TEXT PRIMARY KEY, registered_at INTEGER);"
    "CREATE TABLE IF NOT EXISTS profile_counts (user_id TEXT, name TEXT, value TEXT, PRIMARY KEY (user_id, name));"
    "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, reporter TEXT, violator TEXT, reason_id TEXT,"
    " from_system TEXT, time INTEGER);"
    "CREATE TABLE IF NOT EXISTS present_codes (code TEXT PRIMARY KEY, title TEXT, message TEXT, itemtype TEXT,"
    " itemid TEXT, itemnum TEXT, expires INTEGER);"
    "CREATE TABLE IF NOT EXISTS code_grants (user_id TEXT, code TEXT, PRIMARY KEY (user_id, code));"
    "CREATE TABLE IF NOT EXISTS code_grant_times (user_id TEXT, code TEXT, granted_at INTEGER,"
    " PRIMARY KEY (user_id, code));"
    "CREATE TABLE IF NOT EXISTS support_presents (id INTEGER PRIMARY KEY, user_id TEXT, itemtype TEXT, itemid TEXT,"
    " itemnum TEXT, title TEXT, message TEXT);";

// A missing key reads as empty text, the same as a key stored empty.
std::string field(const PlayerRecords::Row& row, const std::string& key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

}  // namespace

// Built once, on the first call: 3 kinds times 5 difficulties give the fifteen keys, from
// "clearcounteasy" to "playcountmother".
const std::vector<std::string>& PlayerRecords::countKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const char* kind : {"clearcount", "fullcombo", "playcount"}) {
      for (const char* difficulty : {"easy", "normal", "hard", "expert", "mother"}) {
        out.push_back(std::string(kind) + difficulty);
      }
    }
    return out;
  }();
  return keys;
}

PlayerRecords::PlayerRecords(const std::string& path) : db_(path, kSchema) {}

PlayerRecords::~PlayerRecords() = default;

// A row that exists is left as it is: the conflict on the primary key makes SQLite ignore the
// insert.
bool PlayerRecords::ensureProfile(const std::string& userId) {
  return exec("INSERT OR IGNORE INTO profiles (user_id) VALUES (?)", {userId});
}

std::optional<PlayerRecords::Row> PlayerRecords::profile(const std::string& userId) {
  const auto rows = query(
      "SELECT name, user_rank, plate_id, comment, edit_status, pchara_id, pchara_status"
      " FROM profiles WHERE user_id = ?",
      {userId});
  if (rows.empty()) return std::nullopt;
  Row row = rows.front();
  // The zeros go in first and the stored counts overwrite them, so a player who never sent counts
  // still gets all fifteen keys.
  for (const std::string& key : countKeys()) row.insert_or_assign(key, std::string("0"));
  for (const Row& count : query("SELECT name, value FROM profile_counts WHERE user_id = ?", {userId})) {
    row[field(count, "name")] = field(count, "value");
  }
  return row;
}

void PlayerRecords::updateUserInfo(const std::string& userId, const std::string& name, const std::string& rank,
                                   const std::string& plateId) {
  db_.inTransaction([&] {
    // An UPDATE changes nothing when the player has no row, so the insert comes first, and its
    // failure skips the update.
    return ensureProfile(userId) &&
           exec("UPDATE profiles SET name = ?, user_rank = ?, plate_id = ? WHERE user_id = ?", {name, rank, plateId, userId});
  });
}

void PlayerRecords::updateProfileCard(const std::string& userId, const std::string& cardId, const std::string& status) {
  ensureProfile(userId);
  exec("UPDATE profiles SET pchara_id = ?, pchara_status = ? WHERE user_id = ?", {cardId, status, userId});
}

void PlayerRecords::updateProfile(const std::string& userId, const std::string& comment, const Row& counts) {
  db_.inTransaction([&] {
    bool kept = ensureProfile(userId) && exec("UPDATE profiles SET comment = ? WHERE user_id = ?", {comment, userId});
    for (const std::string& key : countKeys()) {
      // Only the known keys are written, whatever else counts holds, and a key it lacks is stored
      // as empty text. After the first failed write the rest are skipped and the transaction's
      // function returns false.
      kept = kept && exec("INSERT OR REPLACE INTO profile_counts (user_id, name, value) VALUES (?, ?, ?)",
                          {userId, key, field(counts, key)});
    }
    return kept;
  });
}

long long PlayerRecords::registeredAt(const std::string& userId, long long now) {
  // The first insert wins: asked at 100 and again at 200, the answer is 100 both times. If no row
  // can be read back, the caller gets its own now.
  exec("INSERT OR IGNORE INTO registrations (user_id, registered_at) VALUES (?, CAST(? AS INTEGER))",
       {userId, std::to_string(now)});
  const auto rows = query("SELECT registered_at FROM registrations WHERE user_id = ?", {userId});
  return rows.empty() ? now : std::stoll(field(rows.front(), "registered_at"));
}

void PlayerRecords::addReport(const std::string& reporter, const std::string& violator, const std::string& reasonId,
                              const std::string& fromSystem, long long now) {
  exec("INSERT INTO reports (reporter, violator, reason_id, from_system, time) VALUES (?, ?, ?, ?, ?)",
       {reporter, violator, reasonId, fromSystem, std::to_string(now)});
}

std::vector<PlayerRecords::Row> PlayerRecords::reports() {
  // The condition compares two constants that differ, so it holds for each row and filters
  // nothing.
  return query("SELECT reporter, violator, reason_id, from_system FROM reports WHERE '1' != ? ORDER BY id", {"0"});
}

void PlayerRecords::addPresentCode(const Row& code) {
  // Adding a code that exists replaces its present but leaves code_grants alone, so players who
  // had the code still count as having it. An empty expires becomes "0", which the grant's query
  // reads as never expiring.
  exec(
      "INSERT OR REPLACE INTO present_codes (code, title, message, itemtype, itemid, itemnum, expires)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)",
      {field(code, "code"), field(code, "title"), field(code, "message"), field(code, "itemtype"),
       field(code, "itemid"), field(code, "itemnum"), field(code, "expires").empty() ? "0" : field(code, "expires")});
}

std::optional<long long> PlayerRecords::grantedAt(const std::string& userId, const std::string& code) {
  // The outer join keeps a grant that has no time row and gives it time 0. Such a grant is far
  // older than the retry span, so it is answered as Used.
  const auto rows = query(
      "SELECT COALESCE(t.granted_at, 0) AS granted_at FROM code_grants g LEFT JOIN code_grant_times t"
      " ON t.user_id = g.user_id AND t.code = g.code WHERE g.user_id = ? AND g.code = ?",
      {userId, code});
  if (rows.empty()) return std::nullopt;
  return std::stoll(field(rows.front(), "granted_at"));
}

PlayerRecords::CodeResult PlayerRecords::grantPresentCode(const std::string& userId, const std::string& code,
                                                          long long now, Row* present) {
  const auto rows = query(
      "SELECT code, title, message, itemtype, itemid, itemnum FROM present_codes"
      " WHERE code = ? AND (expires = 0 OR expires > CAST(? AS INTEGER))",
      {code, std::to_string(now)});
  // An unknown or expired code leaves present untouched; the later results, Used and Failed
  // included, come after it is filled.
  if (rows.empty()) return CodeResult::Unknown;
  *present = rows.front();
  // The grant and its time land together: a grant whose time is lost would refuse the retry
  // of a lost answer. The primary key makes the grant once per player, also across servers.
  const bool granted = !grantedAt(userId, code) && db_.inTransaction([&] {
    // If another server grants the same pair after the check above, this insert fails on the
    // primary key, and the read below finds that server's grant.
    return exec("INSERT INTO code_grants (user_id, code) VALUES (?, ?)", {userId, code}) &&
           exec("INSERT INTO code_grant_times (user_id, code, granted_at) VALUES (?, ?, CAST(? AS INTEGER))",
                {userId, code, std::to_string(now)});
  });
  // With a retry span of 600 seconds, a grant made at 1000 is answered again as Granted up to 1600
  // and as Used from 1601.
  if (granted) return CodeResult::Granted;
  // Only a grant on record makes the code used: a write that failed grants nothing and refuses nothing.
  const auto at = grantedAt(userId, code);
  if (!at) return CodeResult::Failed;
  // A retry whose first answer was lost is answered the same grant again.
  return now - *at <= kCodeRetrySeconds ? CodeResult::Granted : CodeResult::Used;
}

void PlayerRecords::addSupportPresent(const std::string& userId, const Row& present) {
  exec("INSERT INTO support_presents (user_id, itemtype, itemid, itemnum, title, message) VALUES (?, ?, ?, ?, ?, ?)",
       {userId, field(present, "itemtype"), field(present, "itemid"), field(present, "itemnum"),
        field(present, "title"), field(present, "message")});
}

std::vector<PlayerRecords::Row> PlayerRecords::supportPresents(const std::string& userId) {
  // Presents stored with an empty user_id are merged with the player's own, in the order of their
  // ids.
  return query(
      "SELECT id, itemtype, itemid, itemnum, title, message FROM support_presents"
      " WHERE user_id = '' OR user_id = ? ORDER BY id",
      {userId});
}

}  // namespace devserver
