// The ranking button of a song's information (the song select and the premium shop's song
// page): the first of the row of song buttons (ranking, missions, details, side by side),
// and the opening of the song's rankings on the scene.
#pragma once

#include <functional>

#include "engine/Node.h"

class Base;

namespace songranking {

// The centre of the song buttons' row, by the screen layout.
engine::Vec2 rowCentre(float visibleHeight, bool wide);
// The centre of the row's index-th button (0 ranking, 1 missions, 2 details), of that width.
engine::Vec2 rowPlace(const engine::Vec2& rowCentre, float buttonWidth, int index);
// The button at the row's first place on the parent.
engine::Node* addButton(engine::Node* parent, const engine::Vec2& rowCentre, int z, std::function<void(engine::Ref*)> onTap);
// The song and difficulty in the ranking request, then the scene asks for the first page.
void open(Base& scene, int musicId, int difficulty);

}  // namespace songranking
