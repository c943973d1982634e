// A whole number of a model file: a fraction, a figure past int's range or a value of another
// kind is refused (std::invalid_argument), since converting it would have no defined result.
#pragma once

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace live2d {

inline int jsonWhole(const nlohmann::json& value) {
  const double number = value.is_number() ? value.get<double>() : NAN;
  if (!(number >= INT_MIN && number <= INT_MAX) || std::trunc(number) != number) {
    throw std::invalid_argument("not a whole number: " + value.dump());
  }
  return static_cast<int>(number);
}

}  // namespace live2d
