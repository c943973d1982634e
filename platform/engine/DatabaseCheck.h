// Whether an SQLite file can be trusted with a program's data: it reads back intact, and it is
// either empty or holds the table the program keeps there. A file that another connection
// holds locked, or that fails for a reason that says nothing of its content, is not judged.
#pragma once

struct sqlite3;

namespace engine {

enum class DatabaseState { usable, spoiled };

DatabaseState checkDatabase(sqlite3* db, const char* ownTable);

}  // namespace engine
