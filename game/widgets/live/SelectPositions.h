// The live select panels' named positions (their position tables), for the visible size, on
// a normal or a wide screen: the wide screen's extra width goes to the panels' sides.
#pragma once

#include <map>
#include <string>

#include "engine/Types.h"

namespace selectpositions {

// The music select: the arrows, the story gauge, the daily-event timer, the premium shop,
// the difficulty row, the song buttons' row, the live-kind tabs (two or three) and the filter.
// The premium shop's song page takes its difficulty and song button rows from it too.
std::map<std::string, engine::Vec2> musicSelect(engine::Size visible, bool wide);
// The unit selection: the song group's text, the play button, the guest frame and the arrows.
std::map<std::string, engine::Vec2> unitSelect(engine::Size visible, bool wide);

}  // namespace selectpositions
