/*
 * Writes music as notes on the tick grid, with everything that varies drawn from a seed by
 * remainders, so the same input gives the same score. styleOf turns the seed into a key,
 * instruments and a starting progression; Band adds its four parts to an empty score and writes
 * one bar of one part at a time. playForm walks a form's bars, asks for each bar's chord root and
 * hands it to melody, chords and bass, so they agree on the harmony. Songs, loops and fanfares go
 * through a Band, while cues and hits add a single part themselves.
 */
#include "Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace music {
namespace {

using livecharts::Figure;
using livecharts::FormBar;

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
// The chord roots (scale degrees) of a four-bar phrase.
constexpr std::array<std::array<int, 4>, 4> kProgressions = {{{0, 4, 5, 3}, {5, 3, 0, 4}, {3, 4, 2, 5}, {0, 5, 3, 4}}};
// Semitones added to each part's tonic; the negative ones move the piece down.
constexpr std::array<int, 8> kKeys = {0, 2, 5, 7, -3, 4, -2, 3};
// General MIDI programs (0-based): leads, chord instruments, basses and bright one-shots.
constexpr std::array<int, 8> kLeads = {80, 73, 11, 81, 0, 56, 65, 24};
constexpr std::array<int, 6> kPads = {4, 48, 89, 0, 5, 50};
constexpr std::array<int, 4> kBasses = {33, 38, 34, 39};
constexpr std::array<int, 8> kBells = {8, 9, 10, 11, 12, 13, 14, 46};
// General MIDI drum keys that ring short and bright: claves, wood blocks, agogo, clap, cowbell, triangle.
constexpr std::array<int, 7> kStrokes = {75, 76, 77, 67, 39, 56, 81};
constexpr int kMelodyTonic = 72;
constexpr int kChordTonic = 60;
constexpr int kBassTonic = 36;
constexpr int kCueTonic = 84;
// General MIDI drum keys.
constexpr int kKick = 36;
constexpr int kSideStick = 37;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;
constexpr int kSixteenth = kTicksPerBeat / 4;
constexpr int kEighth = kTicksPerBeat / 2;
constexpr int kHalfBar = kTicksPerBar / 2;
constexpr int kPhraseBars = 4;
constexpr int kDegreesPerOctave = 7;
// The last chord lets go this long before the audio ends, so its release is heard whole.
constexpr double kReleaseSeconds = 0.5;
constexpr float kCueBpm = 240;

// What a seed decides about a piece: key is in semitones, lead, pad and bass are General MIDI
// programs, and progression is the row of kProgressions the first phrase takes.
struct Style {
  int key = 0;
  int lead = 0;
  int pad = 0;
  int bass = 0;
  // Chords struck on the off-beats, else held under the bar.
  bool stabs = false;
  int progression = 0;
};

// A seed and its negative share a style. The pad changes at every second seed, so that it does not
// move in step with the lead. Seed 3 gives key 7, lead 81, pad 48, bass 39, stabs and progression
// 3.
Style styleOf(int seed) {
  const auto n = static_cast<size_t>(std::abs(seed));
  return {kKeys[n % kKeys.size()],       kLeads[n % kLeads.size()], kPads[(n / 2) % kPads.size()],
          kBasses[n % kBasses.size()],   n % 2 == 1,                static_cast<int>(n % kProgressions.size())};
}

// Turns a scale degree, which may lie below 0 or above 6, into a MIDI key. The division rounds
// down, not towards zero, so the index into kMajor stays within 0 to 6. Degree 9 is octave 1, step
// 2: 12 + 4 = 16 semitones above the tonic. Degree -1 is octave -1, step 6: -12 + 11 = 1 semitone
// below it.
int pitch(int tonic, int key, int degree) {
  const int octave = static_cast<int>(std::floor(static_cast<double>(degree) / kDegreesPerOctave));
  return tonic + key + 12 * octave + kMajor[degree - octave * kDegreesPerOctave];
}

// The melody's scale steps above the bar's chord root, one a note of the figure's rhythm.
std::vector<int> contour(const FormBar& bar) {
  // melodyBar reads one step for each note of livecharts::melodyRhythm, so a list must be at least
  // as long as the rhythm of the same figure and variant. Change the two together.
  switch (bar.figure) {
    case Figure::Quarters: return bar.variant ? std::vector<int>{4, 2, 1, 2} : std::vector<int>{2, 4, 5, 4};
    case Figure::Calls: return bar.variant ? std::vector<int>{7, 4, 5, 0} : std::vector<int>{4, 7, 4, 0};
    case Figure::LongTones: return bar.variant ? std::vector<int>{4, 3, 2, 1} : std::vector<int>{2, 4, 7};
    case Figure::Accents: return {7, 4};
    case Figure::Run: return bar.variant ? std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0} : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
    case Figure::Turn: return {0, 1, 2, 3, 4, 3, 2, 3, 4, 5};
    case Figure::HeldIntoRun: return {4, 5, 6, 7};
    case Figure::RunIntoHeld: return {7, 6, 4, 2};
    case Figure::Rush: break;
  }
  // The Rush figure, placed after the switch so that every path returns a list.
  return {0, 2, 4, 7, 4, 7, 6, 5, 4, 3, 2, 1, 0, 2};
}

// Short notes are let go a little early, so a run is heard note by note; a beat or longer is
// held to its end, where a chart's hold lets go.
int played(int length) { return length >= kTicksPerBeat ? length : std::max(1, length - length / 6); }

// The four parts of a band and the style they play in; each call writes one bar.
class Band {
 public:
  // The accessors below find the parts by index, so the score must have no parts yet and these
  // four must keep their order. The band keeps a reference: the score has to outlive it.
  Band(Score& score, const Style& style, int velocityDrop) : score_(score), style_(style), drop_(velocityDrop) {
    score.addPart("melody", 0, style.lead);
    score.addPart("chords", 1, style.pad);
    score.addPart("bass", 2, style.bass);
    score.addPart("drums", kDrumChannel, 0);
  }

  // Each phrase of four bars moves on to the next progression, and after the last row comes the
  // first again. With starting progression 1, bar 5 is in the second phrase: row 2, place 1, which
  // is degree 4.
  int rootOf(int bar) const {
    return kProgressions[(style_.progression + bar / kPhraseBars) % kProgressions.size()][bar % kPhraseBars];
  }

  void melodyBar(int at, int root, const FormBar& bar) {
    const std::vector<livecharts::FigureNote> rhythm = livecharts::melodyRhythm(bar);
    const std::vector<int> steps = contour(bar);
    for (size_t i = 0; i < rhythm.size(); ++i) {
      const int tick = at + rhythm[i].tick;
      // Notes on a beat are struck harder than those between beats.
      const int velocity = rhythm[i].tick % kTicksPerBeat == 0 ? 100 : 86;
      // With 12 ticks a beat, an eighth of 6 ticks sounds for 5, and a quarter for its full 12.
      add(melody(), tick, played(rhythm[i].length), melodyPitch(root + steps[i]), velocity);
    }
  }

  // Accent bars take precedence over the style: two chords of 21 ticks, at 0 and 24, each with a
  // sixteenth of silence after it. Stabs fall at ticks 6, 18, 30 and 42, between the beats. A held
  // chord fills all 48 ticks and meets the next bar's without a gap.
  void chordBar(int at, int root, bool accents) {
    if (accents) {
      for (const int hit : {0, kHalfBar}) chord(at + hit, kHalfBar - kSixteenth, root, 92);
    } else if (style_.stabs) {
      for (int tick = kEighth; tick < kTicksPerBar; tick += 2 * kEighth) chord(at + tick, kEighth - 1, root, 64);
    } else {
      chord(at, kTicksPerBar, root, 58);
    }
  }

  // In accent bars the bass strikes with the chords, at the same ticks and lengths, and the
  // eighths are left out.
  void bassBar(int at, int root, bool accents) {
    const int low = pitch(kBassTonic, style_.key, root);
    if (accents) {
      for (const int hit : {0, kHalfBar}) add(bass(), at + hit, kHalfBar - kSixteenth, low, 96);
      return;
    }
    for (int tick = 0; tick < kTicksPerBar; tick += kEighth) {
      // The last eighth of each half bar, at ticks 18 and 42, jumps up an octave.
      const bool octave = tick % kHalfBar == kHalfBar - kEighth;
      add(bass(), at + tick, kEighth - 1, octave ? low + 12 : low, tick % kTicksPerBeat == 0 ? 94 : 78);
    }
  }

  // Kick and snare on the beats, the hi-hat on every sixteenth, a crash to open each phrase.
  void drumBar(int at, int bar) {
    for (const int tick : {0, kHalfBar}) add(drums(), at + tick, kEighth, kKick, 110);
    // Odd bars get one more kick, at tick 30, so the beat repeats every two bars.
    if (bar % 2 == 1) add(drums(), at + kHalfBar + kEighth, kEighth, kKick, 96);
    for (const int tick : {kTicksPerBeat, 3 * kTicksPerBeat}) add(drums(), at + tick, kEighth, kSnare, 100);
    // The last bar of a phrase, such as bar 3 or 7, opens the hi-hat at tick 42 and so leads into
    // the crash of the next.
    const bool openAtEnd = bar % kPhraseBars == kPhraseBars - 1;
    for (int tick = 0; tick < kTicksPerBar; tick += kSixteenth) {
      if (openAtEnd && tick == kTicksPerBar - kEighth) {
        add(drums(), at + tick, kEighth, kOpenHat, 80);
        continue;
      }
      add(drums(), at + tick, kSixteenth, kClosedHat, tick % kEighth == 0 ? 72 : 62);
    }
    if (bar % kPhraseBars == 0) add(drums(), at, kTicksPerBar, kCrash, 88);
  }

  // The chord is held through the whole count-in, while the sticks click just the four beats of
  // its last bar: with two bars, at ticks 48, 60, 72 and 84.
  void countIn(int bars) {
    chord(0, bars * kTicksPerBar, 0, 36);
    for (int tick = (bars - 1) * kTicksPerBar; tick < bars * kTicksPerBar; tick += kTicksPerBeat) {
      add(drums(), tick, kEighth, kSideStick, 56);
    }
  }

  // The key's chord in every part, held for length ticks.
  void ending(int at, int length) {
    add(melody(), at, length, melodyPitch(kDegreesPerOctave), 96);
    chord(at, length, 0, 80);
    add(bass(), at, length, pitch(kBassTonic, style_.key, 0), 100);
    add(drums(), at, kEighth, kKick, 110);
    add(drums(), at, length, kCrash, 96);
  }

  void add(ScorePart& part, int tick, int length, int key, int velocity) {
    // Velocity stays at 1 or more, because MIDI takes a note-on with velocity 0 as a note-off.
    part.notes.push_back({tick, length, key, std::max(1, velocity - drop_)});
  }
  void chord(int tick, int length, int root, int velocity) {
    // Every second scale degree makes a triad that stays in the key. Root 4 in key 0 takes degrees
    // 4, 6 and 8, which are the MIDI keys 67, 71 and 74.
    for (const int third : {0, 2, 4}) add(chords(), tick, length, pitch(kChordTonic, style_.key, root + third), velocity);
  }

  int melodyPitch(int degree) const { return pitch(kMelodyTonic, style_.key, degree); }
  ScorePart& melody() { return score_.parts[0]; }
  ScorePart& chords() { return score_.parts[1]; }
  ScorePart& bass() { return score_.parts[2]; }
  ScorePart& drums() { return score_.parts[3]; }

 private:
  Score& score_;
  Style style_;
  int drop_;
};

// Bars are counted from the start of the form, not of the score, so a count-in moves the ticks but
// leaves the phrases and their crashes where they belong.
void playForm(Band& band, const std::vector<FormBar>& form, int firstTick) {
  for (size_t bar = 0; bar < form.size(); ++bar) {
    const int at = firstTick + static_cast<int>(bar) * kTicksPerBar;
    const int root = band.rootOf(static_cast<int>(bar));
    const bool accents = form[bar].figure == Figure::Accents;
    band.melodyBar(at, root, form[bar]);
    band.chordBar(at, root, accents);
    band.bassBar(at, root, accents);
    band.drumBar(at, static_cast<int>(bar));
  }
}

}  // namespace

Score composeSong(const livecharts::Song& song, const std::vector<FormBar>& form) {
  Score score;
  score.bpm = song.bpm;
  Band band(score, styleOf(song.musicId), 0);
  band.countIn(livecharts::kLeadInBars);
  const int first = livecharts::kLeadInBars * kTicksPerBar;
  playForm(band, form, first);
  // The tail is measured in seconds but notes in ticks, so the length depends on the tempo: at 120
  // bpm a second is 24 ticks. The last chord gets the shorter of this and one bar.
  const int ringTicks = static_cast<int>((livecharts::kTailSeconds - kReleaseSeconds) * song.bpm / 60 * kTicksPerBeat);
  band.ending(first + static_cast<int>(form.size()) * kTicksPerBar, std::min(kTicksPerBar, ringTicks));
  return score;
}

Score composeLoop(int seed, float bpm, int bars) {
  Score score;
  score.bpm = bpm;
  // Menu music sits under the screens' effects and voices.
  constexpr int kMenuVelocityDrop = 24;
  Band band(score, styleOf(seed), kMenuVelocityDrop);
  // The seed also serves as the song's id, so it chooses the form as well as the style. Starting
  // at tick 0 leaves no silence at the seam of the loop.
  playForm(band, livecharts::songForm({seed, bpm, bars}), 0);
  return score;
}

Score composeCue(int seed, bool falling) {
  Score score;
  score.bpm = kCueBpm;
  const Style style = styleOf(seed);
  ScorePart& bell = score.addPart("melody", 0, kBells[static_cast<size_t>(std::abs(seed)) % kBells.size()]);
  // Moves the three notes up by 0, 1 or 2 scale steps, so that cues differ in more than key and
  // instrument. Seed 4 has lift 1: a rising cue plays degrees 1, 3 and 5.
  const int lift = std::abs(seed) % 3;
  const std::array<int, 3> steps = falling ? std::array<int, 3>{4, 2, 0} : std::array<int, 3>{0, 2, 4};
  for (size_t i = 0; i < steps.size(); ++i) {
    // At 240 bpm the notes start 0.125 s apart and last 0.25 s, so each overlaps the next; the
    // last one stops at 0.5 s.
    bell.notes.push_back({static_cast<int>(i) * kEighth, kTicksPerBeat, pitch(kCueTonic, style.key, steps[i] + lift), 100});
  }
  return score;
}

Score composeHit(int seed) {
  Score score;
  score.bpm = kCueBpm;
  ScorePart& stroke = score.addPart("drums", kDrumChannel, 0);
  stroke.notes.push_back({0, kEighth, kStrokes[static_cast<size_t>(std::abs(seed)) % kStrokes.size()], 110});
  return score;
}

Score composeFanfare(int seed, float bpm) {
  Score score;
  score.bpm = bpm;
  Band band(score, styleOf(seed), 0);
  // A snare roll that swells over the first bar.
  for (int tick = 0; tick < kTicksPerBar; tick += kSixteenth) band.add(band.drums(), tick, kSixteenth, kSnare, 40 + tick);
  const std::array<int, 4> roots = {0, 3, 4, 4};
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    // The chords grow louder with the roll, from 70 to 88, and the melody sings the third of each.
    band.chord(beat * kTicksPerBeat, kTicksPerBeat, roots[beat], 70 + 6 * beat);
    band.add(band.melody(), beat * kTicksPerBeat, played(kTicksPerBeat), band.melodyPitch(roots[beat] + 2), 90);
  }
  band.ending(kTicksPerBar, kTicksPerBar);
  return score;
}

}  // namespace music
