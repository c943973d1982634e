// The maps of the room requests: what a member sends to create, join or match into a room,
// with the card shown for the member, and the room statuses the screens read.
#pragma once

#include <string>

#include "core/Variant.h"

namespace pvp {

inline constexpr int kCreated = 90;
inline constexpr int kWaiting = 100;
inline constexpr int kChoosingSong = 200;
inline constexpr int kSongProposed = 300;
inline constexpr int kPartyChosen = 400;
inline constexpr int kInLive = 1000;
inline constexpr int kRandomSong = 999999;
inline constexpr int kPvpLiveType = 3;
inline constexpr int kTopSceneId = 10000;
inline constexpr const char* kDefaultRoomName = "プライベートライブ";

// "upcid", "upcst": the party leader, or the profile's card when it is linked to the profile.
FieldMap memberCard();
// A private room (status 90) or, from random matching, an open public one (status 100).
FieldMap createMap(const FieldMap& pvpEventRow, bool isPrivate, int eventId);
// The join by number ("rid" the typed text) and the auto-join ("eid" the event).
FieldMap joinMap(const std::string& key, const std::string& value);
// The rows whose status is one of those given, in room order ("roid" ascending).
FieldMapList keptRows(const FieldMapList& rows, std::initializer_list<int> statuses);
int statusOf(const FieldMap& row);
int intOf(const FieldMap& row, const char* key);

}  // namespace pvp
