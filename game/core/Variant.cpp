/*
 * Holds one value of changing type in 16 bytes and converts it between numbers, texts, lists and
 * maps. Long texts, lists and maps live in counted blocks: a copy raises the count, a destructor
 * lowers it, and the last holder deletes the block. Writes go through writable(), which first
 * gives this value a block of its own, so other holders never see the change.
 */
#include "core/Variant.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace {

// Static, so that the reference asList() returns for a value of another type outlives the call.
const VariantList& emptyList() {
  static const VariantList empty;
  return empty;
}

const FieldMap& emptyMap() {
  static const FieldMap empty;
  return empty;
}

template <typename T>
std::string fixedText(const char* format, T value) {
  // The longest double needs 309 digits before the point; with a sign, the point and sixteen
  // decimals that is 327 characters, well within the buffer.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return buffer;
}

// Casting a double outside the int range is undefined, hence the limits: 1e12 gives 2147483647,
// -3.9 gives -3. NaN fails both comparisons, so it is caught first.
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
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would look like a new
  // one.
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start) {
    return 0;
  }
  // Catches two cases: a number too big for long long (ERANGE, with the sign kept in the returned
  // limit) and one that only exceeds int. "3000000000" gives 2147483647, "12abc" gives 12.
  if (errno == ERANGE || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

// When the key is found the reference leads into the row, so it must not be kept beyond the row's
// life or a change to it.
const Variant& fieldOf(const FieldMap& row, std::string_view key) {
  static const Variant empty;
  const auto found = row.find(key);
  return found == row.end() ? empty : found->second;
}

// Every block begins with the count of the values that share it.
struct Variant::Block {
  // Starts at 1 for the value that creates the block, which therefore does not call share().
  std::atomic<uint32_t> sharers{1};
};

// A text's bytes follow its block.
struct Variant::TextBlock : Block {
  uint32_t size = 0;
  // this + 1 is the first byte behind the header. The bytes carry no terminator; size alone marks
  // their end.
  const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
  char* chars() { return reinterpret_cast<char*>(this + 1); }
};

template <typename T>
struct Variant::ValueBlock : Block {
  explicit ValueBlock(T initial) : value(std::move(initial)) {}
  T value;
};

static_assert(sizeof(Variant) == 16);

Variant::Variant(std::string_view value) : type_(Type::String) {
  if (value.size() <= kBytes) {
    // An empty view may hold no address, which memcpy may not be given.
    if (!value.empty()) std::memcpy(bytes_.data(), value.data(), value.size());
    textSize_ = static_cast<uint8_t>(value.size());
    return;
  }
  // Header and bytes share one raw allocation, so release() must destroy and free them in two
  // matching steps.
  void* memory = ::operator new(sizeof(TextBlock) + value.size());
  auto* block = new (memory) TextBlock;
  block->size = static_cast<uint32_t>(value.size());
  std::memcpy(block->chars(), value.data(), value.size());
  put(block);
  // Sizes in place end at 14, so 0xFF cannot be mistaken for one.
  textSize_ = kBlockText;
}

Variant::Variant(VariantList value) : type_(Type::List) { put(new ValueBlock<VariantList>(std::move(value))); }
Variant::Variant(FieldMap value) : type_(Type::Map) { put(new ValueBlock<FieldMap>(std::move(value))); }

Variant& Variant::operator=(const Variant& other) {
  // The temporary copy takes its share before the old block is let go, so a value can be assigned
  // from an element of its own list.
  if (this != &other) *this = Variant(other);
  return *this;
}

// The value given up is taken before this one's is let go: it may be a part of this one.
Variant& Variant::moveAssignOverBlock(Variant&& other) noexcept {
  // After the swaps taken holds the old block and releases it on return. A move onto itself gets
  // its value back the same way.
  Variant taken(std::move(other));
  std::swap(bytes_, taken.bytes_);
  std::swap(textSize_, taken.textSize_);
  std::swap(type_, taken.type_);
  return *this;
}

// Relaxed order is enough: the value being copied already holds a share, so the block cannot
// vanish meanwhile.
void Variant::share() const { get<Block*>()->sharers.fetch_add(1, std::memory_order_relaxed); }

void Variant::release() {
  Block* block = get<Block*>();
  // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
  // acquire and release order makes the other holders' work on the block visible before it is
  // deleted.
  if (block->sharers.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  switch (type_) {
    case Type::List: delete static_cast<ValueBlock<VariantList>*>(block); break;
    case Type::Map: delete static_cast<ValueBlock<FieldMap>*>(block); break;
    // Only a long text gets here, since holdsBlock() admits nothing else besides lists and maps.
    default: {
      auto* text = static_cast<TextBlock*>(block);
      text->~TextBlock();
      ::operator delete(text);
    }
  }
}

// The view points into this value or its block and ends with either, so it must be used before the
// value is changed or moved.
std::string_view Variant::text() const {
  if (textSize_ != kBlockText) return {bytes_.data(), textSize_};
  const auto* block = static_cast<const TextBlock*>(get<Block*>());
  return {block->chars(), block->size};
}

int Variant::asInt() const {
  switch (type_) {
    case Type::Int: return get<int>();
    case Type::Float: return clampToInt(get<float>());
    case Type::Double: return clampToInt(get<double>());
    case Type::Bool: return get<bool>() ? 1 : 0;
    // The copy supplies the terminator that strtoll needs.
    case Type::String: return leadingInt(std::string(text()));
    default: return 0;
  }
}

double Variant::asDouble() const {
  switch (type_) {
    case Type::Int: return get<int>();
    case Type::Float: return get<float>();
    case Type::Double: return get<double>();
    case Type::Bool: return get<bool>() ? 1.0 : 0.0;
    case Type::String: return std::strtod(std::string(text()).c_str(), nullptr);
    default: return 0.0;
  }
}

float Variant::asFloat() const { return static_cast<float>(asDouble()); }

bool Variant::asBool() const {
  switch (type_) {
    case Type::Bool: return get<bool>();
    // A text other than "true" counts by its leading integer: "2x" is true, "0.5" is false,
    // although the float 0.5 is true.
    case Type::String: return text() == "true" || asInt() != 0;
    case Type::Float:
    case Type::Double: return asDouble() != 0.0;
    default: return asInt() != 0;
  }
}

std::string Variant::asString() const {
  switch (type_) {
    case Type::Int: return std::to_string(get<int>());
    case Type::Float: return fixedText("%.7f", get<float>());
    case Type::Double: return fixedText("%.16f", get<double>());
    case Type::Bool: return get<bool>() ? "true" : "false";
    case Type::String: return std::string(text());
    default: return {};
  }
}

const VariantList& Variant::asList() const {
  if (type_ != Type::List) return emptyList();
  return static_cast<const ValueBlock<VariantList>*>(get<Block*>())->value;
}

const FieldMap& Variant::asMap() const {
  if (type_ != Type::Map) return emptyMap();
  return static_cast<const ValueBlock<FieldMap>*>(get<Block*>())->value;
}

// A block another value shares is copied before it is written.
template <typename T>
T& Variant::writable(Type type) {
  // Whatever was held under another type is dropped here.
  if (type_ != type) *this = Variant(T());
  auto* block = static_cast<ValueBlock<T>*>(get<Block*>());
  // Assigning the copy gives up this value's share of the old block, so the pointer must be
  // fetched again. Fetch a new reference after copying the Variant too: a kept one would write
  // into the block both now share.
  if (block->sharers.load(std::memory_order_acquire) > 1) {
    *this = Variant(T(block->value));
    block = static_cast<ValueBlock<T>*>(get<Block*>());
  }
  return block->value;
}

VariantList& Variant::list() { return writable<VariantList>(Type::List); }
FieldMap& Variant::map() { return writable<FieldMap>(Type::Map); }

bool Variant::operator==(const Variant& other) const {
  // No conversion takes place: the int 1 and the float 1.0 differ.
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::None: return true;
    case Type::Int: return get<int>() == other.get<int>();
    case Type::Float: return get<float>() == other.get<float>();
    case Type::Double: return get<double>() == other.get<double>();
    case Type::Bool: return get<bool>() == other.get<bool>();
    case Type::String: return text() == other.text();
    case Type::List: return asList() == other.asList();
    case Type::Map: return asMap() == other.asMap();
  }
  return false;
}
