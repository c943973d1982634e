// Reading back what the code under test wrote.
#pragma once

#include <set>
#include <string>

// The whole file, or the empty text when it cannot be read.
std::string readAll(const std::string& path);
// Every path below dir, relative to it.
std::set<std::string> listTree(const std::string& dir);
// Unpacks an archive whole into dir (the archives the pack's server hands out are untouched by
// the tests that play their files); false when it does not read back whole.
bool unpackArchive(const std::string& zipPath, const std::string& dir);
