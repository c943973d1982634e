// Parsing is on simdjson's document API: it checks the whole text before a row is built.
// One parser per thread keeps its buffers between tables.
#include "data/master/MasterJson.h"

#include <simdjson.h>

#include <vector>

namespace masterjson {

namespace {

static_assert(PlainText::kSpareBytes >= simdjson::SIMDJSON_PADDING);

using Element = simdjson::dom::element;

Variant variantOf(Element value) {
  switch (value.type()) {
    case simdjson::dom::element_type::INT64: return static_cast<float>(int64_t(value));
    case simdjson::dom::element_type::UINT64: return static_cast<float>(uint64_t(value));
    case simdjson::dom::element_type::DOUBLE: return static_cast<float>(double(value));
    case simdjson::dom::element_type::STRING: return std::string(std::string_view(value));
    default: return std::string();
  }
}

// The rows of a table mostly share their keys. A row whose keys are those of the pattern,
// in the same order, is laid out in the pattern's sorted order without comparing a key; any
// other row is built key by key and gives the pattern for the next.
class RowBuilder {
 public:
  FieldMap build(simdjson::dom::object object) {
    keys_.clear();
    values_.clear();
    for (const simdjson::dom::key_value_pair field : object) {
      keys_.push_back(field.key);
      values_.push_back(field.value);
    }
    if (hasPattern_ && keys_ == patternKeys_) return fromPattern();
    return builtAndKept();
  }

 private:
  FieldMap fromPattern() {
    FieldMap row;
    row.reserve(sortedKeys_.size());
    for (size_t slot = 0; slot < sortedKeys_.size(); ++slot) {
      row.emplace_hint(row.end(), sortedKeys_[slot], variantOf(values_[fieldOfSlot_[slot]]));
    }
    return row;
  }

  FieldMap builtAndKept() {
    FieldMap row;
    // Where a key repeats, the last value holds.
    for (size_t i = 0; i < keys_.size(); ++i) {
      row.insert_or_assign(row.end(), std::string(keys_[i]), variantOf(values_[i]));
    }
    // A row with a repeated key has fewer entries than keys: no pattern.
    hasPattern_ = row.size() == keys_.size();
    if (!hasPattern_) return row;
    patternKeys_ = keys_;
    sortedKeys_.clear();
    for (const auto& [key, value] : row) sortedKeys_.push_back(key);
    fieldOfSlot_.assign(keys_.size(), 0);
    for (size_t field = 0; field < keys_.size(); ++field) {
      fieldOfSlot_[static_cast<size_t>(std::distance(row.begin(), row.find(keys_[field])))] = field;
    }
    return row;
  }

  std::vector<std::string_view> keys_;
  std::vector<Element> values_;
  // The pattern: its keys in text order, its keys sorted, and for each sorted key the field
  // that holds it.
  bool hasPattern_ = false;
  std::vector<std::string_view> patternKeys_;
  std::vector<std::string> sortedKeys_;
  std::vector<size_t> fieldOfSlot_;
};

std::optional<FieldMapList> rowsOf(simdjson::simdjson_result<Element> document, bool skipFirst) {
  simdjson::dom::array array;
  if (document.get(array) != simdjson::SUCCESS) return std::nullopt;
  FieldMapList rows;
  rows.reserve(array.size());
  RowBuilder builder;
  bool first = true;
  for (const Element element : array) {
    if (std::exchange(first, false) && skipFirst) continue;
    simdjson::dom::object object;
    rows.push_back(element.get(object) == simdjson::SUCCESS ? builder.build(object) : FieldMap());
  }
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
