// The computer-made players that stand in for other players: guests before a live, later
// friends and rivals. Their leader cards are cards of the sample pack. They are accounts of
// the store like any other, made when the server starts.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class UserStore;

struct ComputerPlayer {
  const char* userId;
  const char* name;
  int rank;
  int plateId;
  int cardId;  // a card of the pack's master_chara table
  int level;
  int skillLevel;
  int life;
  int vocal;
  int perform;
  int visual;
  int status;  // 1: evolved
};

const std::vector<ComputerPlayer>& computerPlayers();
// Makes their accounts when missing.
void addComputerPlayers(UserStore& store);
// The user object of the friend answers; friendId empty when not the player's friend.
nlohmann::json userObject(const ComputerPlayer& player, const std::string& friendId);

}  // namespace devserver
