// A song's disc as the PvP panels show it: the disc picture of the song (the placeholder when
// it is not on the device) with its type frame on top, scaled to the disc.
#pragma once

#include <string>

#include "engine/Node.h"

namespace pvpdisc {

inline constexpr int kFrameTag = 123456;

// "image/music/img_disc%d.png" (or its "_mini" form) of the song.
std::string discPath(int musicId, bool mini);
// Shows the song on the disc sprite and puts or replaces its type frame.
void showSong(engine::Node* disc, int musicId, bool mini);
// One song's disc with another song's type frame (the roulette's drawn discs keep the
// member's own song's frame).
void showDisc(engine::Node* disc, int discMusicId, int typeMusicId, bool mini);
// The proposal as a member box reads it: "選択中", "おまかせ" or the song's title.
std::string proposalText(int musicId, int drawn);

}  // namespace pvpdisc
