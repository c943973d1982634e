// Reading back what the code under test wrote.
#pragma once

#include <set>
#include <string>

// The whole file, or the empty text when it cannot be read.
std::string readAll(const std::string& path);
// Every path below dir, relative to it.
std::set<std::string> listTree(const std::string& dir);
