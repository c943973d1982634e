// Variant: one value of a row, a popup parameter or a request parameter, and the
// row types built on it. Copies are cheap: lists and maps are shared until written.
//
// Text forms: an int gives its decimal digits, a float fixed notation with seven decimals,
// a double sixteen, a bool "true" or "false". The integer value of a text is its leading
// decimal integer (0 when there is none); an int read of a float truncates toward zero.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Variant;
class FieldMap;
using FieldMapList = std::vector<FieldMap>;
using VariantList = std::vector<Variant>;

class Variant {
 public:
  enum class Type { None, Int, Float, Double, Bool, String, List, Map };

  Variant() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Variant(T value) : value_(static_cast<int>(value)) {}
  Variant(float value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(bool value) : value_(value) {}
  Variant(const char* value) : value_(std::string(value ? value : "")) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(VariantList value);
  Variant(FieldMap value);
  // Out of line: GCC 12 reports copies of the text alternative inlined into callers as maybe
  // uninitialized, a false report.
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  Type getType() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return getType() == Type::None; }

  int asInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  // A list or map read of any other type gives an empty one.
  const VariantList& asList() const;
  const FieldMap& asMap() const;
  // Writable access; a value of another type becomes an empty list or map first.
  VariantList& list();
  FieldMap& map();

  bool operator==(const Variant& other) const;

 private:
  std::variant<std::monostate, int, float, double, bool, std::string, std::shared_ptr<VariantList>,
               std::shared_ptr<FieldMap>>
      value_;
};

// The integer value of a text: its leading decimal integer, 0 when there is none.
int leadingInt(const std::string& text);

// Whether a master text names nothing: empty, or the text of the number 0 ("0", or
// "0.0000000" when the file holds the number).
bool namesNothing(const std::string& text);

// Reads a key of a row; a missing key gives the empty Variant.
const Variant& fieldOf(const FieldMap& row, std::string_view key);

// The row type needs the value type whole.
#include "data/FieldMap.h"
