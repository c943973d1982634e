// PictureTable: what every picture of the pack is, read from source/pictures.txt: its size
// (where the screens put it), its look and its caption. The first row whose pattern matches
// a picture's path holds for it; a pattern is a shell glob whose "*" also crosses folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PictureRow {
  std::string pattern;
  int width = 0;
  int height = 0;
  // The look ("button") and its variant ("go"); the variant may be empty.
  std::string look;
  std::string variant;
  // What the picture says, with "\n" already turned into line breaks.
  std::string caption;
  int line = 0;
};

class PictureTable {
 public:
  // nullopt with a message naming the line when the file cannot be read or a row is malformed.
  static std::optional<PictureTable> read(const std::string& path, std::string& error);
  static std::optional<PictureTable> parse(const std::string& text, std::string& error);

  // The row that holds for a path relative to the pack's resource root; nullptr when none.
  const PictureRow* find(const std::string& relative) const;
  const std::vector<PictureRow>& rows() const { return rows_; }

 private:
  std::vector<PictureRow> rows_;
};
