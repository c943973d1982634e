// Property lists in their XML form (sprite sheets, particle systems): dictionaries, arrays,
// strings, numbers and booleans. A malformed file gives nullopt, never a partial value.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Type { String, Number, Boolean, Dictionary, Array };
  using Dictionary = std::map<std::string, PlistValue>;
  using Array = std::vector<PlistValue>;

  PlistValue() = default;
  static PlistValue string(std::string text);
  static PlistValue number(double value);
  static PlistValue boolean(bool value);
  static PlistValue dictionary(Dictionary entries);
  static PlistValue array(Array items);

  Type getType() const { return type_; }
  // Numbers and booleans read from strings too, as sheet tools write both.
  std::string asString() const;
  double asNumber() const;
  bool asBool() const;
  const Dictionary& asDictionary() const;
  const Array& asArray() const;
  // The entry's value, or an empty string value when missing.
  const PlistValue& operator[](const std::string& key) const;
  bool has(const std::string& key) const;

 private:
  Type type_ = Type::String;
  std::string text_;
  double number_ = 0;
  std::shared_ptr<const Dictionary> dictionary_;
  std::shared_ptr<const Array> array_;
};

std::optional<PlistValue> parsePlist(const std::string& xml);
// Resolved through the search paths.
std::optional<PlistValue> loadPlist(const std::string& name);

}  // namespace engine
