// Feeds arbitrary command lines to the option parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "HostOptions.h"

// Zero bytes separate the words: the bytes a, 0, b give the arguments "vivlune", "a" and "b".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"vivlune"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  std::vector<const char*> argv;
  // argv points into the strings of words, so words must not change from here on.
  for (const auto& w : words) argv.push_back(w.c_str());
  std::string error;
  parseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
  return 0;
}
