// FieldName: the name of a field. Each name is held once for the life of the process and a
// field keeps a pointer to it: the rows of a table repeat the same few names, and a copy of
// the name in every field cost 32 bytes. Names are the columns and keys of the game's own
// tables and messages, a bounded set.
#pragma once

#include <compare>
#include <concepts>
#include <string>
#include <string_view>

class FieldName {
 public:
  FieldName();
  FieldName(std::string_view name);
  FieldName(const std::string& name) : FieldName(std::string_view(name)) {}
  FieldName(const char* name) : FieldName(std::string_view(name)) {}

  const std::string& str() const { return *name_; }
  operator const std::string&() const { return *name_; }
  operator std::string_view() const { return *name_; }
  const char* c_str() const { return name_->c_str(); }
  const char* data() const { return name_->data(); }
  size_t size() const { return name_->size(); }
  bool empty() const { return name_->empty(); }

  // Between two names, exact matches only, so that a name against a text takes the text's
  // overloads instead of turning the text into a held name. One copy of each name is held, so
  // two names are equal when they are the same one.
  template <std::same_as<FieldName> Name>
  friend bool operator==(const Name& name, const Name& other) {
    return name.name_ == other.name_;
  }
  template <std::same_as<FieldName> Name>
  friend std::strong_ordering operator<=>(const Name& name, const Name& other) {
    return name.str() <=> other.str();
  }
  friend bool operator==(const FieldName& name, std::string_view other) { return name.str() == other; }
  friend std::strong_ordering operator<=>(const FieldName& name, std::string_view other) {
    return std::string_view(name.str()) <=> other;
  }
  friend std::string operator+(const FieldName& name, std::string_view tail) {
    return std::string(name.str()).append(tail);
  }
  friend std::string operator+(std::string_view head, const FieldName& name) {
    return std::string(head).append(name.str());
  }

 private:
  const std::string* name_;
};
