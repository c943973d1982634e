/*
 * Keeps a piece's parts and carries them to JSON and back. Parts are added one by one through
 * addPart, by composers and by fromJson alike. toJson writes each note as a bare array of four
 * numbers, so it and fromJson must agree on their order.
 */
#include "Score.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace music {

double Score::endSeconds() const {
  // Notes are not in order of their ends across parts, so every one is looked at. A score without
  // notes ends at 0.
  int end = 0;
  for (const ScorePart& p : parts) {
    for (const ScoreNote& n : p.notes) end = std::max(end, n.tick + n.length);
  }
  return secondsOfTick(end);
}

// The reference holds until the next part is added, which may move the vector's elements.
ScorePart& Score::addPart(const std::string& name, int channel, int program) {
  parts.push_back({name, channel, program, {}});
  return parts.back();
}

const ScorePart* Score::part(const std::string& name) const {
  const auto found = std::find_if(parts.begin(), parts.end(), [&](const ScorePart& p) { return p.name == name; });
  return found == parts.end() ? nullptr : &*found;
}

nlohmann::json Score::toJson() const {
  nlohmann::json json = {{"bpm", bpm}, {"ticksPerBeat", kTicksPerBeat}, {"parts", nlohmann::json::array()}};
  for (const ScorePart& p : parts) {
    nlohmann::json notes = nlohmann::json::array();
    for (const ScoreNote& n : p.notes) notes.push_back({n.tick, n.length, n.key, n.velocity});
    json["parts"].push_back({{"name", p.name}, {"channel", p.channel}, {"program", p.program}, {"notes", notes}});
  }
  return json;
}

std::optional<Score> Score::fromJson(const nlohmann::json& json) {
  try {
    // Ticks from another grid would play at the wrong moments, so such a score is refused.
    if (json.at("ticksPerBeat").get<int>() != kTicksPerBeat) return std::nullopt;
    Score score;
    score.bpm = json.at("bpm").get<float>();
    for (const auto& p : json.at("parts")) {
      // A missing key or a value of the wrong type throws, and the catch drops the half-read
      // score.
      ScorePart& part = score.addPart(p.at("name").get<std::string>(), p.at("channel").get<int>(), p.at("program").get<int>());
      for (const auto& n : p.at("notes")) part.notes.push_back({n.at(0).get<int>(), n.at(1).get<int>(), n.at(2).get<int>(), n.at(3).get<int>()});
    }
    return score;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace music
