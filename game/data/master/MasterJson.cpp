// Parsing is on simdjson's document API: it checks the whole text before a row is built.
// One parser per thread keeps its buffers between tables.
#include "data/master/MasterJson.h"

#include <simdjson.h>

#include <algorithm>
#include <vector>

#include "engine/FewThreads.h"

namespace masterjson {

namespace {

static_assert(PlainText::kSpareBytes >= simdjson::SIMDJSON_PADDING);

using Element = simdjson::dom::element;

Variant variantOf(Element value) {
  switch (value.type()) {
    case simdjson::dom::element_type::INT64: return static_cast<float>(int64_t(value));
    case simdjson::dom::element_type::UINT64: return static_cast<float>(uint64_t(value));
    case simdjson::dom::element_type::DOUBLE: return static_cast<float>(double(value));
    case simdjson::dom::element_type::STRING: return std::string_view(value);
    default: return std::string_view();
  }
}

// The rows of a table mostly share their keys. A row whose keys are those of the pattern,
// in the same order, is a copy of the pattern's row with its values put in their slots, so
// that no key is compared but for equality with the pattern's; any other row is built key by
// key and gives the pattern for the next.
class RowBuilder {
 public:
  FieldMap build(simdjson::dom::object object) {
    if (hasPattern_) {
      FieldMap row = patternRow_;
      if (filledFromPattern(object, row)) return row;
    }
    return builtAndKept(object);
  }

 private:
  // False as soon as a key differs from the pattern's in its place.
  bool filledFromPattern(simdjson::dom::object object, FieldMap& row) const {
    const auto slots = row.begin();
    size_t field = 0;
    for (const simdjson::dom::key_value_pair pair : object) {
      if (field == patternKeys_.size() || pair.key != patternKeys_[field]) return false;
      slots[static_cast<std::ptrdiff_t>(slotOfField_[field])].second = variantOf(pair.value);
      ++field;
    }
    return field == patternKeys_.size();
  }

  FieldMap builtAndKept(simdjson::dom::object object) {
    FieldMap row;
    patternKeys_.clear();
    // Where a key repeats, the last value holds.
    for (const simdjson::dom::key_value_pair pair : object) {
      row.insert_or_assign(row.end(), FieldName(pair.key), variantOf(pair.value));
      patternKeys_.push_back(pair.key);
    }
    // A row with a repeated key has fewer entries than keys: no pattern.
    hasPattern_ = row.size() == patternKeys_.size();
    if (!hasPattern_) return row;
    // Empty values in the pattern: no copy shares a long text of this row.
    patternRow_ = row;
    for (auto& [key, value] : patternRow_) value = Variant();
    slotOfField_.clear();
    for (const std::string_view key : patternKeys_) {
      slotOfField_.push_back(static_cast<size_t>(std::distance(row.begin(), row.find(key))));
    }
    return row;
  }

  // The pattern: its keys in text order, its row, and for each key its slot in the row.
  bool hasPattern_ = false;
  std::vector<std::string_view> patternKeys_;
  FieldMap patternRow_;
  std::vector<size_t> slotOfField_;
};

// A long table builds its rows in parts on a few threads, each part with its own builder.
constexpr size_t kLeastRowsOfAPart = 16384;

std::optional<FieldMapList> rowsOf(simdjson::simdjson_result<Element> document, bool skipFirst) {
  simdjson::dom::array array;
  if (document.get(array) != simdjson::SUCCESS) return std::nullopt;
  std::vector<Element> elements;
  elements.reserve(array.size());
  for (const Element element : array) elements.push_back(element);
  const size_t first = skipFirst && !elements.empty() ? 1 : 0;
  FieldMapList rows(elements.size() - first);
  const size_t parts = std::clamp<size_t>(rows.size() / kLeastRowsOfAPart, 1, engine::kFewThreads);
  engine::onFewThreads(parts, [&](size_t part) {
    RowBuilder builder;
    for (size_t row = rows.size() * part / parts; row < rows.size() * (part + 1) / parts; ++row) {
      simdjson::dom::object object;
      if (elements[first + row].get(object) == simdjson::SUCCESS) rows[row] = builder.build(object);
    }
  });
  return rows;
}

// A leading byte-order mark is skipped, as hand-edited packaged files may carry one.
std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

simdjson::dom::parser& parser() {
  thread_local simdjson::dom::parser threadParser;
  return threadParser;
}

}  // namespace

std::optional<FieldMapList> parseRows(std::string_view text, bool skipFirst) {
  const std::string_view json = withoutByteOrderMark(text);
  return rowsOf(parser().parse(json.data(), json.size(), true), skipFirst);
}

std::optional<FieldMapList> parseRows(const PlainText& text, bool skipFirst) {
  const std::string_view json = withoutByteOrderMark(text.text());
  return rowsOf(parser().parse(json.data(), json.size(), false), skipFirst);
}

}  // namespace masterjson
