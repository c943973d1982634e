// The live kinds the music select offers (DataUser::liveType) and the event kinds it knows
// (DataUser::eventType).
#pragma once

namespace selectkinds {

inline constexpr int kNormalLive = 0;
inline constexpr int kDailyLive = 1;
inline constexpr int kEventSongLive = 2;

inline constexpr int kScoreEvent = 1;
inline constexpr int kExchangeEvent = 2;
inline constexpr int kTeamScoreEvent = 3;
inline constexpr int kLevelUpEvent = 4;
inline constexpr int kPvpEvent = 5;

}  // namespace selectkinds
