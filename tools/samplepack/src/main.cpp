// vivlune-samplepack --out DIR [--source DIR]: writes the sample resource pack.
#include <cstring>
#include <iostream>
#include <string>

#include "SamplePack.h"

int main(int argc, char** argv) {
  std::string out;
  std::string source = VL_SAMPLEPACK_SOURCE;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) {
      out = argv[i + 1];
    } else if (std::strcmp(argv[i], "--source") == 0) {
      source = argv[i + 1];
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty() || argc % 2 == 0) {
    std::cerr << "usage: vivlune-samplepack --out DIR [--source DIR]\n";
    return 2;
  }
  return SamplePack(source, out).write() ? 0 : 1;
}
