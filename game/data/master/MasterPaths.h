// Resource paths named by master rows: the downloaded copy under the writable "resource/"
// first, else the same relative path among the packaged files. A relative path that would
// leave "resource/" is refused (empty result).
#pragma once

#include <string>

namespace masterpaths {

// The downloaded copy when it exists, else the relative path (possibly absent too).
std::string serverPath(const std::string& relative);
// Whether the path (absolute, or relative among the packaged files) exists.
bool exists(const std::string& path);

}  // namespace masterpaths
