// PictureWords: the words each picture of the sample pack carries and where they lie on it,
// from the pack's own painter, drawn once per picture the first time a screen shows it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Pictures.h"
#include "art/Canvas.h"

class PictureWords {
 public:
  // The pack's pictures as its source folder gives them.
  static PictureWords& pack();

  // The words of the picture at a path relative to the resource root; none for a picture
  // the pack does not draw.
  const std::vector<art::Words>& of(const std::string& relative);

 private:
  PictureWords();

  Pictures pictures_;
  bool loaded_ = false;
  std::map<std::string, std::vector<art::Words>> drawn_;
};
