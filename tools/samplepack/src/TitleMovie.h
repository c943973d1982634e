// TitleMovie: the title movie from the pack's own title pictures: the background drifting,
// the girls gliding in from both sides and the logo rising with the fanfare's last chord, so
// it ends on the title screen as the title scene then shows it.
#pragma once

#include <string>

#include "Audio.h"
#include "MovieEncoder.h"

namespace movies {

inline constexpr MovieSpec kTitleMovie{1136, 640, 30, 120};

// resourceDir holds the pack's pictures (image/bg/title_bg.png, title1_1.png, title0_1.png,
// title0_2.png). False with the reason.
bool writeTitleMovie(const std::string& resourceDir, const std::string& path, const music::Audio& fanfare,
                     std::string& error);

}  // namespace movies
