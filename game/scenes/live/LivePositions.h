// The live scene's named positions (its position table): the life gauge, the combo counter,
// the pause button, the skill indicators and the PvP rows, for the visible size, on a normal
// or a wide screen.
#pragma once

#include <map>
#include <string>

#include "engine/Types.h"

std::map<std::string, engine::Vec2> livePositions(engine::Size visible, bool wideScreen);
