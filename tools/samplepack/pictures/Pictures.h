// Pictures: every picture of the pack drawn in its art style (see the README), at the size,
// in the look and with the caption that source/pictures.txt gives it, and the bitmap fonts
// of the number labels.
#pragma once

#include <optional>
#include <string>

#include "PictureTable.h"
#include "art/Subjects.h"

class Pictures {
 public:
  // Reads the pictures table and the master tables (a folder of them) the pictures draw
  // from; false with the reason.
  bool load(const std::string& picturesTable, const std::string& tablesDir, std::string& error);
  // Draws the picture at a path relative to the resource root and writes it as PNG to file;
  // false with the reason (no table row, a caption that does not fit, a failed write).
  bool write(const std::string& file, const std::string& relative, std::string& error) const;
  // Writes a bitmap font (digits, capitals, a few signs and the words its labels write, in the
  // font's colours) as fntPath
  // with its page picture beside it.
  // spacing widens every advance, for a label that sets its letters closer.
  static bool writeBitmapFont(const std::string& fntPath, int cellHeight, std::string& error, int spacing = 0);

 private:
  std::optional<PictureTable> table_;
  art::Subjects subjects_;
};
