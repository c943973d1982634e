// Where a text may go on to a new line and where its words begin and end: the Unicode
// line-breaking rules with the Japanese line-start and line-end prohibitions (no line starts
// with 。、」 or a small kana, none ends with 「), word boundaries that keep a katakana word
// whole, and the edges of Japanese phrases (a word with the particles and endings it carries:
// "おぼえてる？", "ライブの"). All come from ICU's break iterators.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct LineBreaks {
  // Index i (0 .. size): a line may start before the text's i-th code point.
  std::vector<bool> lineMayStart;
  // Index i (0 .. size): a word begins or ends before the i-th code point.
  std::vector<bool> wordEdge;
  // Index i (0 .. size): a phrase begins before the i-th code point (outside Japanese, where
  // a line may start).
  std::vector<bool> phraseEdge;

  bool mayStartLine(size_t i) const { return i < lineMayStart.size() && lineMayStart[i]; }
  bool isWordEdge(size_t i) const { return i < wordEdge.size() && wordEdge[i]; }
  bool isPhraseEdge(size_t i) const { return i < phraseEdge.size() && phraseEdge[i]; }
  // The word around position i: [first, last) with first < i < last, or {i, i} at an edge.
  std::pair<size_t, size_t> wordAround(size_t i) const;
  std::pair<size_t, size_t> phraseAround(size_t i) const;
  // Where a line that would start at i starts instead, so as not to cut what lies around i:
  // the start of the phrase around i when fits(first, last) says it fits on a line, else that
  // of the word around i on the same terms; each only where a line may start and after from.
  size_t keptWhole(size_t i, size_t from, const std::function<bool(size_t, size_t)>& fits) const;
};

LineBreaks findLineBreaks(const std::u32string& text);

}  // namespace engine
