/*
 * Reads an animation project from JSON and checks it before anyone plays it. load resolves the
 * pictures first, then the animations, whose parts refer to pictures by index. A bad value
 * anywhere throws, and load turns that into a log line and nullopt, so a project is accepted whole
 * or not at all. Player relies on these checks and does not repeat them.
 */
#include "anim/AnimProject.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ss {
namespace {

using nlohmann::json;

AnimPart readPart(const json& j, size_t imageCount) {
  AnimPart part;
  part.image = j.at("image").get<int>();
  // Player indexes the images without a check of its own; with three images, 0 to 2 pass.
  if (part.image < 0 || static_cast<size_t>(part.image) >= imageCount)
    throw std::out_of_range("image index out of range");
  part.x = j.value("x", 0.0f);
  part.y = j.value("y", 0.0f);
  part.scaleX = j.value("scaleX", 1.0f);
  part.scaleY = j.value("scaleY", 1.0f);
  part.rotation = j.value("rotation", 0.0f);
  part.opacity = j.value("opacity", 1.0f);
  if (const auto rect = j.find("rect"); rect != j.end()) {
    const auto r = rect->get<std::vector<float>>();
    // The four numbers are x, y, width and height.
    if (r.size() != 4) throw std::invalid_argument("rect needs four numbers");
    part.rect = engine::Rect(r[0], r[1], r[2], r[3]);
  }
  return part;
}

Animation readAnimation(const json& j, size_t imageCount) {
  Animation animation;
  animation.name = j.at("name").get<std::string>();
  animation.fps = j.value("fps", 30.0f);
  // Player divides by fps: a negative value would give a negative frame length, and its update
  // loop could run without end. Written as a negation so that NaN fails too.
  if (!(animation.fps > 0)) throw std::invalid_argument("fps must be positive");
  for (const auto& f : j.at("frames")) {
    AnimFrame frame;
    for (const auto& p : f.at("parts")) frame.parts.push_back(readPart(p, imageCount));
    // An absent key leaves userData unset, and Player reports nothing for that frame; an empty
    // string still counts as present.
    if (f.contains("userData")) frame.userData = f.at("userData").get<std::string>();
    animation.frames.push_back(std::move(frame));
  }
  // Player::play clamps its start frame to size - 1, which needs at least one frame. A frame
  // without parts is allowed and shows nothing.
  if (animation.frames.empty()) throw std::invalid_argument("an animation needs a frame");
  return animation;
}

}  // namespace

// The first of two equal names wins. The pointer leads into this project's vector, so it lasts no
// longer than the project.
const Animation* AnimProject::find(const std::string& animationName) const {
  for (const auto& animation : animations) {
    if (animation.name == animationName) return &animation;
  }
  return nullptr;
}

std::optional<AnimProject> AnimProject::load(const std::string& path) {
  auto& files = engine::FileUtils::getInstance();
  const auto text = files.getStringFromFile(path);
  if (!text) {
    engine::log("anim: cannot read %s", path.c_str());
    return std::nullopt;
  }
  const std::filesystem::path full(files.fullPathForFilename(path));
  const std::string folder = full.parent_path().string() + "/";
  try {
    const json doc = json::parse(*text);
    AnimProject project;
    // The file name without folder and extension: "fx/hit.ssbp" is named "hit".
    project.name = full.stem().string();
    for (const auto& image : doc.at("images")) {
      const auto contained = engine::FileUtils::containedPath(folder, image.get<std::string>());
      if (!contained) throw std::invalid_argument("an image lies outside the project folder");
      project.images.push_back(*contained);
    }
    // Must follow the images, whose count bounds the part indexes.
    for (const auto& a : doc.at("animations")) project.animations.push_back(readAnimation(a, project.images.size()));
    return project;
  } catch (const std::exception& e) {
    // The JSON library's own errors derive from std::exception, so syntax errors, missing keys and
    // wrong types end here as well.
    engine::log("anim: bad project %s: %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

}  // namespace ss
