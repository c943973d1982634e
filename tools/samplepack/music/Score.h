// Score: a piece as the pack tool writes it: its tempo and its parts, each a General MIDI
// instrument playing notes on the charts' tick grid (12 a beat). Tick 0 sounds at the first
// sample of the rendered audio, so a chart's tick and the score's tick are the same moment.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace music {

inline constexpr int kTicksPerBeat = 12;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kTicksPerBar = kTicksPerBeat * kBeatsPerBar;
// General MIDI's percussion channel: keys name drums, programs choose the kit.
inline constexpr int kDrumChannel = 9;

struct ScoreNote {
  int tick = 0;
  int length = 0;
  int key = 60;
  int velocity = 100;
};

struct ScorePart {
  std::string name;
  int channel = 0;
  int program = 0;
  std::vector<ScoreNote> notes;
};

struct Score {
  float bpm = 120;
  std::vector<ScorePart> parts;

  double secondsOfTick(double tick) const { return tick * 60.0 / bpm / kTicksPerBeat; }
  // Where the last note stops.
  double endSeconds() const;
  ScorePart& addPart(const std::string& name, int channel, int program);
  const ScorePart* part(const std::string& name) const;

  // {"bpm", "ticksPerBeat", "parts": [{"name", "channel", "program", "notes": [[tick, length, key, velocity]...]}]}
  nlohmann::json toJson() const;
  static std::optional<Score> fromJson(const nlohmann::json& json);
};

}  // namespace music
