// Where a text may go on to a new line and where its words begin and end: the Unicode
// line-breaking rules with the Japanese line-start and line-end prohibitions (no line starts
// with 。、」 or a small kana, none ends with 「), and word boundaries that keep a katakana
// word or a Japanese phrase whole. Both come from ICU's break iterators.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct LineBreaks {
  // Index i (0 .. size): a line may start before the text's i-th code point.
  std::vector<bool> lineMayStart;
  // Index i (0 .. size): a word begins or ends before the i-th code point.
  std::vector<bool> wordEdge;

  bool mayStartLine(size_t i) const { return i < lineMayStart.size() && lineMayStart[i]; }
  bool isWordEdge(size_t i) const { return i < wordEdge.size() && wordEdge[i]; }
  // The word around position i: [first, last) with first < i < last, or {i, i} at an edge.
  std::pair<size_t, size_t> wordAround(size_t i) const;
};

LineBreaks findLineBreaks(const std::u32string& text);

}  // namespace engine
