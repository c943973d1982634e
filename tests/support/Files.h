// Reading back what the code under test wrote.
#pragma once

#include <set>
#include <string>
#include <vector>

// The whole file, or the empty text when it cannot be read.
std::string readAll(const std::string& path);
// Every path below dir, relative to it.
std::set<std::string> listTree(const std::string& dir);

// Ways a file of ours goes bad.
enum class Spoiling { randomBytes, cutInHalf, anotherProgramsDatabase };
const char* nameOf(Spoiling how);
// Spoils the file at path: random bytes over it, its second half cut off, or in its place an
// SQLite database that another program keeps (its own table, none of ours).
void spoilFile(const std::string& path, Spoiling how);
// The files kept beside path after it was set aside ("<path>.broken-<time>"), their full paths.
std::vector<std::string> keptBroken(const std::string& path);
// Unpacks an archive whole into dir (the archives the pack's server hands out are untouched by
// the tests that play their files); false when it does not read back whole.
bool unpackArchive(const std::string& zipPath, const std::string& dir);
