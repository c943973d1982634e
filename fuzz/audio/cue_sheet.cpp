// Feeds arbitrary text as a cue sheet and as project settings; sound files resolve beside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "audio/CueSheet.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const std::string path = "/tmp/fuzz_cue_sheet_" + std::to_string(getpid()) + ".acb";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (const auto sheet = audio::CueSheet::load(path, 44100)) {
    sheet->findByName("a");
    sheet->findById(0);
  }
  audio::loadProjectSettings(path);
  return 0;
}
