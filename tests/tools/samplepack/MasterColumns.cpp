/*
 * Reads a text list that gives each table file its columns, their types and a least number of
 * rows, and checks loaded rows against it. Parsing gathers the tokens of a table's line and its
 * continuation lines, then turns them into one table and one file pattern, stored at the same
 * index. Looking up a file gives the table whose columns the check then walks through the rows.
 */
#include "MasterColumns.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "support/Files.h"

namespace {

// One date column stands for these five, each checked as an int.
constexpr const char* kDateParts[] = {"_YEAR", "_MONTH", "_DAY", "_HOUR", "_MINUTE"};

// Splits a line at blanks; a double-quoted part is one token without its quotes.
std::vector<std::string> tokensOf(const std::string& line) {
  std::vector<std::string> tokens;
  std::string current;
  bool quoted = false;
  // Tells an empty token from no token: a quote sets it too, so "" counts as a token while a run
  // of blanks gives none.
  bool any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) tokens.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) tokens.push_back(current);
  return tokens;
}

// "#" stands for one or more digits and "*" for one or more characters of any kind; the rest is
// escaped to match literally. So "stage_#.json" fits stage_12.json but not stage_.json.
std::regex patternOf(const std::string& file) {
  std::string expression;
  for (const char c : file) {
    if (c == '#') {
      expression += "[0-9]+";
    } else if (c == '*') {
      expression += ".+";
    } else {
      if (std::string("\\^$.|?+()[]{}").find(c) != std::string::npos) expression += '\\';
      expression += c;
    }
  }
  return std::regex(expression);
}

// "NAME{1..3}" gives NAME1, NAME2, NAME3; any other name stands for itself.
std::vector<std::string> namesOf(const std::string& name) {
  static const std::regex range(R"((.*)\{(\d+)\.\.(\d+)\}(.*))");
  std::smatch match;
  if (!std::regex_match(name, match, range)) return {name};
  std::vector<std::string> names;
  // Both ends are included and the text after the brace is kept: "ITEM{1..2}_ID" gives ITEM1_ID
  // and ITEM2_ID. A range that ends below its start gives no names.
  for (int i = std::stoi(match[2]); i <= std::stoi(match[3]); ++i) names.push_back(match[1].str() + std::to_string(i) + match[4].str());
  return names;
}

bool isNumber(const Variant& value) {
  return value.getType() == Variant::Type::Float || value.getType() == Variant::Type::Int ||
         value.getType() == Variant::Type::Double;
}

// Int is judged by value, not by how the number is stored: a float 3.0 passes and 2.5 does not. A
// text of digits is no number here.
bool hasType(const Variant& value, MasterColumns::Type type) {
  const bool text = value.getType() == Variant::Type::String;
  switch (type) {
    case MasterColumns::Type::Int: return isNumber(value) && std::floor(value.asDouble()) == value.asDouble();
    case MasterColumns::Type::Num: return isNumber(value);
    case MasterColumns::Type::Text: return text;
    case MasterColumns::Type::TextNum: return text || isNumber(value);
  }
  return false;
}

const char* nameOf(MasterColumns::Type type) {
  switch (type) {
    case MasterColumns::Type::Int: return "int";
    case MasterColumns::Type::Num: return "num";
    case MasterColumns::Type::Text: return "text";
    case MasterColumns::Type::TextNum: return "textnum";
  }
  return "";
}
}  // namespace

MasterColumns MasterColumns::load(const std::string& path) { return parse(readAll(path)); }

MasterColumns MasterColumns::parse(const std::string& text) {
  MasterColumns list;
  std::vector<std::string> line;
  std::istringstream lines(text);
  std::string raw;
  while (std::getline(lines, raw)) {
    const std::vector<std::string> tokens = tokensOf(raw);
    // Skipped before the test for continuation, so a blank or "#" line between a table's lines
    // does not end that table.
    if (tokens.empty() || tokens.front().front() == '#') continue;
    const bool continues = raw.front() == ' ' || raw.front() == '\t';
    // A line that starts at the margin closes the table gathered so far; its own tokens then begin
    // the next one.
    if (!continues && !line.empty()) {
      list.addLine(line);
      line.clear();
    }
    if (continues && line.empty()) throw std::runtime_error("a continued line before any table: " + raw);
    line.insert(line.end(), tokens.begin(), tokens.end());
  }
  // No later line closes the last table, so it is added here.
  if (!line.empty()) list.addLine(line);
  return list;
}

void MasterColumns::addLine(const std::vector<std::string>& tokens) {
  Table table;
  table.file = tokens.front();
  for (size_t i = 1; i < tokens.size(); ++i) {
    // Tested before the token is read as a column, since without a colon it would be refused
    // there. "rows>=200" sets 200.
    if (tokens[i].rfind("rows>=", 0) == 0) {
      table.minRows = std::stoul(tokens[i].substr(6));
      continue;
    }
    for (Column& column : columnsOf(tokens[i])) table.columns.push_back(std::move(column));
  }
  // Must come before the move, which takes the file name away. Both lists grow together because
  // find uses one index for both.
  patterns_.push_back(patternOf(table.file));
  tables_.push_back(std::move(table));
}

std::vector<MasterColumns::Column> MasterColumns::columnsOf(const std::string& token) {
  // The last colon parts name from type, so a name may itself hold colons.
  const size_t colon = token.rfind(':');
  if (colon == std::string::npos) throw std::runtime_error("a column without a type: " + token);
  std::string type = token.substr(colon + 1);
  const bool optional = !type.empty() && type.back() == '?';
  if (optional) type.pop_back();
  std::vector<std::string> names = namesOf(token.substr(0, colon));
  Type kind = Type::Int;
  // The kind stays Int, and the "?" carries over to every part: "OPEN:date?" gives OPEN_YEAR to
  // OPEN_MINUTE, five optional int columns.
  if (type == "date") {
    std::vector<std::string> parts;
    for (const std::string& name : names) {
      for (const char* part : kDateParts) parts.push_back(name + part);
    }
    names = parts;
  } else if (type == "num") {
    kind = Type::Num;
  } else if (type == "text") {
    kind = Type::Text;
  } else if (type == "textnum") {
    kind = Type::TextNum;
  } else if (type != "int") {
    throw std::runtime_error("an unknown type: " + token);
  }
  std::vector<Column> columns;
  for (std::string& name : names) columns.push_back({std::move(name), kind, optional});
  return columns;
}

// Exact names are tried over the whole list first, so a file's own line wins even when a fitting
// pattern stands above it. Among patterns the order of the list decides. The pointer leads into
// this object's own list and must not outlive it.
const MasterColumns::Table* MasterColumns::find(const std::string& file) const {
  for (const Table& table : tables_) {
    if (table.file == file) return &table;
  }
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (std::regex_match(file, patterns_[i])) return &tables_[i];
  }
  return nullptr;
}

std::vector<std::string> MasterColumns::check(const Table& table, const FieldMapList& rows) {
  std::vector<std::string> faults;
  if (rows.size() < table.minRows) {
    faults.push_back(std::to_string(rows.size()) + " rows, " + std::to_string(table.minRows) + " needed");
  }
  for (const Column& column : table.columns) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto value = rows[i].find(column.name);
      // Optional excuses only a missing column; one that is present must still have its type.
      if (value == rows[i].end() && column.optional) continue;
      if (value == rows[i].end()) {
        faults.push_back("row " + std::to_string(i) + " lacks " + column.name);
        // One fault a column is enough: a column missing from all of 500 rows is reported once,
        // for row 0. Rows are counted from 0.
        break;
      }
      if (!hasType(value->second, column.type)) {
        faults.push_back("row " + std::to_string(i) + " " + column.name + " is not " + nameOf(column.type) + ": \"" +
                         value->second.asString() + "\"");
        break;
      }
    }
  }
  return faults;
}
