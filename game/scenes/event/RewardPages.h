// The pages of the event reward lists: the rewards by points (the reached ones stamped, the
// list opened at the last one reached), the rank rewards in their brackets, and the rank
// rewards inside a team under their team bars, each under the line with the player's own
// points or rank.
#pragma once

#include <string>

#include "core/Variant.h"

namespace engine {
class Node;
}
class BaseNode;

namespace rewardpages {

void addPointList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, int points, bool stamped);
void addRankList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, const std::string& ownRank);
void addTeamRankList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, const std::string& teamRank,
                     const std::string& ownRank);

}  // namespace rewardpages
