// The row of a song's buttons on its information (the song select and the premium shop's
// song page): ranking, missions and details side by side, and what the ranking and the
// missions open on the scene.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

class Base;

namespace songranking {

inline constexpr int kRankingPlace = 0;
inline constexpr int kMissionPlace = 1;
inline constexpr int kInfoPlace = 2;
// The song's mission list, on the scene.
inline constexpr int kMissionListTag = 99999993;

// The centre of the song buttons' row, from the layout's "btn_others" place.
engine::Vec2 rowCentre(const engine::Vec2& others);
// The centre of the row's index-th button (0 ranking, 1 missions, 2 details), of that width.
engine::Vec2 rowPlace(const engine::Vec2& rowCentre, float buttonWidth, int index);
// The ranking button at the row's first place on the parent.
engine::Node* addButton(engine::Node* parent, const engine::Vec2& rowCentre, int z, std::function<void(engine::Ref*)> onTap);
// A button of the picture at the row's index-th place on the parent.
engine::Node* addButton(engine::Node* parent, const std::string& picture, const engine::Vec2& rowCentre, int index, int z,
                        std::function<void(engine::Ref*)> onTap);
// The song and difficulty in the ranking request, then the scene asks for the first page.
void open(Base& scene, int musicId, int difficulty);
// The song's mission list over the scene with its OK; fromPremium reads the song from the
// daily songs' table, as the premium shop offers it.
void openMissions(Base& scene, int musicId, int difficulty, bool fromPremium);

}  // namespace songranking
