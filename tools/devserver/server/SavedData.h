// The players' data the server holds for them: each one's latest backup, PIN and transfer
// code with the dump it carries, and the progress and log posts the server keeps. One
// SQLite file (the account store's); every value is bound. Not thread-safe: the server
// serialises calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class SavedData {
 public:
  using Row = std::map<std::string, std::string>;

  // A transfer code moves through: issued, redeemed (the dump went out), finished (the
  // target has it), or dropped (replaced, expired or given up by its origin).
  struct TransferCode {
    std::string code, userId, dump, os, state;
    long long issuedAt = 0;
  };

  explicit SavedData(const std::string& path);
  SavedData(const SavedData&) = delete;
  SavedData& operator=(const SavedData&) = delete;
  bool isOpen() const { return db_.isOpen(); }

  // The newest backup of a user replaces the older one.
  void saveBackup(const std::string& userId, const std::string& dump, const std::string& os, long long now);
  std::optional<Row> backupOf(const std::string& userId);
  // The user's PIN, made on first asking and kept.
  std::string pinOf(const std::string& userId);
  // A new code for the user; any older code of the user is dropped. Empty when it cannot be kept.
  std::string issueTransferCode(const std::string& userId, const std::string& dump, const std::string& os,
                                long long now);
  std::optional<TransferCode> transferCode(const std::string& code);
  std::optional<TransferCode> latestTransferCodeOf(const std::string& userId);
  void setTransferState(const std::string& code, const std::string& state);
  // The code goes out to the holder's request of that id (empty: none); false when it cannot
  // be written, and then it stays as it was.
  bool redeemTransferCode(const std::string& code, const std::string& holder, const std::string& requestId);
  // Whether the code went out to that request, so that its retry may have it again.
  bool wasRedeemedBy(const std::string& code, const std::string& holder, const std::string& requestId);

  // kind names the request ("party", "login", ...); body is the request's JSON text.
  void addProgressPost(const std::string& userId, const std::string& kind, const std::string& body, long long now);
  std::vector<Row> progressPosts(const std::string& kind);
  // The user's newest post of that kind ("body", "received_at"); nullopt when none came.
  std::optional<Row> latestProgressPost(const std::string& userId, const std::string& kind);

 private:
  bool exec(const std::string& sql, const std::vector<std::string>& values) { return db_.exec(sql, values); }
  std::vector<Row> query(const std::string& sql, const std::vector<std::string>& values) {
    return db_.query(sql, values);
  }
  SqliteFile db_;
};

}  // namespace devserver
