// Variant: one value of a row, a popup parameter or a request parameter, and the
// row types built on it. Copies are cheap: lists and maps are shared until written.
//
// Text forms: an int gives its decimal digits, a float fixed notation with seven decimals,
// a double sixteen, a bool "true" or "false". The integer value of a text is its leading
// decimal integer (0 when there is none); an int read of a float truncates toward zero.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

class Variant;
class FieldMap;
using FieldMapList = std::vector<FieldMap>;
using VariantList = std::vector<Variant>;

// A value is 16 bytes, the size of a number beside its type: a text of up to 14 bytes is held
// in place, a longer one in a block of its own that copies share, as lists and maps are.
class Variant {
 public:
  enum class Type : uint8_t { None, Int, Float, Double, Bool, String, List, Map };

  Variant() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Variant(T value) : type_(Type::Int) {
    put(static_cast<int>(value));
  }
  Variant(float value) : type_(Type::Float) { put(value); }
  Variant(double value) : type_(Type::Double) { put(value); }
  Variant(bool value) : type_(Type::Bool) { put(value); }
  Variant(const char* value) : Variant(std::string_view(value ? value : "")) {}
  Variant(const std::string& value) : Variant(std::string_view(value)) {}
  Variant(std::string_view value);
  Variant(VariantList value);
  Variant(FieldMap value);
  Variant(const Variant& other) : bytes_(other.bytes_), textSize_(other.textSize_), type_(other.type_) {
    if (holdsBlock()) share();
  }
  Variant(Variant&& other) noexcept : bytes_(other.bytes_), textSize_(other.textSize_), type_(other.type_) {
    other.type_ = Type::None;
  }
  Variant& operator=(const Variant& other);
  // A value holding no block cannot hold the one given, so it simply takes it over.
  Variant& operator=(Variant&& other) noexcept {
    if (holdsBlock()) return moveAssignOverBlock(std::move(other));
    bytes_ = other.bytes_;
    textSize_ = other.textSize_;
    type_ = std::exchange(other.type_, Type::None);
    return *this;
  }
  ~Variant() {
    if (holdsBlock()) release();
  }

  Type getType() const { return type_; }
  bool isNull() const { return type_ == Type::None; }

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
  static constexpr size_t kBytes = 14;
  // The size of a text held in a block rather than in place.
  static constexpr uint8_t kBlockText = 0xFF;
  struct Block;
  struct TextBlock;
  template <typename T>
  struct ValueBlock;

  template <typename T>
  void put(T value) {
    static_assert(sizeof(T) <= kBytes);
    std::memcpy(bytes_.data(), &value, sizeof value);
  }
  template <typename T>
  T get() const {
    T value;
    std::memcpy(&value, bytes_.data(), sizeof value);
    return value;
  }
  bool holdsBlock() const {
    return type_ == Type::List || type_ == Type::Map || (type_ == Type::String && textSize_ == kBlockText);
  }
  Variant& moveAssignOverBlock(Variant&& other) noexcept;
  void share() const;
  void release();
  std::string_view text() const;
  template <typename T>
  T& writable(Type type);

  alignas(8) std::array<char, kBytes> bytes_{};
  uint8_t textSize_ = 0;
  Type type_ = Type::None;
};

// The integer value of a text: its leading decimal integer, 0 when there is none.
int leadingInt(const std::string& text);

// Whether a master text names nothing: empty, or the text of the number 0 ("0", or
// "0.0000000" when the file holds the number).
bool namesNothing(const std::string& text);

// Reads a key of a row; a missing key gives the empty Variant.
const Variant& fieldOf(const FieldMap& row, std::string_view key);

// The row type needs the value type whole.
#include "core/FieldMap.h"
