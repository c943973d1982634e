// MasterRows: the getter families over master rows (lookups, filters, column picks, date
// windows, draws). Master rows are read strictly: a column a row lacks reads empty and logs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Variant.h"

namespace masterrows {

using RowTest = std::function<bool(const FieldMap&)>;

// A required column: the empty value and a log line when the row lacks it.
const Variant& column(const FieldMap& row, const std::string& key);
int intOf(const FieldMap& row, const std::string& key);
float floatOf(const FieldMap& row, const std::string& key);
std::string textOf(const FieldMap& row, const std::string& key);
// An optional column: 0 when absent, silently.
int optionalIntOf(const FieldMap& row, const std::string& key);

RowTest keyIs(const std::string& key, int value);
RowTest keysAre(const std::string& key1, int value1, const std::string& key2, int value2);
RowTest textIs(const std::string& key, const std::string& value);

// First row passing the test in file order; empty when none.
FieldMap firstRow(const FieldMapList& rows, const RowTest& test);
// First row from the end passing the test; empty when none.
FieldMap lastRow(const FieldMapList& rows, const RowTest& test);
FieldMapList rowsWhere(const FieldMapList& rows, const RowTest& test);
bool anyRow(const FieldMapList& rows, const RowTest& test);
// Row at a 0-based index; empty and a log line when outside the table.
FieldMap rowAt(const FieldMapList& rows, int index);

// Column choosers by an int argument.
std::string difficultyColumn(int difficulty, const char* const names[5]);
std::string raritySuffix(int rare);
std::string resultRankColumn(int rank);
extern const char* const kCoinColumns[5];
extern const char* const kGainColumns[5];
extern const char* const kLevelUpColumns[5];

// Unix time of the five split fields PREFIX_YEAR ... PREFIX_MINUTE, local standard time.
int64_t instantOf(const FieldMap& row, const std::string& prefix);
// START <= now < END.
bool isOpenNow(const FieldMap& row, int64_t now);
bool isOpenNow(const FieldMap& row, const std::string& start, const std::string& end, int64_t now);
bool startYearIsZero(const FieldMap& row);
bool allStartFieldsZero(const FieldMap& row);
// Local midnight of PREFIX_YEAR/MONTH/DAY.
int64_t midnightOf(const FieldMap& row, const std::string& prefix);

// Weighted draw by "PER"; nullopt when there is no candidate or the weights sum to 0 or less.
std::optional<size_t> weightedIndex(const FieldMapList& rows);
FieldMap weightedDraw(const FieldMapList& rows);
FieldMap uniformPick(const FieldMapList& rows);

// "master_x%d.json" style names.
std::string fileName(const char* format, int value);
std::string fileName(const char* format, int first, int second);
std::string fileName(const char* format, const std::string& text);

}  // namespace masterrows
