// Feeds arbitrary text as a bitmap font (.fnt) and lays a string out with what parses. The
// page texture goes to the autorelease pool, which is drained after each input as the
// director drains it after each frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BitmapFont.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto font = engine::BitmapFont::parse(text, "/nonexistent/font.fnt")) {
    engine::TextLayoutOptions options;
    options.maxWidth = 100;
    (void)engine::layoutText(U"0123456789 ab\n12", *font, options);
  }
  engine::AutoreleasePool::drain();
  return 0;
}
