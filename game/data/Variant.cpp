/*
 * Holds the conversions, the container access and the comparison of a value whose type is the
 * index of its alternative. Reads never fail: a value that cannot be read as asked gives 0, false,
 * an empty text or a shared empty container. Lists and maps sit behind shared pointers, so copying
 * a value copies only the pointer, and the writing accessors make a private copy first when
 * another value shares it. The helpers for texts and rows build on the same rules, so a missing
 * key reads like a null value.
 */
#include "data/Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const VariantList& emptyList() {
  // Static, because asList returns a reference that must outlive the call.
  static const VariantList empty;
  return empty;
}

const FieldMap& emptyMap() {
  static const FieldMap empty;
  return empty;
}

template <typename T>
std::string fixedText(const char* format, T value) {
  // Large enough for the longest finite double at sixteen decimals: a sign, 309 digits, the point
  // and 16 more make 327 characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return buffer;
}

// Converting a floating value outside the int range is undefined in C++, so NaN and both ends are
// settled before the cast.
int clampToInt(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

bool namesNothing(const std::string& text) { return text.empty() || text == "0" || text == "0.0000000"; }

int leadingInt(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an older error would otherwise look
  // like one of this call.
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start) {
    return 0;
  }
  if (errno == ERANGE || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    // On overflow strtoll returns its own largest or smallest value, so the sign still tells which
    // end to clamp to.
    return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

// The reference points into the row, or to one static empty value when the key is missing. Do not
// keep it beyond the row's life, and do not pass a temporary row.
const Variant& fieldOf(const FieldMap& row, std::string_view key) {
  static const Variant empty;
  const auto found = row.find(key);
  return found == row.end() ? empty : found->second;
}

Variant::Variant(const Variant& other) = default;
Variant::Variant(Variant&& other) noexcept = default;
Variant& Variant::operator=(const Variant& other) = default;
Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

Variant::Variant(VariantList value) : value_(std::make_shared<VariantList>(std::move(value))) {}
Variant::Variant(FieldMap value) : value_(std::make_shared<FieldMap>(std::move(value))) {}

int Variant::asInt() const {
  switch (getType()) {
    case Type::Int: return std::get<int>(value_);
    case Type::Float: return clampToInt(std::get<float>(value_));
    case Type::Double: return clampToInt(std::get<double>(value_));
    case Type::Bool: return std::get<bool>(value_) ? 1 : 0;
    case Type::String: return leadingInt(std::get<std::string>(value_));
    default: return 0;
  }
}

double Variant::asDouble() const {
  switch (getType()) {
    case Type::Int: return std::get<int>(value_);
    case Type::Float: return std::get<float>(value_);
    case Type::Double: return std::get<double>(value_);
    case Type::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
    // Unlike asInt, this reads decimals and exponents: "1e3" is 1000 here and 1 there.
    case Type::String: return std::strtod(std::get<std::string>(value_).c_str(), nullptr);
    default: return 0.0;
  }
}

float Variant::asFloat() const { return static_cast<float>(asDouble()); }

bool Variant::asBool() const {
  switch (getType()) {
    case Type::Bool: return std::get<bool>(value_);
    case Type::String: {
      const std::string& text = std::get<std::string>(value_);
      // Only lowercase "true" or a leading integer other than 0 counts, so "0.5" is false as a
      // text.
      return text == "true" || asInt() != 0;
    }
    case Type::Float:
    // Compared as a double, because asInt would cut 0.5 to 0 and make it false.
    case Type::Double: return asDouble() != 0.0;
    default: return asInt() != 0;
  }
}

std::string Variant::asString() const {
  switch (getType()) {
    case Type::Int: return std::to_string(std::get<int>(value_));
    case Type::Float: return fixedText("%.7f", std::get<float>(value_));
    case Type::Double: return fixedText("%.16f", std::get<double>(value_));
    case Type::Bool: return std::get<bool>(value_) ? "true" : "false";
    case Type::String: return std::get<std::string>(value_);
    default: return {};
  }
}

const VariantList& Variant::asList() const {
  if (getType() != Type::List) {
    return emptyList();
  }
  return *std::get<std::shared_ptr<VariantList>>(value_);
}

const FieldMap& Variant::asMap() const {
  if (getType() != Type::Map) {
    return emptyMap();
  }
  return *std::get<std::shared_ptr<FieldMap>>(value_);
}

VariantList& Variant::list() {
  if (getType() != Type::List) {
    value_ = std::make_shared<VariantList>();
  }
  auto& shared = std::get<std::shared_ptr<VariantList>>(value_);
  // Detaches before writing, so other values sharing the list keep their content. Call this again
  // after copying the value: a reference taken earlier would write into the list both now share.
  if (shared.use_count() > 1) {
    shared = std::make_shared<VariantList>(*shared);
  }
  return *shared;
}

FieldMap& Variant::map() {
  if (getType() != Type::Map) {
    value_ = std::make_shared<FieldMap>();
  }
  auto& shared = std::get<std::shared_ptr<FieldMap>>(value_);
  if (shared.use_count() > 1) {
    shared = std::make_shared<FieldMap>(*shared);
  }
  return *shared;
}

bool Variant::operator==(const Variant& other) const {
  if (getType() != other.getType()) {
    return false;
  }
  switch (getType()) {
    // Contents are compared, since comparing the stored pointers would only tell whether both
    // share one container.
    case Type::List: return asList() == other.asList();
    case Type::Map: return asMap() == other.asMap();
    default: return value_ == other.value_;
  }
}
