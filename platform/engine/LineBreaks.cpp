#include "engine/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine {
namespace {

// Strict Japanese line breaking: small kana and the long-vowel mark never start a line.
constexpr const char* kLineLocale = "ja@lb=strict";
// The same, breaking Japanese only between phrases.
constexpr const char* kPhraseLocale = "ja@lb=strict;lw=phrase";
constexpr const char* kWordLocale = "ja";

using Iterator = std::unique_ptr<icu::BreakIterator>;

using Factory = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);

Iterator made(Factory create, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  Iterator iterator(create(icu::Locale(locale), status));
  return U_FAILURE(status) ? nullptr : std::move(iterator);
}

// Made once per thread: an iterator is costly to make and not safe to share.
icu::BreakIterator* lineIterator() {
  thread_local const Iterator iterator = made(icu::BreakIterator::createLineInstance, kLineLocale);
  return iterator.get();
}

icu::BreakIterator* phraseIterator() {
  thread_local const Iterator iterator = made(icu::BreakIterator::createLineInstance, kPhraseLocale);
  return iterator.get();
}

icu::BreakIterator* wordIterator() {
  thread_local const Iterator iterator = made(icu::BreakIterator::createWordInstance, kWordLocale);
  return iterator.get();
}

// The code point index of each UTF-16 offset of the text.
std::vector<size_t> codePointIndices(const std::u32string& text) {
  std::vector<size_t> index;
  index.reserve(text.size() * 2 + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    index.push_back(i);
    if (text[i] > 0xFFFF && text[i] <= 0x10FFFF) index.push_back(i);
  }
  index.push_back(text.size());
  return index;
}

// The boundaries the iterator finds in the text, by code point index; every index is a
// boundary when ICU could not give an iterator.
std::vector<bool> boundaries(icu::BreakIterator* iterator, const icu::UnicodeString& utf16,
                             const std::vector<size_t>& indices) {
  std::vector<bool> at(indices.back() + 1, iterator == nullptr);
  if (!iterator) return at;
  iterator->setText(utf16);
  for (int32_t unit = iterator->first(); unit != icu::BreakIterator::DONE; unit = iterator->next()) {
    at[indices[static_cast<size_t>(unit)]] = true;
  }
  return at;
}

// The run between edges around position i: [first, last) with first < i < last, or {i, i}
// at an edge.
std::pair<size_t, size_t> runAround(const std::vector<bool>& edges, size_t i) {
  if (i >= edges.size() || edges[i]) return {i, i};
  size_t first = i;
  while (!edges[first]) --first;
  size_t last = i;
  while (!edges[last]) ++last;
  return {first, last};
}

}  // namespace

std::pair<size_t, size_t> LineBreaks::wordAround(size_t i) const { return runAround(wordEdge, i); }

std::pair<size_t, size_t> LineBreaks::phraseAround(size_t i) const { return runAround(phraseEdge, i); }

size_t LineBreaks::keptWhole(size_t i, size_t from, const std::function<bool(size_t, size_t)>& fits) const {
  for (const auto& [first, last] : {phraseAround(i), wordAround(i)}) {
    if (first > from && first < i && mayStartLine(first) && fits(first, last)) return first;
  }
  return i;
}

LineBreaks findLineBreaks(const std::u32string& text) {
  const icu::UnicodeString utf16 =
      icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
  const std::vector<size_t> indices = codePointIndices(text);
  LineBreaks breaks{boundaries(lineIterator(), utf16, indices), boundaries(wordIterator(), utf16, indices),
                    boundaries(phraseIterator(), utf16, indices)};
  breaks.lineMayStart[0] = false;
  return breaks;
}

}  // namespace engine
