/*
 * Stores players' backups, pins, transfer codes and progress posts in one SQLite file. A transfer
 * code is a row whose state moves on from issued; issuing and redeeming each change more than one
 * row and so run in a transaction, while the other writes are single statements. A redemption is
 * also noted by code, holder and request id, so that wasRedeemedBy can recognise the same request
 * when it comes again. Rows come back as text by column name, and codeOf makes a TransferCode of
 * them.
 */
#include "server/SavedData.h"

#include <cstdio>
#include <cstdlib>

#include "server/Crypto.h"

namespace devserver {
namespace {

constexpr size_t kCodeLength = 12;
constexpr size_t kPinHexLength = 8;
// One more than the largest number of eight decimal digits, so the remainder fits the "%08lu" in
// pinOf; the two must change together.
constexpr unsigned long kPinModulus = 100000000UL;

// IF NOT EXISTS leaves a table already in the file as it is, so a column added here does not reach
// existing files by itself.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS backups (user_id TEXT PRIMARY KEY, dump TEXT, os TEXT, saved_at INTEGER);"
    "CREATE TABLE IF NOT EXISTS pins (user_id TEXT PRIMARY KEY, pin TEXT);"
    "CREATE TABLE IF NOT EXISTS transfer_codes (code TEXT PRIMARY KEY, user_id TEXT, dump TEXT, os TEXT,"
    " state TEXT, issued_at INTEGER);"
    "CREATE TABLE IF NOT EXISTS transfer_redemptions (code TEXT PRIMARY KEY, holder TEXT, request_id TEXT);"
    "CREATE TABLE IF NOT EXISTS progress_posts (id INTEGER PRIMARY KEY, user_id TEXT, kind TEXT, body TEXT,"
    " received_at INTEGER);";

// A column the query did not select reads as empty text, where at() would throw.
std::string field(const SavedData::Row& row, const std::string& key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

SavedData::TransferCode codeOf(const SavedData::Row& row) {
  // The values are matched by position, so they must keep the order of TransferCode's members. An
  // empty issued_at becomes 0.
  return {field(row, "code"), field(row, "user_id"), field(row, "dump"), field(row, "os"), field(row, "state"),
          std::atoll(field(row, "issued_at").c_str())};
}

}  // namespace

SavedData::SavedData(const std::string& path) : db_(path, kSchema) {}

void SavedData::saveBackup(const std::string& userId, const std::string& dump, const std::string& os, long long now) {
  // user_id is the primary key, so a new backup replaces the player's last one.
  exec("INSERT OR REPLACE INTO backups (user_id, dump, os, saved_at) VALUES (?, ?, ?, ?)",
       {userId, dump, os, std::to_string(now)});
}

std::optional<SavedData::Row> SavedData::backupOf(const std::string& userId) {
  const auto rows = query("SELECT user_id, dump, os, saved_at FROM backups WHERE user_id = ?", {userId});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::string SavedData::pinOf(const std::string& userId) {
  const auto rows = query("SELECT pin FROM pins WHERE user_id = ?", {userId});
  // The pin is made on the first call and read back on later ones, so a player keeps the same one.
  if (!rows.empty()) return field(rows.front(), "pin");
  char pin[16];
  // Leading zeros are kept: a remainder of 1000 is stored as 00001000, which is why the column is
  // text.
  std::snprintf(pin, sizeof pin, "%08lu", std::strtoul(Crypto::randomHex(kPinHexLength).c_str(), nullptr, 16) % kPinModulus);
  exec("INSERT INTO pins (user_id, pin) VALUES (?, ?)", {userId, pin});
  return pin;
}

std::string SavedData::issueTransferCode(const std::string& userId, const std::string& dump, const std::string& os,
                                         long long now) {
  std::string code;
  // Dropping the old codes and adding the new one belong together: apart, a failed insert could
  // leave the player with no usable code. The caller gets an empty string when the transaction
  // fails.
  const bool kept = db_.inTransaction([&] {
    // Redeemed codes are dropped too, not only issued ones; finished ones keep their state.
    if (!exec("UPDATE transfer_codes SET state = 'dropped', dump = '' WHERE user_id = ? AND state != 'finished'",
              {userId})) {
      return false;
    }
    // The code is the primary key and old rows stay in the table, so a dropped or finished code
    // also counts as taken and another is drawn.
    do {
      code = Crypto::randomHex(kCodeLength);
    } while (transferCode(code));
    return exec("INSERT INTO transfer_codes (code, user_id, dump, os, state, issued_at) VALUES (?, ?, ?, ?, 'issued', ?)",
                {code, userId, dump, os, std::to_string(now)});
  });
  return kept ? code : std::string();
}

std::optional<SavedData::TransferCode> SavedData::transferCode(const std::string& code) {
  const auto rows =
      query("SELECT code, user_id, dump, os, state, issued_at FROM transfer_codes WHERE code = ?", {code});
  if (rows.empty()) return std::nullopt;
  return codeOf(rows.front());
}

std::optional<SavedData::TransferCode> SavedData::latestTransferCodeOf(const std::string& userId) {
  // Codes issued at the same time are told apart by rowid, which puts the one inserted later
  // first.
  const auto rows = query(
      "SELECT code, user_id, dump, os, state, issued_at FROM transfer_codes WHERE user_id = ?"
      " ORDER BY issued_at DESC, rowid DESC LIMIT 1",
      {userId});
  if (rows.empty()) return std::nullopt;
  return codeOf(rows.front());
}

void SavedData::setTransferState(const std::string& code, const std::string& state) {
  // A code that can no longer be redeemed keeps no copy of the player's data.
  const bool keepsDump = state == "issued" || state == "redeemed";
  // Any state but those two empties the dump for good: setting the code back to issued later would
  // not restore it.
  exec(keepsDump ? "UPDATE transfer_codes SET state = ? WHERE code = ?"
                 : "UPDATE transfer_codes SET state = ?, dump = '' WHERE code = ?",
       {state, code});
}

bool SavedData::redeemTransferCode(const std::string& code, const std::string& holder, const std::string& requestId) {
  return db_.inTransaction([&] {
    // The dump is left in place, so it can still be read after the redemption. The replace keeps
    // one redemption per code, so wasRedeemedBy knows only the latest.
    return exec("UPDATE transfer_codes SET state = 'redeemed' WHERE code = ?", {code}) &&
           exec("INSERT OR REPLACE INTO transfer_redemptions (code, holder, request_id) VALUES (?, ?, ?)",
                {code, holder, requestId});
  });
}

bool SavedData::wasRedeemedBy(const std::string& code, const std::string& holder, const std::string& requestId) {
  // Requests without an id cannot be told apart, so an empty one never counts as a repeat.
  return !requestId.empty() &&
         !query("SELECT code FROM transfer_redemptions WHERE code = ? AND holder = ? AND request_id = ?",
                {code, holder, requestId})
              .empty();
}

void SavedData::addProgressPost(const std::string& userId, const std::string& kind, const std::string& body,
                                long long now) {
  // SQLite assigns the id, and each post adds a row; earlier ones of the same kind stay.
  exec("INSERT INTO progress_posts (user_id, kind, body, received_at) VALUES (?, ?, ?, ?)",
       {userId, kind, body, std::to_string(now)});
}

std::vector<SavedData::Row> SavedData::progressPosts(const std::string& kind) {
  // Ordering by id gives the order of insertion even when several posts share a received_at.
  return query("SELECT user_id, kind, body, received_at FROM progress_posts WHERE kind = ? ORDER BY id", {kind});
}

std::optional<SavedData::Row> SavedData::latestProgressPost(const std::string& userId, const std::string& kind) {
  // The row holds only body and received_at, unlike those of progressPosts, so a caller cannot
  // read the player or kind from it.
  const auto rows = query(
      "SELECT body, received_at FROM progress_posts WHERE user_id = ? AND kind = ? ORDER BY id DESC LIMIT 1",
      {userId, kind});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace devserver
