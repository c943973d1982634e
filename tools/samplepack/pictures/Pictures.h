// Pictures: every picture of the pack drawn in its art style (see the README), at the size,
// in the look and with the caption that source/pictures.txt gives it, and the bitmap fonts
// of the number labels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PictureTable.h"
#include "art/Subjects.h"

namespace art {
class Canvas;
struct Words;
}

class Pictures {
 public:
  // Reads the pictures table and the master tables (a folder of them) the pictures draw
  // from; false with the reason.
  bool load(const std::string& picturesTable, const std::string& tablesDir, std::string& error);
  // Draws the picture at a path relative to the resource root and writes it as PNG to file;
  // false with the reason (no table row, a caption that does not fit, a failed write).
  bool write(const std::string& file, const std::string& relative, std::string& error) const;
  // Draws the pictures at the relative paths one below the other into one sheet, written as
  // PNG to sheetFile, and the sprite-sheet property list beside it that names each frame by
  // framePrefix and the picture's file name ("game/" + "txt_perfect.png").
  bool writeSheet(const std::string& sheetFile, const std::vector<std::string>& relatives,
                  const std::string& framePrefix, std::string& error) const;
  // The words the picture at a relative path carries and where they lie on it; nullopt with
  // the reason when it cannot be drawn.
  std::optional<std::vector<art::Words>> wordsOf(const std::string& relative, std::string& error) const;
  // The row that holds for the picture at a relative path (its size, look and caption);
  // nullptr when none matches.
  const PictureRow* rowOf(const std::string& relative) const;
  // Writes a bitmap font (digits, capitals, a few signs and the words its labels write, in the
  // font's colours) as fntPath
  // with its page picture beside it.
  // spacing widens every advance, for a label that sets its letters closer; drop sets the
  // letters that much lower in their line.
  static bool writeBitmapFont(const std::string& fntPath, int cellHeight, std::string& error, int spacing = 0,
                              int drop = 0);

 private:
  // The picture at a relative path drawn at its row's size; nullptr with the reason.
  std::unique_ptr<art::Canvas> painted(const std::string& relative, std::string& error) const;

  std::optional<PictureTable> table_;
  art::Subjects subjects_;
};
