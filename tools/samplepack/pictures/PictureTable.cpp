/*
 * Reads a text table with one picture to a row, and looks rows up by path. read loads the file and
 * hands its text to parse, which skips blank lines and "#" comments, splits each row into fields
 * and stops at the first malformed one. Rows stay in the order of the text, which find relies on.
 */
#include "PictureTable.h"

#include <fnmatch.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Both numbers must use up their whole side of the "x", so "640x96" passes but "640x96px" and
// "x96" do not. The outputs may have changed even when the result is false.
bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto w = std::from_chars(begin, begin + x, width);
  const auto h = std::from_chars(begin + x + 1, end, height);
  return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end && width > 0 && height > 0;
}

std::string unescape(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Just a backslash followed by "n" is replaced; other backslashes stay as they are.
    if (caption[i] == '\\' && i + 1 < caption.size() && caption[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += caption[i];
    }
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // The carriage return is cut as well, because read opens the file in binary mode and a row may
  // end in CRLF.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<PictureTable> PictureTable::read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::optional<PictureTable> PictureTable::parse(const std::string& text, std::string& error) {
  PictureTable table;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before anything is skipped, so messages name the line an editor shows.
    ++number;
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    std::istringstream fields(content);
    PictureRow row;
    std::string size;
    std::string look;
    fields >> row.pattern >> size >> look;
    if (look.empty() || !parseSize(size, row.width, row.height)) {
      error = "pictures table line " + std::to_string(number) + ": want PATTERN WIDTHxHEIGHT LOOK [CAPTION]";
      return std::nullopt;
    }
    // "button:go" splits into look "button" and variant "go"; without a colon the whole word is
    // the look.
    const size_t colon = look.find(':');
    row.look = look.substr(0, colon);
    row.variant = colon == std::string::npos ? std::string() : look.substr(colon + 1);
    std::string rest;
    // The caption is the rest of the line, so it may hold spaces, which the fields before it
    // cannot.
    std::getline(fields, rest);
    row.caption = unescape(trimmed(rest));
    row.line = number;
    table.rows_.push_back(std::move(row));
  }
  return table;
}

const PictureRow* PictureTable::find(const std::string& relative) const {
  // The first match wins, so a narrow pattern must stand above a broader one. The pointer is into
  // the table and lasts as long as it does.
  for (const PictureRow& row : rows_) {
    if (fnmatch(row.pattern.c_str(), relative.c_str(), 0) == 0) return &row;
  }
  return nullptr;
}
