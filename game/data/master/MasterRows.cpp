/*
 * Reads the columns of master rows, picks rows out of tables and turns split date fields into
 * instants. The typed readers go through column, which logs a missing column and yields an empty
 * value, while optionalIntOf stays silent. The RowTest builders make predicates for the lookups,
 * which hand back copies and answer with an empty row or list when nothing passes. The draws take
 * a prepared candidate list and use the engine's random source. No function here keeps state
 * between calls.
 */
#include "data/master/MasterRows.h"

#include <cstdio>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace masterrows {

namespace {
// column returns a reference, so the fallback for a missing column has to outlive the call.
const Variant kEmpty;
}

const char* const kCoinColumns[5] = {"EASY", "NORMAL", "HARD", "EXPERT", "MOTHER"};
// The fifth name is MOTHER here but MOTHER_LV in kLevelUpColumns, so the two arrays are not
// interchangeable.
const char* const kGainColumns[5] = {"EASY_LV", "NORMAL_LV", "HARD_LV", "EXPERT_LV", "MOTHER"};
const char* const kLevelUpColumns[5] = {"EASY_LV", "NORMAL_LV", "HARD_LV", "EXPERT_LV", "MOTHER_LV"};

// The reference points into the row when the column is found, so it is valid only as long as that
// row.
const Variant& column(const FieldMap& row, const std::string& key) {
  const auto found = row.find(key);
  if (found == row.end()) {
    engine::log("master: row has no column %s", key.c_str());
    return kEmpty;
  }
  return found->second;
}

int intOf(const FieldMap& row, const std::string& key) { return column(row, key).asInt(); }
float floatOf(const FieldMap& row, const std::string& key) { return column(row, key).asFloat(); }
std::string textOf(const FieldMap& row, const std::string& key) { return column(row, key).asString(); }
int optionalIntOf(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asInt(); }

// The key and value are captured by copy, so the test may outlive the arguments it was built from.
RowTest keyIs(const std::string& key, int value) {
  return [key, value](const FieldMap& row) { return intOf(row, key) == value; };
}

RowTest keysAre(const std::string& key1, int value1, const std::string& key2, int value2) {
  // The second column is read only when the first matches, so its absence is logged only for rows
  // that pass the first comparison.
  return [=](const FieldMap& row) { return intOf(row, key1) == value1 && intOf(row, key2) == value2; };
}

RowTest textIs(const std::string& key, const std::string& value) {
  return [key, value](const FieldMap& row) { return textOf(row, key) == value; };
}

FieldMap firstRow(const FieldMapList& rows, const RowTest& test) {
  for (const FieldMap& row : rows) {
    if (test(row)) return row;
  }
  return {};
}

FieldMap lastRow(const FieldMapList& rows, const RowTest& test) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (test(*row)) return *row;
  }
  return {};
}

FieldMapList rowsWhere(const FieldMapList& rows, const RowTest& test) {
  FieldMapList result;
  for (const FieldMap& row : rows) {
    if (test(row)) result.push_back(row);
  }
  return result;
}

bool anyRow(const FieldMapList& rows, const RowTest& test) {
  for (const FieldMap& row : rows) {
    if (test(row)) return true;
  }
  return false;
}

FieldMap rowAt(const FieldMapList& rows, int index) {
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
    engine::log("master: row %d outside a table of %zu rows", index, rows.size());
    return {};
  }
  return rows[static_cast<size_t>(index)];
}

// Difficulty counts from 1: 3 gives names[2], which is HARD in kCoinColumns. Values outside 2 to 5
// take the first name.
std::string difficultyColumn(int difficulty, const char* const names[5]) {
  return (difficulty >= 2 && difficulty <= 5) ? names[difficulty - 1] : names[0];
}

std::string raritySuffix(int rare) {
  switch (rare) {
    case 2: return "_R";
    case 3: return "_SR";
    case 4: return "_UR";
    default: return "_N";
  }
}

std::string resultRankColumn(int rank) {
  switch (rank) {
    case 2: return "RANK_B";
    case 3: return "RANK_A";
    case 4: return "RANK_S";
    default: return "RANK_C";
  }
}

int64_t instantOf(const FieldMap& row, const std::string& prefix) {
  return engine::Clock::fromLocalDate({intOf(row, prefix + "_YEAR"), intOf(row, prefix + "_MONTH"),
                                       intOf(row, prefix + "_DAY"), intOf(row, prefix + "_HOUR"),
                                       intOf(row, prefix + "_MINUTE")});
}

bool isOpenNow(const FieldMap& row, const std::string& start, const std::string& end, int64_t now) {
  // The end is exclusive, so of two windows where one ends at the instant the other starts, only
  // the later one is open.
  return instantOf(row, start) <= now && now < instantOf(row, end);
}

bool isOpenNow(const FieldMap& row, int64_t now) { return isOpenNow(row, "START", "END", now); }

bool startYearIsZero(const FieldMap& row) { return intOf(row, "START_YEAR") == 0; }

bool allStartFieldsZero(const FieldMap& row) {
  for (const char* field : {"START_YEAR", "START_MONTH", "START_DAY", "START_HOUR", "START_MINUTE"}) {
    if (intOf(row, field) != 0) return false;
  }
  return true;
}

int64_t midnightOf(const FieldMap& row, const std::string& prefix) {
  return engine::Clock::fromLocalDate(
      {intOf(row, prefix + "_YEAR"), intOf(row, prefix + "_MONTH"), intOf(row, prefix + "_DAY")});
}

std::optional<size_t> weightedIndex(const FieldMapList& rows) {
  int64_t sum = 0;
  for (const FieldMap& row : rows) sum += intOf(row, "PER");
  // Leaving before the draw keeps the modulo below from dividing by zero.
  if (rows.empty() || sum <= 0) return std::nullopt;
  int64_t remainder = static_cast<int64_t>(engine::Random::next() % static_cast<uint64_t>(sum));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Weights 10, 30 and 60 sum to 100. A remainder of 35 becomes 25, then -5, so index 1 is
    // drawn; a row of weight 0 cannot turn the remainder negative.
    remainder -= intOf(rows[i], "PER");
    if (remainder < 0) return i;
  }
  return std::nullopt;
}

FieldMap weightedDraw(const FieldMapList& rows) {
  const auto index = weightedIndex(rows);
  return index ? rows[*index] : FieldMap{};
}

FieldMap uniformPick(const FieldMapList& rows) {
  if (rows.empty()) return {};
  return rows[engine::Random::next() % rows.size()];
}

std::string fileName(const char* format, int value) {
  char name[256];
  // A name longer than 255 characters is cut to fit the buffer.
  std::snprintf(name, sizeof name, format, value);
  return name;
}

std::string fileName(const char* format, int first, int second) {
  char name[256];
  std::snprintf(name, sizeof name, format, first, second);
  return name;
}

// Only the first %s is replaced, by plain text substitution, so percent signs in the text are not
// interpreted.
std::string fileName(const char* format, const std::string& text) {
  std::string name(format);
  const size_t slot = name.find("%s");
  return slot == std::string::npos ? name : name.replace(slot, 2, text);
}

}  // namespace masterrows
