// MasterColumns: the list of the columns the game reads of each master table, kept beside
// the pack's source (tools/samplepack/source/columns.txt, whose head tells its form), and
// the check of one loaded table against it.
#pragma once

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/Variant.h"

class MasterColumns {
 public:
  enum class Type { Int, Num, Text, TextNum };
  struct Column {
    std::string name;
    Type type = Type::Int;
    bool optional = false;
  };
  struct Table {
    std::string file;  // a name, or a pattern with "#" and "*"
    std::vector<Column> columns;
    size_t minRows = 0;
  };

  static MasterColumns parse(const std::string& text);
  static MasterColumns load(const std::string& path);

  // The line of a file: its exact name, else the first pattern that fits.
  const Table* find(const std::string& file) const;
  // Every fault of the table's rows against its line, one text each.
  static std::vector<std::string> check(const Table& table, const FieldMapList& rows);

 private:
  void addLine(const std::vector<std::string>& tokens);
  static std::vector<Column> columnsOf(const std::string& token);

  std::vector<Table> tables_;
  std::vector<std::regex> patterns_;
};
