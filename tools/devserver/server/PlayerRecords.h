// What the server keeps about each player beyond the account: the public profile, the
// registration time, reports of other players, present codes with the players they were
// granted to, and support presents. One SQLite file (the account store's); every value is
// bound. Not thread-safe: the server serialises calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class PlayerRecords {
 public:
  using Row = std::map<std::string, std::string>;

  enum class CodeResult { Granted, Unknown, Used, Failed };
  // Long enough for a retry after a lost answer (the client's time-outs and a player's tap on
  // retry), short enough that another device cannot claim the same present again.
  static constexpr long long kCodeRetrySeconds = 10 * 60;

  explicit PlayerRecords(const std::string& path);
  ~PlayerRecords();
  PlayerRecords(const PlayerRecords&) = delete;
  PlayerRecords& operator=(const PlayerRecords&) = delete;
  bool isOpen() const { return db_.isOpen(); }

  // The profile row ("name", "user_rank", "plate_id", "comment", "edit_status",
  // "pchara_id", "pchara_status" and the fifteen counts); nullopt when never written.
  std::optional<Row> profile(const std::string& userId);
  void updateUserInfo(const std::string& userId, const std::string& name, const std::string& rank,
                      const std::string& plateId);
  // The card the profile shows and its status, as the party post names them.
  void updateProfileCard(const std::string& userId, const std::string& cardId, const std::string& status);
  // The comment and the counts (keys as the request names them).
  void updateProfile(const std::string& userId, const std::string& comment, const Row& counts);

  // When the player registered (Unix seconds): the first time asked, now, and so for good.
  long long registeredAt(const std::string& userId, long long now);

  void addReport(const std::string& reporter, const std::string& violator, const std::string& reasonId,
                 const std::string& fromSystem, long long now);
  std::vector<Row> reports();

  // "code", "title", "message", "itemtype", "itemid", "itemnum", "expires" (Unix, 0 never).
  void addPresentCode(const Row& code);
  // The code's present when it is known, not expired at now and not granted to the user
  // before; the grant is recorded in the same step. The same player's same code asked again
  // within kCodeRetrySeconds of its grant (a retry after a lost answer) is answered the same
  // grant, recorded once. Failed: the grant could not be written, and nothing was.
  CodeResult grantPresentCode(const std::string& userId, const std::string& code, long long now, Row* present);

  // user_id empty: for every player.
  void addSupportPresent(const std::string& userId, const Row& present);
  std::vector<Row> supportPresents(const std::string& userId);

  static const std::vector<std::string>& countKeys();

 private:
  bool exec(const std::string& sql, const std::vector<std::string>& values) { return db_.exec(sql, values); }
  std::vector<Row> query(const std::string& sql, const std::vector<std::string>& values) {
    return db_.query(sql, values);
  }
  bool ensureProfile(const std::string& userId);
  // When the player was granted the code (0 for a grant of unknown time); nullopt when never.
  std::optional<long long> grantedAt(const std::string& userId, const std::string& code);
  SqliteFile db_;
};

}  // namespace devserver
