/*
 * Looks tables up by scanning tables() in order and builds their CREATE TABLE text.
 */
#include "data/user/UserSchema.h"

namespace userschema {

const Table* find(const std::string& name) {
  // Bound by reference: the returned address must point into the list, not at a copy that dies
  // with the loop.
  for (const Table& table : tables()) {
    if (name == table.name) return &table;
  }
  return nullptr;
}

std::vector<const Table*> tablesOfStep(int step) {
  std::vector<const Table*> result;
  for (const Table& table : tables()) {
    if (table.step == step) result.push_back(&table);
  }
  return result;
}

std::string createSql(const Table& table, bool ifNotExists) {
  return std::string(ifNotExists ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ") + table.name + "(" +
         table.columns + ")";
}

}  // namespace userschema
