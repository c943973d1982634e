// The server's users, the devices their accounts are bound to, tokens and received scores in
// one SQLite file. Of a device's secret only its digest is kept. Every value is bound;
// nothing from a request is ever part of a statement's text. Not thread-safe: the server
// serialises calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class UserStore {
 public:
  static constexpr size_t kTokenLength = 40;

  explicit UserStore(const std::string& path);
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;
  bool isOpen() const { return db_.isOpen(); }

  // Returns the new user's id.
  std::string addUser(const std::string& name, int rank);
  // A user registered by a request, with the device that sent it; the new id, or empty when
  // it cannot be written.
  std::string registerUser(const std::string& name, int rank, const std::string& requestId,
                           const std::string& secretDigest);
  // The account a registration request made; nullopt for a request that made none.
  std::optional<std::string> registeredBy(const std::string& requestId);

  // The device an account is bound to: its secret's digest, and the request that bound it, whose
  // retry (its answer lost) may bind a fresh secret. nullopt for an account bound to none.
  struct Device {
    std::string secretDigest;
    std::string boundBy;
  };
  std::optional<Device> deviceOf(const std::string& userId);
  bool bindDevice(const std::string& userId, const std::string& secretDigest, const std::string& boundBy);
  // A device that takes the account over once its data transfer (the code) ends.
  bool holdDevice(const std::string& code, const std::string& userId, const std::string& secretDigest);
  // The transfer's end: the held device becomes the account's, the old secret opens it no more,
  // and the old token only tells that the data moved away.
  bool handOverDevice(const std::string& code);
  std::optional<std::string> userForRetiredToken(const std::string& token);
  bool hasUser(const std::string& userId);
  // An account of a fixed id (the computer-made players), made when missing.
  void ensureUser(const std::string& userId, const std::string& name, int rank);
  // The name given at registration; empty for an unknown user.
  std::string nameOf(const std::string& userId);
  // "user_id", "name", "user_rank"; nullopt for an unknown user.
  std::optional<std::map<std::string, std::string>> user(const std::string& userId);
  // Replaces the user's tokens.
  void setTokens(const std::string& userId, const std::string& token, const std::string& secret);
  // The user who holds the access token.
  std::optional<std::string> userForToken(const std::string& token);

  using Row = std::map<std::string, std::string>;
  // kind names the request ("music" or "score"); values are the request's members.
  void addScore(const std::string& userId, const std::string& kind, const Row& values);
  std::vector<Row> scores();
  // Each player's best "high_score" and "clear_count" ("user_id") of the song's score posts.
  std::vector<Row> songRecords(int musicId, int difficulty);

 private:
  bool exec(const char* sql, const std::vector<std::string>& values) { return db_.exec(sql, values); }
  std::vector<Row> query(const char* sql, const std::vector<std::string>& values) { return db_.query(sql, values); }
  SqliteFile db_;
};

}  // namespace devserver
