// The player's team in a team-score event as the screens read it: the team the history row
// holds, its rank and points among the summary's team rows, and the teams' names.
#pragma once

#include <string>

namespace teamstanding {

struct Team {
  int id = 0;
  int rank = 0;
  int total = 0;
};

// The history row's team with the rank and total of the last summary row of that team; a
// rank and total of 0 when the server sent none.
Team ownTeam();
// The team's name in the running event's team list; empty for a team not in it.
std::string nameOf(int teamId);

}  // namespace teamstanding
