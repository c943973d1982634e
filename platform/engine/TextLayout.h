// Places a text's characters in lines: wrapping at a width where the line-breaking rules allow,
// keeping a phrase or a word whole where it fits on a line, extra kerning between neighbours,
// a line height, and horizontal and vertical alignment inside a box. Label space: y up, origin
// bottom-left.
#pragma once

#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Types.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayoutOptions {
  float maxWidth = 0;   // 0: no wrapping, the width follows the text
  float boxHeight = 0;  // 0: the height follows the text
  float additionalKerning = 0;
  float lineHeight = 0;  // 0: the font's
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
};

struct LaidLetter {
  char32_t c = 0;
  Vec2 cellTopLeft;  // top-left of the character's cell in its line
  float advance = 0;
  int line = 0;
};

struct TextLayout {
  std::vector<LaidLetter> letters;  // one per code point of the text, newlines included
  Size contentSize;
  float lineHeight = 0;
  int lineCount = 0;
};

TextLayout layoutText(const std::u32string& text, const FontFace& font, const TextLayoutOptions& options);

}  // namespace engine
