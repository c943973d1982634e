/*
 * Parses property list XML into a tree of PlistValue and reads values back leniently. The parser
 * descends recursively over one string: openTag and closeTag move pos_ along, elementNamed picks
 * the reader for a tag, and dictionary and array return to it through element. A failure is passed
 * up as an empty optional, so the caller gets a whole tree or nothing. The accessors instead
 * answer a value of the wrong type with an empty, zero or false result.
 */
#include "engine/Plist.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"

namespace engine {
namespace {

// Static because operator[] hands it out by reference, and a local would be gone by then.
const PlistValue& emptyValue() {
  static const PlistValue value;
  return value;
}

std::string unescape(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One pass from left to right that never rereads its own output: &amp;lt; becomes &lt; and stays
  // so. An ampersand that starts none of the listed entities is copied as it stands.
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& [entity, c] : kEntities) {
        if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
          out += c;
          // One less than the entity's length, since the loop itself adds the last step.
          i += std::char_traits<char>::length(entity) - 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i];
  }
  return out;
}

// Holds the text by reference, so the string must outlive the parser. pos_ may reach the end of
// the text but never pass it: compare finds no match at the end, but throws for a start beyond it.
class Parser {
 public:
  explicit Parser(const std::string& xml) : xml_(xml) {}

  std::optional<PlistValue> document() {
    skipProlog();
    std::string tag;
    if (!openTag(&tag)) return std::nullopt;
    if (tag == "plist") {
      auto value = element();
      if (!value || !closeTag("plist")) return std::nullopt;
      return value;
    }
    // Without a plist wrapper, the root element is read as the value itself.
    return elementNamed(tag);
  }

 private:
  void skipSpace() {
    while (pos_ < xml_.size() && std::isspace(static_cast<unsigned char>(xml_[pos_]))) ++pos_;
  }

  // <?xml ...?>, <!DOCTYPE ...> and comments.
  void skipProlog() {
    // The comment opening is tried before the shorter one it begins with; otherwise a comment
    // would end at the first > inside it.
    for (;;) {
      skipSpace();
      if (xml_.compare(pos_, 2, "<?") == 0) {
        pos_ = skipPast("?>");
      } else if (xml_.compare(pos_, 4, "<!--") == 0) {
        pos_ = skipPast("-->");
      } else if (xml_.compare(pos_, 2, "<!") == 0) {
        pos_ = skipPast(">");
      } else {
        return;
      }
    }
  }

  size_t skipPast(const char* end) const {
    const size_t found = xml_.find(end, pos_);
    // An unterminated construct swallows the rest of the text, and the next attempt to read a tag
    // then fails.
    return found == std::string::npos ? xml_.size() : found + std::char_traits<char>::length(end);
  }

  // Reads "<name attrs>" or "<name/>"; selfClosing_ tells which.
  bool openTag(std::string* name) {
    skipProlog();
    if (pos_ >= xml_.size() || xml_[pos_] != '<' || xml_.compare(pos_, 2, "</") == 0) return false;
    const size_t end = xml_.find('>', pos_);
    if (end == std::string::npos) return false;
    std::string inside = xml_.substr(pos_ + 1, end - pos_ - 1);
    // Describes only the tag read last, so the readers test it before they open another.
    selfClosing_ = !inside.empty() && inside.back() == '/';
    if (selfClosing_) inside.pop_back();
    *name = inside.substr(0, inside.find_first_of(" \t\r\n"));
    pos_ = end + 1;
    return !name->empty();
  }

  bool closeTag(const std::string& name) {
    skipProlog();
    const std::string expected = "</" + name;
    if (xml_.compare(pos_, expected.size(), expected) != 0) return false;
    const size_t end = xml_.find('>', pos_);
    if (end == std::string::npos) return false;
    pos_ = end + 1;
    return true;
  }

  std::optional<std::string> text(const std::string& name) {
    if (selfClosing_) return std::string();
    // The end is found before entities are decoded, so an escaped < in the content cannot pass for
    // a closing tag. Spaces in the content are kept.
    const size_t end = xml_.find("</" + name, pos_);
    if (end == std::string::npos) return std::nullopt;
    std::string content = unescape(xml_.substr(pos_, end - pos_));
    pos_ = end;
    if (!closeTag(name)) return std::nullopt;
    return content;
  }

  std::optional<PlistValue> element() {
    std::string tag;
    if (!openTag(&tag)) return std::nullopt;
    return elementNamed(tag);
  }

  std::optional<PlistValue> elementNamed(const std::string& tag) {
    // Bounds the recursion: 64 nested values are read, and a 65th ends the parse. depth_ then
    // stays raised, which does no harm as the whole parse stops.
    if (++depth_ > kMaxDepth) return std::nullopt;
    // Stays empty for an unknown tag, which fails the whole document.
    std::optional<PlistValue> value;
    if (tag == "dict") {
      value = dictionary();
    } else if (tag == "array") {
      value = array();
    } else if (tag == "true" || tag == "false") {
      value = PlistValue::boolean(tag == "true");
      if (!selfClosing_ && !closeTag(tag)) value.reset();
    } else if (tag == "real" || tag == "integer") {
      // Content that does not start with a number reads as 0 and is no failure. Integers become
      // doubles too, so they are exact up to 2 to the power of 53.
      if (auto content = text(tag)) value = PlistValue::number(std::strtod(content->c_str(), nullptr));
    } else if (tag == "string" || tag == "data" || tag == "date") {
      if (auto content = text(tag)) value = PlistValue::string(*content);
    }
    --depth_;
    return value;
  }

  std::optional<PlistValue> dictionary() {
    PlistValue::Dictionary entries;
    if (selfClosing_) return PlistValue::dictionary(std::move(entries));
    for (;;) {
      skipProlog();
      if (xml_.compare(pos_, 2, "</") == 0) break;
      std::string tag;
      // At the end of the text openTag fails, so a dictionary that is cut off leaves the loop
      // here.
      if (!openTag(&tag) || tag != "key") return std::nullopt;
      const auto key = text("key");
      if (!key) return std::nullopt;
      auto value = element();
      if (!value) return std::nullopt;
      // When a key is repeated, the last value wins.
      entries[*key] = std::move(*value);
    }
    if (!closeTag("dict")) return std::nullopt;
    return PlistValue::dictionary(std::move(entries));
  }

  std::optional<PlistValue> array() {
    PlistValue::Array items;
    if (selfClosing_) return PlistValue::array(std::move(items));
    for (;;) {
      skipProlog();
      if (xml_.compare(pos_, 2, "</") == 0) break;
      auto value = element();
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
    }
    if (!closeTag("array")) return std::nullopt;
    return PlistValue::array(std::move(items));
  }

  static constexpr int kMaxDepth = 64;
  const std::string& xml_;
  size_t pos_ = 0;
  bool selfClosing_ = false;
  int depth_ = 0;
};

}  // namespace

PlistValue PlistValue::string(std::string text) {
  PlistValue v;
  v.type_ = Type::String;
  v.text_ = std::move(text);
  return v;
}

PlistValue PlistValue::number(double value) {
  PlistValue v;
  v.type_ = Type::Number;
  v.number_ = value;
  return v;
}

PlistValue PlistValue::boolean(bool value) {
  PlistValue v;
  v.type_ = Type::Boolean;
  v.number_ = value ? 1 : 0;
  return v;
}

PlistValue PlistValue::dictionary(Dictionary entries) {
  PlistValue v;
  v.type_ = Type::Dictionary;
  // The entries cannot be changed through this pointer, so several values can share one tree.
  v.dictionary_ = std::make_shared<const Dictionary>(std::move(entries));
  return v;
}

PlistValue PlistValue::array(Array items) {
  PlistValue v;
  v.type_ = Type::Array;
  v.array_ = std::make_shared<const Array>(std::move(items));
  return v;
}

std::string PlistValue::asString() const {
  if (type_ == Type::String) return text_;
  if (type_ == Type::Boolean) return number_ != 0 ? "true" : "false";
  // Numbers come out with six decimals: 3 gives 3.000000.
  if (type_ == Type::Number) return std::to_string(number_);
  return std::string();
}

// Infinities and NaN read as 0: no caller has a use for them and they poison arithmetic.
double PlistValue::asNumber() const {
  double value = 0;
  // strtod also accepts words such as inf and nan, hence the test at the end.
  if (type_ == Type::String) value = std::strtod(text_.c_str(), nullptr);
  if (type_ == Type::Number || type_ == Type::Boolean) value = number_;
  return std::isfinite(value) ? value : 0;
}

bool PlistValue::asBool() const {
  // As text only these two spellings are true: "2" is false, whereas the number 2 is true.
  if (type_ == Type::String) return text_ == "true" || text_ == "1";
  return asNumber() != 0;
}

const PlistValue::Dictionary& PlistValue::asDictionary() const {
  static const Dictionary empty;
  return dictionary_ ? *dictionary_ : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
  static const Array empty;
  return array_ ? *array_ : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
  // A missing key, or a value that is no dictionary, gives the shared empty value, so lookups can
  // be chained without checks. A reference to a found entry is good only while its dictionary
  // lives. Use has to tell a missing key from an empty value.
  const Dictionary& d = asDictionary();
  const auto found = d.find(key);
  return found == d.end() ? emptyValue() : found->second;
}

bool PlistValue::has(const std::string& key) const { return asDictionary().count(key) > 0; }

std::optional<PlistValue> parsePlist(const std::string& xml) { return Parser(xml).document(); }

std::optional<PlistValue> loadPlist(const std::string& name) {
  const auto text = FileUtils::getInstance().getStringFromFile(name);
  // An unreadable file and a malformed one look the same to the caller.
  return text ? parsePlist(*text) : std::nullopt;
}

}  // namespace engine
