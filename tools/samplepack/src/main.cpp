// vivlune-samplepack: writes the sample resource pack. See --help for its options.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "SamplePack.h"

// Reads the command line and has SamplePack write the pack from the source directory into the
// output directory. Help is handled before the check for --out, so asking for it alone prints the
// usage and exits with 0; a bad command line exits with 2 and a failed write with 1.
int main(int argc, char** argv) {
  std::string out;
  std::string source = VL_SAMPLEPACK_SOURCE;
  const std::vector<cli::Option> table = {
      {"out", "DIR", "where the pack is written (required)", cli::store(out), ""},
      {"source", "DIR", "the pack's readable source (the tree's tools/samplepack/source by default)", cli::store(source), ""},
  };
  const cli::Parsed parsed = cli::parse(argc, argv, table);
  if (parsed.help) {
    std::fputs(cli::usage("vivlune-samplepack", table).c_str(), stdout);
    return 0;
  }
  if (!parsed.ok || out.empty()) {
    std::fprintf(stderr, "%s\n%s", parsed.ok ? "--out is required" : parsed.error.c_str(),
                 cli::usage("vivlune-samplepack", table).c_str());
    return 2;
  }
  return SamplePack(source, out).write() ? 0 : 1;
}
