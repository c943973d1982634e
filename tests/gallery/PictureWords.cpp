#include "PictureWords.h"

PictureWords& PictureWords::pack() {
  static PictureWords words;
  return words;
}

PictureWords::PictureWords() {
  std::string error;
  const std::string source = VL_SAMPLEPACK_SOURCE;
  loaded_ = pictures_.load(source + "/pictures.txt", source + "/tables", error);
}

const std::vector<art::Words>& PictureWords::of(const std::string& relative) {
  auto [at, added] = drawn_.try_emplace(relative);
  if (added && loaded_) {
    std::string error;
    if (auto words = pictures_.wordsOf(relative, error)) at->second = std::move(*words);
  }
  return at->second;
}
