// The local database's tables: names, creating steps and column definitions.
#pragma once

#include <string>
#include <vector>

namespace userschema {

struct Table {
  const char* name;
  // 1: the base creation; 2 to 28: the schema steps; 29: defined, never run.
  int step;
  // The column definitions of CREATE TABLE, in table order.
  const char* columns;
};

// Every table, in the order a new database creates them.
const std::vector<Table>& tables();
// nullptr when name is none of ours (exact, case-sensitive match).
const Table* find(const std::string& name);
std::vector<const Table*> tablesOfStep(int step);
// "CREATE TABLE name(columns)"; with ifNotExists a step that runs again finds its tables in place.
std::string createSql(const Table& table, bool ifNotExists = true);

}  // namespace userschema
