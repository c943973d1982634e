// Feeds arbitrary text as a sprite sheet and as a particle description (both property lists
// from downloaded resources) and reads it into its objects: the frames into the sprite-frame
// cache, the particle system stepped for a few frames. The pool is drained after each input,
// as the director does after each frame.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kFrames = 5;

const std::string& folder() {
  static const std::string path = [] {
    const std::string dir = "/tmp/fuzz_plists_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setSearchPaths({dir});
    return dir;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  std::ofstream(folder() + "input.plist", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  if (frames.addSpriteFramesWithFile("input.plist")) frames.removeSpriteFramesFromFile("input.plist");

  if (engine::ParticleSystem* particles = engine::ParticleSystem::create("input.plist")) {
    particles->retain();
    for (int frame = 0; frame < kFrames; ++frame) particles->update(kFrameSeconds);
    particles->release();
  }
  engine::AutoreleasePool::drain();
  engine::TextureCache::getInstance().removeAllTextures();
  return 0;
}
