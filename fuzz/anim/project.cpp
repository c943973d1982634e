// Feeds arbitrary text as an animation project and walks what loads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "anim/AnimProject.h"
#include "engine/Log.h"

// Round-trips each input through a per-process scratch file, since the loader takes a path, then
// checks every part's image index.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const std::string path = "/tmp/fuzz_anim_" + std::to_string(getpid()) + ".ssbp";
  // The temporary stream closes at the semicolon, so the bytes are flushed before the load.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (const auto project = ss::AnimProject::load(path)) {
    for (const auto& animation : project->animations) {
      for (const auto& frame : animation.frames) {
        // An index of -1 casts to a huge size_t, so at() throws and the uncaught exception ends
        // the run.
        for (const auto& part : frame.parts) (void)project->images.at(static_cast<size_t>(part.image));
      }
    }
  }
  return 0;
}
