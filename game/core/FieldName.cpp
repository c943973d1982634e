#include "core/FieldName.h"

#include <mutex>
#include <unordered_set>

namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// Names are never freed: a field may outlive every row that used its name before.
const std::string* held(std::string_view name) {
  static std::mutex mutex;
  static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
  std::lock_guard lock(mutex);
  auto found = names.find(name);
  if (found == names.end()) found = names.emplace(name).first;
  return &*found;
}

}  // namespace

FieldName::FieldName() {
  static const std::string* const kEmpty = held({});
  name_ = kEmpty;
}

FieldName::FieldName(std::string_view name) : name_(held(name)) {}
