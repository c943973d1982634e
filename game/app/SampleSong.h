// The sample of a song that the song selects play while a disc is centred: the song's own
// file from its start, in the BGM category at the player's live music volume.
#pragma once

#include <string>

namespace samplesong {

// The playback id, or -1 when the song's file is not on the device (nothing plays then).
int play(const std::string& music);
void stop();

}  // namespace samplesong
