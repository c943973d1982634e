// The friend badge's count on home's and the menu's friend buttons: the friends and the
// friend requests that came since the player last looked (the friend screen keeps the
// counts it showed). Raises the player's recorded friend maximum when there are more friends.
#pragma once

namespace friendbadge {

int count();

}  // namespace friendbadge
