// Feeds arbitrary text as a web page and resolves every link it finds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/HtmlPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::HtmlPage page = engine::HtmlPage::parse(text);
  for (const engine::HtmlBlock& block : page.blocks) {
    if (!block.href.empty()) (void)engine::resolveHref("http://127.0.0.1:1/apps/page.html", block.href);
  }
  return 0;
}
