/*
 * Plays a score into FluidSynth and collects the sound as 16-bit samples. render opens a
 * synthesizer for one score, sets each part's instrument, flattens the notes into a list of on and
 * off events sorted by time, and then alternates between sending the events that are due and
 * rendering a block. Scaling comes last, because the loudest sample is known only when the whole
 * piece is rendered.
 */
#include "Synthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace music {
namespace {

// Debian's General MIDI fonts: TimGM6mb (small) first, then whatever the system chose.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
// Frames rendered at a time, and so the grid on which events take effect: a smaller block gives
// finer timing at the cost of more calls.
constexpr int kBlock = 64;
constexpr double kSynthGain = 0.5;
constexpr int kPolyphony = 256;

struct Event {
  int64_t frame = 0;
  bool on = false;
  int channel = 0;
  int key = 0;
  int velocity = 0;
};

std::vector<Event> eventsOf(const Score& score, int rate) {
  std::vector<Event> events;
  // At 120 bpm and 44,100 Hz, tick 12 is 0.5 s, which is frame 22,050.
  const auto frameOf = [&](int tick) { return static_cast<int64_t>(std::llround(score.secondsOfTick(tick) * rate)); };
  for (const ScorePart& part : score.parts) {
    for (const ScoreNote& note : part.notes) {
      events.push_back({frameOf(note.tick), true, part.channel, note.key, note.velocity});
      // The end is rounded from its own tick, not from the start plus a rounded length. A note
      // that follows directly therefore starts on the very same frame, and the sort below can put
      // this off event before it; the other way round, it would silence the new note.
      events.push_back({frameOf(note.tick + note.length), false, part.channel, note.key, 0});
    }
  }
  // At one instant a note ends before the next one on its key starts.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : !a.on && b.on; });
  return events;
}

// Owns the synthesizer and its settings, and deletes the synthesizer first because it was made
// from the settings. Pass it by reference: a copy would delete both a second time.
struct Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Fluid() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

// The settings are filled in before the synthesizer is created from them. On failure the handles
// made so far stay in fluid, whose destructor frees them.
bool open(Fluid& fluid, const std::string& soundFont, int rate) {
  fluid.settings = new_fluid_settings();
  if (!fluid.settings) return false;
  fluid_settings_setnum(fluid.settings, "synth.sample-rate", rate);
  fluid_settings_setnum(fluid.settings, "synth.gain", kSynthGain);
  fluid_settings_setint(fluid.settings, "synth.polyphony", kPolyphony);
  fluid_settings_setint(fluid.settings, "synth.chorus.active", 0);
  fluid.synth = new_fluid_synth(fluid.settings);
  return fluid.synth && fluid_synth_sfload(fluid.synth, soundFont.c_str(), 1) != FLUID_FAILED;
}

void scaleToPeak(std::vector<float>& mix, double peak) {
  float loudest = 0;
  for (const float v : mix) loudest = std::max(loudest, std::abs(v));
  // Quiet pieces are raised as well as loud ones lowered: a loudest sample of 0.25 with peak 0.8
  // gives a gain of 3.2. Silence gets 0, which avoids dividing by zero.
  const double gain = loudest > 0 ? peak / loudest : 0;
  for (float& v : mix) v = static_cast<float>(v * gain);
}

}  // namespace

std::string soundFontPath() {
  for (const char* path : kSoundFonts) {
    // With an error code, a path that cannot be examined counts as absent and does not throw.
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
  }
  return {};
}

std::optional<Audio> render(const Score& score, double seconds, int channels, const std::string& soundFont, double peak,
                            int rate) {
  Fluid fluid;
  if (!open(fluid, soundFont, rate)) return std::nullopt;
  for (const ScorePart& part : score.parts) fluid_synth_program_change(fluid.synth, part.channel, part.program);
  const std::vector<Event> events = eventsOf(score, rate);
  const auto frames = static_cast<int64_t>(std::ceil(seconds * rate));
  // One block longer than needed, since the last block starts before frames but may run past it.
  std::vector<float> left(static_cast<size_t>(frames + kBlock)), right(left.size());
  size_t next = 0;
  // Block 0 takes the events of frames 0 to 31, block 64 those of 32 to 95. An event at frame 100
  // waits for block 128. Events after the last block are not sent, so a note still sounding there
  // is cut.
  for (int64_t at = 0; at < frames; at += kBlock) {
    // Events start on the block boundary nearest them.
    for (; next < events.size() && events[next].frame < at + kBlock / 2; ++next) {
      const Event& e = events[next];
      if (e.on) {
        fluid_synth_noteon(fluid.synth, e.channel, e.key, e.velocity);
      } else {
        fluid_synth_noteoff(fluid.synth, e.channel, e.key);
      }
    }
    fluid_synth_write_float(fluid.synth, kBlock, left.data() + at, 0, 1, right.data() + at, 0, 1);
  }
  std::vector<float> mix(static_cast<size_t>(frames) * channels);
  for (int64_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      mix[i] = (left[i] + right[i]) / 2;
    } else {
      mix[2 * i] = left[i];
      mix[2 * i + 1] = right[i];
    }
  }
  scaleToPeak(mix, peak);
  // A peak of 0.8 comes out as 26,214.
  Audio audio{std::vector<int16_t>(mix.size()), channels, rate};
  std::transform(mix.begin(), mix.end(), audio.samples.begin(),
                 [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
  return audio;
}

}  // namespace music
