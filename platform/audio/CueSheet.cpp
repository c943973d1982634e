/*
 * Reads JSON manifests into cue sheets and category defaults. Each entry of a sheet becomes a cue
 * whose sound is decoded at the caller's rate and whose loop points are turned into frames. A
 * malformed manifest gives nullopt, while an unreadable sound costs only its own cue's audio.
 */
#include "audio/CueSheet.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "audio/SoundFile.h"
#include "engine/Log.h"

namespace audio {
namespace {

using nlohmann::json;

std::optional<json> readJson(const std::string& path) {
  const auto text = engine::FileUtils::getInstance().getStringFromFile(path);
  if (!text) {
    engine::log("audio: cannot read %s", path.c_str());
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, so it is tested here
  // instead of caught.
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log("audio: %s is not a JSON object", path.c_str());
    return std::nullopt;
  }
  return doc;
}

// Multiplies before dividing, so that less than a frame is lost: 1500 ms at 44100 Hz is 66150
// frames.
int64_t msToFrames(int64_t ms, int sampleRate) { return ms * sampleRate / 1000; }

// Never returns null: a failure ends in an empty Pcm, so readCue and the mixer dereference the
// pointer without a check.
std::shared_ptr<const Pcm> loadSound(const std::string& folder, const std::string& file, int sampleRate) {
  const auto path = engine::FileUtils::containedPath(folder, file);
  const auto bytes = path ? engine::FileUtils::getInstance().getStringFromFile(*path) : std::nullopt;
  auto pcm = bytes ? decodeSoundFile(file, *bytes, sampleRate) : std::nullopt;
  if (!pcm) {
    engine::log("audio: cannot decode %s in %s", file.c_str(), folder.c_str());
    return std::make_shared<const Pcm>();
  }
  return std::make_shared<const Pcm>(std::move(*pcm));
}

Cue readCue(const json& entry, const std::string& folder, int sampleRate) {
  Cue cue;
  cue.id = entry.at("id").get<int>();
  cue.name = entry.at("name").get<std::string>();
  cue.category = entry.value("category", std::string());
  cue.pcm = loadSound(folder, entry.at("file").get<std::string>(), sampleRate);
  cue.loopEndFrame = cue.pcm->frames();
  if (const auto loop = entry.find("loop"); loop != entry.end()) {
    cue.loops = true;
    cue.loopStartFrame =
        std::clamp<int64_t>(msToFrames(loop->value("startMs", int64_t{0}), sampleRate), 0, cue.pcm->frames());
    // A missing end reads as 0 and, like one past the sound, leaves the loop ending with the
    // sound. At 44100 Hz, 1000 to 3000 ms in a 200000-frame sound loops from frame 44100 up to,
    // but not including, 132300.
    const int64_t end = msToFrames(loop->value("endMs", int64_t{0}), sampleRate);
    if (end > cue.loopStartFrame && end < cue.loopEndFrame) cue.loopEndFrame = end;
    // A loop with nothing inside it would spin forever in the mixer.
    if (cue.loopEndFrame <= cue.loopStartFrame) cue.loops = false;
  }
  return cue;
}

}  // namespace

std::optional<CueSheet> CueSheet::load(const std::string& path, int sampleRate) {
  const auto doc = readJson(path);
  if (!doc) return std::nullopt;
  const std::string resolved = engine::FileUtils::getInstance().fullPathForFilename(path);
  // Sounds are looked up beside the resolved manifest, not beside the path passed in.
  const std::string folder = std::filesystem::path(resolved).parent_path().string() + "/";
  try {
    CueSheet sheet;
    // A missing field or a wrong type throws out of readCue and rejects the whole sheet.
    for (const auto& entry : doc->at("cues")) sheet.cues_.push_back(readCue(entry, folder, sampleRate));
    return sheet;
  } catch (const json::exception& e) {
    engine::log("audio: bad cue sheet %s: %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

// Among duplicate names the first in the manifest wins. The pointer leads into cues_, so it lasts
// no longer than the sheet.
const Cue* CueSheet::findByName(const std::string& name) const {
  for (const auto& cue : cues_) {
    if (cue.name == name) return &cue;
  }
  return nullptr;
}

const Cue* CueSheet::findById(int id) const {
  for (const auto& cue : cues_) {
    if (cue.id == id) return &cue;
  }
  return nullptr;
}

std::optional<std::vector<CategoryDefault>> loadProjectSettings(const std::string& path) {
  const auto doc = readJson(path);
  if (!doc) return std::nullopt;
  try {
    std::vector<CategoryDefault> categories;
    for (const auto& entry : doc->at("categories")) {
      categories.push_back({entry.at("name").get<std::string>(), entry.value("volume", 1.0f)});
    }
    return categories;
  } catch (const json::exception& e) {
    engine::log("audio: bad project settings %s: %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

}  // namespace audio
