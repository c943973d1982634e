/*
 * Keeps one fixed table of players and turns it into two things: accounts in the store and the
 * JSON objects that describe a player to the game. Both take id, name and rank from the same rows,
 * so an account and its object agree.
 */
#include "server/ComputerPlayers.h"

#include <nlohmann/json.hpp>

#include "server/UserStore.h"

namespace devserver {
namespace {

// A fixed date: the guest list sorts on it, and tests want the same order every run.
constexpr const char* kUpdated = "2026-01-02 10:00:00";
constexpr const char* kRegistered = "2025-06-01 09:00:00";

}  // namespace

const std::vector<ComputerPlayer>& computerPlayers() {
  // Built on the first call and kept until the program ends, so references to it and to its rows
  // stay good.
  static const std::vector<ComputerPlayer> players = {
      {"900000000001", "みさき", 42, 1, 4, 60, 3, 7, 460, 458, 440, 1},
      {"900000000002", "ゆうと", 35, 1, 7, 50, 2, 5, 330, 322, 318, 0},
      {"900000000003", "はるか", 28, 1, 12, 45, 2, 6, 380, 371, 366, 0},
      {"900000000004", "そら", 19, 1, 14, 30, 1, 4, 210, 206, 199, 0},
      {"900000000005", "ななみ", 12, 1, 19, 25, 1, 5, 260, 251, 249, 0},
      {"900000000006", "けんた", 8, 1, 21, 15, 1, 3, 120, 118, 117, 0},
  };
  return players;
}

void addComputerPlayers(UserStore& store) {
  for (const ComputerPlayer& player : computerPlayers()) store.ensureUser(player.userId, player.name, player.rank);
}

nlohmann::json userObject(const ComputerPlayer& player, const std::string& friendId) {
  // Numbers go out as JSON strings: rank 42 becomes "42". A bare int in one of these fields would
  // change its type for the reader.
  const auto text = [](int value) { return std::to_string(value); };
  return {{"userid", player.userId},
          {"username", player.name},
          {"userrank", text(player.rank)},
          {"plateid", text(player.plateId)},
          {"lcharaid", text(player.cardId)},
          {"lcharalv", text(player.level)},
          {"lcharaskilllv", text(player.skillLevel)},
          {"lcharalife", text(player.life)},
          {"lcharavocal", text(player.vocal)},
          {"lcharaperform", text(player.perform)},
          {"lcharavisual", text(player.visual)},
          {"lcharastatus", text(player.status)},
          {"userinfoupdatedate", kUpdated},
          {"userinforegistdate", kRegistered},
          {"updatedate", kUpdated},
          {"friendid", friendId}};
}

}  // namespace devserver
