// printf-style formatting into a std::string of whatever length the result needs.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

std::string formatText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* pattern, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace engine
