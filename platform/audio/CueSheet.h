// A loaded cue sheet (".acb"): named, numbered cues, each with its decoded sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Pcm.h"

namespace audio {

struct Cue {
  int id = 0;
  std::string name;
  std::string category;
  std::shared_ptr<const Pcm> pcm;
  bool loops = false;
  int64_t loopStartFrame = 0;
  int64_t loopEndFrame = 0;  // exclusive; the end of the sound when the file gives none
};

class CueSheet {
 public:
  // nullopt when the manifest is missing or malformed. A cue whose sound cannot be read
  // stays in the sheet with an empty sound.
  static std::optional<CueSheet> load(const std::string& path, int sampleRate);

  const Cue* findByName(const std::string& name) const;
  const Cue* findById(int id) const;

 private:
  std::vector<Cue> cues_;
};

// Project settings (".acf"): the categories and their starting volumes.
struct CategoryDefault {
  std::string name;
  float volume = 1.0f;
};
std::optional<std::vector<CategoryDefault>> loadProjectSettings(const std::string& path);

}  // namespace audio
