/*
 * Reads a text bitmap font line by line into metrics, glyphs and kerning, and answers lookups from
 * those maps. load finds and reads the file, then parse splits each line into a tag and key=value
 * fields and stores what the tag calls for. A font comes back only with a common line, a positive
 * line height and a page picture that loaded; otherwise the result is null.
 */
#include "engine/BitmapFont.h"

#include <cmath>
#include <sstream>

#include "engine/FileUtils.h"

namespace engine {
namespace {

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  // The tag before the first space is skipped; a line with no space yields an empty map.
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    const std::string key = line.substr(i, eq - i);
    size_t end;
    std::string value;
    if (eq + 1 < line.size() && line[eq + 1] == '"') {
      end = line.find('"', eq + 2);
      // An unclosed quote takes the rest of the line. The increment below then moves past the end,
      // which the loop condition catches.
      if (end == std::string::npos) end = line.size();
      value = line.substr(eq + 2, end - eq - 2);
      ++end;
    } else {
      end = line.find(' ', eq + 1);
      if (end == std::string::npos) end = line.size();
      value = line.substr(eq + 1, end - eq - 1);
    }
    // A key repeated on one line keeps its last value.
    out[key] = value;
    i = end;
  }
  return out;
}

// A missing key, text that isn't a number, and infinity or NaN all read as 0, so callers need no
// error path.
float number(const std::map<std::string, std::string>& f, const char* key) {
  const auto found = f.find(key);
  if (found == f.end()) return 0;
  const float value = std::strtof(found->second.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

// Character ids from the file, kept to valid code points (0 when out of range).
char32_t codePoint(const std::map<std::string, std::string>& f, const char* key) {
  const float value = number(f, key);
  // A float holds every integer up to 0x10FFFF exactly, so no valid id is rounded on its way
  // through number.
  return value >= 0 && value <= 0x10FFFF ? static_cast<char32_t>(value) : 0;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& name) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string path = files.fullPathForFilename(name);
  if (path.empty()) return nullptr;
  const auto text = files.getStringFromFile(path);
  return text ? parse(*text, path) : nullptr;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& fntPath) {
  auto font = std::make_shared<BitmapFont>();
  std::istringstream lines(text);
  std::string line;
  bool sawCommon = false;
  while (std::getline(lines, line)) {
    // getline leaves the carriage return of a CRLF file, which would otherwise end up in the last
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The whole first word is compared, so a "chars count=95" line isn't taken for a "char" line.
    const std::string tag = line.substr(0, line.find(' '));
    const auto f = fields(line);
    if (tag == "common") {
      font->lineHeight_ = number(f, "lineHeight");
      font->base_ = number(f, "base");
      sawCommon = true;
    } else if (tag == "page" && !font->page_) {
      const auto file = f.find("file");
      const auto page = file != f.end() ? FileUtils::besidePath(fntPath, file->second) : std::nullopt;
      // Only the first page that loads is kept; while page_ is still empty, a later page line is
      // tried too.
      if (page) font->page_ = RefPtr<Texture2D>(Texture2D::createWithImageFile(*page));
    } else if (tag == "char") {
      Glyph g;
      g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      g.xOffset = number(f, "xoffset");
      g.yOffset = number(f, "yoffset");
      g.xAdvance = number(f, "xadvance");
      // A repeated id replaces the earlier glyph. Ids out of range all land on entry 0.
      font->glyphs_[codePoint(f, "id")] = g;
    } else if (tag == "kerning") {
      font->kerning_[{codePoint(f, "first"), codePoint(f, "second")}] = number(f, "amount");
    }
  }
  if (!sawCommon || font->lineHeight_ <= 0 || !font->page_) return nullptr;
  return font;
}

float BitmapFont::getAdvance(char32_t c) const {
  const Glyph* g = findGlyph(c);
  return g ? g->xAdvance : 0;
}

// The pair is ordered: left then right is a different entry from right then left. Pairs not listed
// need no adjustment and give 0.
float BitmapFont::getKerning(char32_t left, char32_t right) const {
  const auto found = kerning_.find({left, right});
  return found == kerning_.end() ? 0 : found->second;
}

// The pointer leads into the font's own map, so it is valid only as long as the font lives.
const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t c) const {
  const auto found = glyphs_.find(c);
  return found == glyphs_.end() ? nullptr : &found->second;
}

}  // namespace engine
