#include "engine/TextLayout.h"

#include <algorithm>
#include <optional>

#include "engine/LineBreaks.h"

namespace engine {
namespace {

bool isBreakableSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Line {
  std::vector<size_t> indices;  // into the text
  std::vector<float> x;
};

class LineBreaker {
 public:
  LineBreaker(const std::u32string& text, const FontFace& font, const TextLayoutOptions& options)
      : text_(text), font_(font), options_(options) {}

  std::vector<Line> run() {
    lines_.emplace_back();
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == U'\n') {
        append(i);
        lines_.emplace_back();
        continue;
      }
      if (options_.maxWidth > 0 && !lines_.back().indices.empty() && endAfter(i) > options_.maxWidth &&
          !isBreakableSpace(text_[i])) {
        wrap(i);
      }
      append(i);
    }
    return std::move(lines_);
  }

  float width(const Line& line) const {
    float w = 0;
    for (size_t k = 0; k < line.indices.size(); ++k) {
      const char32_t c = text_[line.indices[k]];
      if (c != U'\n' && !isBreakableSpace(c)) w = std::max(w, line.x[k] + font_.getAdvance(c));
    }
    return w;
  }

 private:
  // The pen position where the next character would start on the current line.
  float penAfterLast() const {
    const Line& line = lines_.back();
    if (line.indices.empty()) return 0;
    const size_t last = line.indices.back();
    return line.x.back() + font_.getAdvance(text_[last]) + options_.additionalKerning;
  }

  float kerningBefore(size_t i) const {
    const Line& line = lines_.back();
    if (line.indices.empty()) return 0;
    return font_.getKerning(text_[line.indices.back()], text_[i]);
  }

  float endAfter(size_t i) const { return penAfterLast() + kerningBefore(i) + font_.getAdvance(text_[i]); }

  void append(size_t i) {
    const float x = penAfterLast() + kerningBefore(i);
    lines_.back().indices.push_back(i);
    lines_.back().x.push_back(x);
  }

  // Moves the end of the line to a new line, from the last place where the rules let a line
  // start, or from before the character that did not fit when there is none.
  void wrap(size_t next) {
    if (!breaks_) breaks_ = findLineBreaks(text_);
    Line& line = lines_.back();
    const size_t cut = keepingWhole(line, lastBreak(line, next), next);
    const std::vector<size_t> moved(line.indices.begin() + static_cast<long>(cut), line.indices.end());
    line.indices.resize(cut);
    line.x.resize(cut);
    lines_.emplace_back();
    for (const size_t i : moved) append(i);
  }

  // Letter k of the line, or next (the one that did not fit) past its end.
  static size_t textIndex(const Line& line, size_t k, size_t next) { return k < line.indices.size() ? line.indices[k] : next; }

  // The last cut (an index into the line's letters) where a line may start.
  size_t lastBreak(const Line& line, size_t next) const {
    for (size_t k = line.indices.size() + 1; k-- > 1;) {
      if (breaks_->mayStartLine(textIndex(line, k, next))) return k;
    }
    return line.indices.size();
  }

  // A cut inside a phrase or a word that fits on a line moves to its start, where the rules allow.
  size_t keepingWhole(const Line& line, size_t cut, size_t next) const {
    const size_t start = breaks_->keptWhole(textIndex(line, cut, next), line.indices.front(),
                                            [this](size_t first, size_t last) { return span(first, last) <= options_.maxWidth; });
    for (size_t k = 1; k < cut; ++k) {
      if (line.indices[k] == start) return k;
    }
    return cut;
  }

  // The width of the text's characters [first, last) on one line.
  float span(size_t first, size_t last) const {
    float w = 0;
    for (size_t i = first; i < last; ++i) {
      w += font_.getAdvance(text_[i]) + (i > first ? font_.getKerning(text_[i - 1], text_[i]) + options_.additionalKerning : 0);
    }
    return w;
  }

  const std::u32string& text_;
  const FontFace& font_;
  const TextLayoutOptions& options_;
  std::vector<Line> lines_;
  // Found on the first wrap: most labels never wrap.
  std::optional<LineBreaks> breaks_;
};

float alignedX(TextHAlignment alignment, float boxWidth, float lineWidth) {
  switch (alignment) {
    case TextHAlignment::CENTER: return (boxWidth - lineWidth) / 2;
    case TextHAlignment::RIGHT: return boxWidth - lineWidth;
    case TextHAlignment::LEFT: break;
  }
  return 0;
}

float alignedTop(TextVAlignment alignment, float boxHeight, float textHeight) {
  switch (alignment) {
    case TextVAlignment::CENTER: return (boxHeight + textHeight) / 2;
    case TextVAlignment::BOTTOM: return textHeight;
    case TextVAlignment::TOP: break;
  }
  return boxHeight;
}

}  // namespace

TextLayout layoutText(const std::u32string& text, const FontFace& font, const TextLayoutOptions& options) {
  LineBreaker breaker(text, font, options);
  const std::vector<Line> lines = breaker.run();
  TextLayout layout;
  layout.lineHeight = options.lineHeight > 0 ? options.lineHeight : font.getLineHeight();
  layout.lineCount = text.empty() ? 0 : static_cast<int>(lines.size());
  std::vector<float> widths;
  float widest = 0;
  for (const Line& line : lines) {
    widths.push_back(breaker.width(line));
    widest = std::max(widest, widths.back());
  }
  const float textHeight = layout.lineHeight * static_cast<float>(layout.lineCount);
  layout.contentSize = Size(options.maxWidth > 0 ? options.maxWidth : widest,
                            options.boxHeight > 0 ? options.boxHeight : textHeight);
  const float top = alignedTop(options.vAlignment, layout.contentSize.height, textHeight);
  layout.letters.resize(text.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    const float left = alignedX(options.hAlignment, layout.contentSize.width, widths[n]);
    const float lineTop = top - layout.lineHeight * static_cast<float>(n);
    for (size_t k = 0; k < lines[n].indices.size(); ++k) {
      const size_t i = lines[n].indices[k];
      const char32_t c = text[i];
      const float advance = c == U'\n' ? 0 : font.getAdvance(c);
      layout.letters[i] = LaidLetter{c, Vec2(left + lines[n].x[k], lineTop), advance, static_cast<int>(n)};
    }
  }
  return layout;
}

}  // namespace engine
