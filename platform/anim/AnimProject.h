// An effect animation project (".ssbp"): pictures and named animations of frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace ss {

struct AnimPart {
  int image = 0;
  float x = 0;
  float y = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  float opacity = 1;
  std::optional<engine::Rect> rect;
};

struct AnimFrame {
  std::vector<AnimPart> parts;
  std::optional<std::string> userData;
};

struct Animation {
  std::string name;
  float fps = 30;
  std::vector<AnimFrame> frames;
};

struct AnimProject {
  std::string name;
  // Full paths, in the order the parts number them.
  std::vector<std::string> images;
  std::vector<Animation> animations;

  const Animation* find(const std::string& animationName) const;
  // nullopt (with a log line) for a missing or malformed file.
  static std::optional<AnimProject> load(const std::string& path);
};

}  // namespace ss
