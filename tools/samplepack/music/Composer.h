// Composer: the pack's pieces, written as scores for a General MIDI synthesizer: melody,
// chords, bass and drums in a major key, the instruments, key and chord progressions chosen
// by a seed, so each song and each menu tune sounds its own way and the same in every build.
#pragma once

#include <vector>

#include "LiveCharts.h"
#include "Score.h"
#include "SongForm.h"

namespace music {

// A sample song: two bars of soft count-in (the charts' lead-in), the form's bars with the
// melody singing each bar's figure, then a last chord ringing into the tail.
Score composeSong(const livecharts::Song& song, const std::vector<livecharts::FormBar>& form);
// Menu music: bars that loop end to start, with no count-in and no ending.
Score composeLoop(int seed, float bpm, int bars);
// A short sound effect: a few notes of one bright instrument, rising, or falling when it says no.
Score composeCue(int seed, bool falling);
// A game effect under the player's fingers (a tap, a hit): one stroke of a bright percussion.
Score composeHit(int seed);
// A fanfare of two bars: a drum roll under rising chords, landing on the key's chord.
Score composeFanfare(int seed, float bpm);

}  // namespace music
