/*
 * Stores the accounts, their login tokens, the device bound to each, and the score posts in one
 * SQLite file. registerUser creates a user and its device binding together, and registeredBy finds
 * that user again by the request's id. Moving to another device takes two steps: holdDevice parks
 * the new device's digest under a code, and handOverDevice later binds it and retires the user's
 * current token. Lookups by token read either the live or the retired table, so a caller can tell
 * a replaced token from an unknown one.
 */
#include "server/UserStore.h"

#include "server/Crypto.h"

namespace devserver {
namespace {

// The primary keys allow one live token and one device per user, and one parked device per code.
// The score columns are text as posted, so numeric reads have to cast them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY, name TEXT, user_rank INTEGER);"
    "CREATE TABLE IF NOT EXISTS tokens (user_id TEXT PRIMARY KEY, token TEXT UNIQUE, secret TEXT);"
    "CREATE TABLE IF NOT EXISTS devices (user_id TEXT PRIMARY KEY, secret_digest TEXT, bound_by TEXT);"
    "CREATE TABLE IF NOT EXISTS registration_requests (request_id TEXT PRIMARY KEY, user_id TEXT);"
    "CREATE TABLE IF NOT EXISTS held_devices (code TEXT PRIMARY KEY, user_id TEXT, secret_digest TEXT);"
    "CREATE TABLE IF NOT EXISTS retired_tokens (token TEXT PRIMARY KEY, user_id TEXT);"
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, user_id TEXT, kind TEXT, eventid TEXT,"
    " musicid TEXT, difficulty TEXT, highscore TEXT, clearcount TEXT, score TEXT);";

constexpr size_t kUserIdLength = 12;

// A missing key reads as an empty string, so a caller cannot tell it from an empty value.
std::string field(const UserStore::Row& row, const std::string& key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

}  // namespace

UserStore::UserStore(const std::string& path) : db_(path, kSchema) {}

UserStore::~UserStore() = default;

// Draws ids until one is free. The id comes back whether or not the insert succeeded, so a caller
// that must be sure checks with hasUser, as registerUser does.
std::string UserStore::addUser(const std::string& name, int rank) {
  std::string userId;
  do {
    userId = Crypto::randomHex(kUserIdLength);
  } while (hasUser(userId));
  exec("INSERT INTO users (user_id, name, user_rank) VALUES (?, ?, ?)", {userId, name, std::to_string(rank)});
  return userId;
}

// Returns the new id, or an empty string with nothing kept. A request id that was used before
// breaks the primary key of registration_requests, which rolls back the user and the device as
// well; an empty request id is not recorded and so cannot be found again.
std::string UserStore::registerUser(const std::string& name, int rank, const std::string& requestId,
                                    const std::string& secretDigest) {
  std::string userId;
  const bool kept = db_.inTransaction([&] {
    userId = addUser(name, rank);
    return hasUser(userId) && bindDevice(userId, secretDigest, requestId) &&
           (requestId.empty() ||
            exec("INSERT INTO registration_requests (request_id, user_id) VALUES (?, ?)", {requestId, userId}));
  });
  // userId is already filled when the transaction rolls back, so the outcome has to decide what is
  // returned.
  return kept ? userId : std::string();
}

std::optional<std::string> UserStore::registeredBy(const std::string& requestId) {
  const auto rows = query("SELECT user_id FROM registration_requests WHERE request_id = ?", {requestId});
  if (rows.empty()) return std::nullopt;
  return field(rows.front(), "user_id");
}

std::optional<UserStore::Device> UserStore::deviceOf(const std::string& userId) {
  const auto rows = query("SELECT secret_digest, bound_by FROM devices WHERE user_id = ?", {userId});
  if (rows.empty()) return std::nullopt;
  return Device{field(rows.front(), "secret_digest"), field(rows.front(), "bound_by")};
}

// Replaces the user's earlier device, if there was one. boundBy is the registration's request id,
// or empty after a hand-over.
bool UserStore::bindDevice(const std::string& userId, const std::string& secretDigest, const std::string& boundBy) {
  return exec("INSERT OR REPLACE INTO devices (user_id, secret_digest, bound_by) VALUES (?, ?, ?)",
              {userId, secretDigest, boundBy});
}

// Changes nothing about the user's current device or token until handOverDevice is called with the
// same code. Holding again under that code replaces the earlier entry.
bool UserStore::holdDevice(const std::string& code, const std::string& userId, const std::string& secretDigest) {
  return exec("INSERT OR REPLACE INTO held_devices (code, user_id, secret_digest) VALUES (?, ?, ?)",
              {code, userId, secretDigest});
}

// Works once per code, since the held entry is deleted with the rest; a second call finds nothing
// and answers false. If any step fails, the old device and token stay in force and the code can be
// used again.
bool UserStore::handOverDevice(const std::string& code) {
  const auto held = query("SELECT user_id, secret_digest FROM held_devices WHERE code = ?", {code});
  if (held.empty()) return false;
  const std::string userId = field(held.front(), "user_id");
  return db_.inTransaction([&] {
    // The token must be copied to retired_tokens before it is deleted, because the copy reads it
    // from tokens. A user without a token copies no row, which still counts as success.
    return bindDevice(userId, field(held.front(), "secret_digest"), "") &&
           exec("INSERT OR REPLACE INTO retired_tokens (token, user_id) SELECT token, user_id FROM tokens WHERE user_id = ?",
                {userId}) &&
           exec("DELETE FROM tokens WHERE user_id = ?", {userId}) && exec("DELETE FROM held_devices WHERE code = ?", {code});
  });
}

std::optional<std::string> UserStore::userForRetiredToken(const std::string& token) {
  // A token of another length cannot match, so it costs no query.
  if (token.size() != kTokenLength) return std::nullopt;
  const auto rows = query("SELECT user_id FROM retired_tokens WHERE token = ?", {token});
  if (rows.empty()) return std::nullopt;
  return field(rows.front(), "user_id");
}

bool UserStore::hasUser(const std::string& userId) {
  return !query("SELECT user_id FROM users WHERE user_id = ?", {userId}).empty();
}

std::string UserStore::nameOf(const std::string& userId) {
  const auto rows = query("SELECT name FROM users WHERE user_id = ?", {userId});
  return rows.empty() ? std::string() : rows.front().at("name");
}

void UserStore::ensureUser(const std::string& userId, const std::string& name, int rank) {
  // An existing user keeps the stored name and rank; the arguments count only for a new one.
  exec("INSERT OR IGNORE INTO users (user_id, name, user_rank) VALUES (?, ?, ?)", {userId, name, std::to_string(rank)});
}

std::optional<UserStore::Row> UserStore::user(const std::string& userId) {
  auto rows = query("SELECT user_id, name, user_rank FROM users WHERE user_id = ?", {userId});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void UserStore::setTokens(const std::string& userId, const std::string& token, const std::string& secret) {
  // The previous token stops working at once but is not retired, as only a hand-over does that.
  // Because token is UNIQUE, REPLACE would also remove another user's row holding the same token.
  exec("INSERT OR REPLACE INTO tokens (user_id, token, secret) VALUES (?, ?, ?)", {userId, token, secret});
}

std::optional<std::string> UserStore::userForToken(const std::string& token) {
  if (token.size() != kTokenLength) return std::nullopt;
  const auto rows = query("SELECT user_id FROM tokens WHERE token = ?", {token});
  if (rows.empty()) return std::nullopt;
  return field(rows.front(), "user_id");
}

// Each post adds a row and none is merged; songRecords works out the best figures when it reads.
void UserStore::addScore(const std::string& userId, const std::string& kind, const Row& values) {
  exec(
      "INSERT INTO scores (user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {userId, kind, field(values, "eventid"), field(values, "musicid"), field(values, "difficulty"),
       field(values, "highscore"), field(values, "clearcount"), field(values, "score")});
}

std::vector<UserStore::Row> UserStore::scores() {
  // The condition is always true, comparing '1' with the bound "0", so every score comes back in
  // the order it was added.
  return query(
      "SELECT user_id, kind, eventid, musicid, difficulty, highscore, clearcount, score FROM scores"
      " WHERE '1' != ? ORDER BY id",
      {"0"});
}

std::vector<UserStore::Row> UserStore::songRecords(int musicId, int difficulty) {
  // The casts make the comparison numeric: as text, "9" would beat "10000". Text that is no number
  // counts as 0. The two maxima are taken apart, so a user's high score and clear count may come
  // from different posts.
  return query(
      "SELECT user_id, MAX(CAST(highscore AS INTEGER)) AS high_score, MAX(CAST(clearcount AS INTEGER)) AS clear_count"
      " FROM scores WHERE kind = 'music' AND CAST(musicid AS INTEGER) = CAST(? AS INTEGER)"
      " AND CAST(difficulty AS INTEGER) = CAST(? AS INTEGER) GROUP BY user_id",
      {std::to_string(musicId), std::to_string(difficulty)});
}

}  // namespace devserver
