/*
 * Keeps the fields of a row in a vector sorted by name and reaches them by binary search. Lookups
 * and inserts start from lower_bound, which yields either the field with the key or the place
 * where it must go to keep the order. Names stay unique because an insert checks that place first.
 */
#include "core/FieldMap.h"

namespace {

// Most steps of a search part on the first letter, which is cheaper to compare than to hand
// to memcmp.
bool keyBefore(const FieldMap::value_type& field, std::string_view key) {
  const std::string_view name = field.first;
  if (!name.empty() && !key.empty() && name[0] != key[0]) {
    // Compared as unsigned because string_view orders bytes that way. With a signed char, a name
    // starting with byte 0xC3 would come before "a" here but after it in the full comparison, and
    // the search would miss fields.
    return static_cast<unsigned char>(name[0]) < static_cast<unsigned char>(key[0]);
  }
  return name < key;
}

}  // namespace

FieldMap::FieldMap(std::initializer_list<value_type> fields) {
  fields_.reserve(fields.size());
  for (const value_type& field : fields) insert(field);
}

FieldMap::iterator FieldMap::lower_bound(std::string_view key) {
  return std::lower_bound(fields_.begin(), fields_.end(), key, keyBefore);
}

FieldMap::const_iterator FieldMap::lower_bound(std::string_view key) const {
  return std::lower_bound(fields_.begin(), fields_.end(), key, keyBefore);
}

FieldMap::iterator FieldMap::find(std::string_view key) {
  const auto found = lower_bound(key);
  return found != end() && found->first == key ? found : end();
}

FieldMap::const_iterator FieldMap::find(std::string_view key) const {
  const auto found = lower_bound(key);
  return found != end() && found->first == key ? found : end();
}

Variant& FieldMap::operator[](std::string_view key) { return try_emplace(key).first->second; }

Variant& FieldMap::at(std::string_view key) {
  const auto found = find(key);
  if (found == end()) throw std::out_of_range("no field " + std::string(key));
  return found->second;
}

const Variant& FieldMap::at(std::string_view key) const {
  const auto found = find(key);
  if (found == end()) throw std::out_of_range("no field " + std::string(key));
  return found->second;
}

std::pair<FieldMap::iterator, bool> FieldMap::insert(value_type field) {
  const auto found = lower_bound(field.first);
  if (found != end() && found->first == field.first) return {found, false};
  return {fields_.insert(found, std::move(field)), true};
}

FieldMap::iterator FieldMap::insert(const_iterator hint, value_type field) {
  // A wrong hint costs one search. A name already held next to the hint lands here too, and its
  // existing field is returned unchanged.
  if (!fitsBefore(hint, field.first)) return insert(std::move(field)).first;
  return fields_.insert(hint, std::move(field));
}

size_t FieldMap::erase(std::string_view key) {
  const auto found = find(key);
  if (found == end()) return 0;
  fields_.erase(found);
  return 1;
}

bool FieldMap::fitsBefore(const_iterator hint, std::string_view key) const {
  // begin() is tested first, as it has no field before it to compare.
  const bool afterPrevious = hint == begin() || std::string_view(std::prev(hint)->first) < key;
  return afterPrevious && (hint == end() || key < std::string_view(hint->first));
}
