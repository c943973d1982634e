// Story scripts come from the game server as master files: any JSON text must read into
// lines, and every line must lay out its text and balloon, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "widgets/story/StoryScript.h"
#include "widgets/story/StoryText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const StoryScript script = StoryScript::fromJson(std::string(reinterpret_cast<const char*>(data), size));
  for (const StoryLine& line : script.lines()) {
    storytext::balloonStyle(storytext::letterCount(line.detail));
    storytext::shownText(line.detail, line.name);
    storytext::balloonPlace(line.occupiedSlots(), line.talkId, 1136);
    line.stopsMusic();
  }
  return 0;
}
