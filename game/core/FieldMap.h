// FieldMap: the fields of one row by name, kept in one block sorted by name. Rows are built
// once and read many times, and a row of thirty fields as a tree costs thirty allocations
// where the block costs one. It reads as an ordered map; unlike a tree, adding or removing a
// field moves the others, so a reference into a row lasts only until the row changes. A field
// is its name's pointer and its value, 24 bytes.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/FieldName.h"
#include "core/Variant.h"

class FieldMap {
 public:
  using key_type = FieldName;
  using mapped_type = Variant;
  using value_type = std::pair<FieldName, Variant>;
  using size_type = size_t;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  FieldMap() = default;
  // Where a key repeats, its first value holds, as in an ordered map.
  FieldMap(std::initializer_list<value_type> fields);

  iterator begin() { return fields_.begin(); }
  iterator end() { return fields_.end(); }
  const_iterator begin() const { return fields_.begin(); }
  const_iterator end() const { return fields_.end(); }
  const_iterator cbegin() const { return fields_.cbegin(); }
  const_iterator cend() const { return fields_.cend(); }

  bool empty() const { return fields_.empty(); }
  size_t size() const { return fields_.size(); }
  void clear() { fields_.clear(); }
  void reserve(size_t count) { fields_.reserve(count); }

  iterator lower_bound(std::string_view key);
  const_iterator lower_bound(std::string_view key) const;
  iterator find(std::string_view key);
  const_iterator find(std::string_view key) const;
  size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
  bool contains(std::string_view key) const { return find(key) != end(); }

  Variant& operator[](std::string_view key);
  Variant& at(std::string_view key);
  const Variant& at(std::string_view key) const;

  std::pair<iterator, bool> insert(value_type field);
  // The hint is where the field most likely goes; a row built in key order appends.
  iterator insert(const_iterator hint, value_type field);
  template <typename Value>
  std::pair<iterator, bool> insert_or_assign(FieldName key, Value&& value);
  template <typename Value>
  iterator insert_or_assign(const_iterator hint, FieldName key, Value&& value);
  template <typename... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    return insert(value_type(std::forward<Args>(args)...));
  }
  // Built in place where the hint is right: a row read in key order moves nothing.
  template <typename Key, typename... Args>
  iterator emplace_hint(const_iterator hint, Key&& key, Args&&... args) {
    if (!fitsBefore(hint, key)) return try_emplace(key, std::forward<Args>(args)...).first;
    return fields_.emplace(hint, std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                           std::forward_as_tuple(std::forward<Args>(args)...));
  }
  template <typename... Args>
  std::pair<iterator, bool> try_emplace(std::string_view key, Args&&... args);

  size_t erase(std::string_view key);
  iterator erase(const_iterator field) { return fields_.erase(field); }
  iterator erase(const_iterator first, const_iterator last) { return fields_.erase(first, last); }
  template <typename Predicate>
  friend size_t erase_if(FieldMap& map, Predicate predicate) {
    return std::erase_if(map.fields_, predicate);
  }

  friend bool operator==(const FieldMap& a, const FieldMap& b) { return a.fields_ == b.fields_; }

 private:
  // Whether the field belongs right before the hint.
  bool fitsBefore(const_iterator hint, std::string_view key) const;

  std::vector<value_type> fields_;
};

template <typename Value>
std::pair<FieldMap::iterator, bool> FieldMap::insert_or_assign(FieldName key, Value&& value) {
  const auto found = lower_bound(key);
  if (found != end() && found->first == key) {
    found->second = std::forward<Value>(value);
    return {found, false};
  }
  return {fields_.emplace(found, key, Variant(std::forward<Value>(value))), true};
}

template <typename Value>
FieldMap::iterator FieldMap::insert_or_assign(const_iterator hint, FieldName key, Value&& value) {
  if (!fitsBefore(hint, key)) return insert_or_assign(key, std::forward<Value>(value)).first;
  return fields_.emplace(hint, key, Variant(std::forward<Value>(value)));
}

template <typename... Args>
std::pair<FieldMap::iterator, bool> FieldMap::try_emplace(std::string_view key, Args&&... args) {
  const auto found = lower_bound(key);
  if (found != end() && found->first == key) return {found, false};
  return {fields_.emplace(found, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...)),
          true};
}
