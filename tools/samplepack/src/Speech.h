// Spoken voice lines for the story cue sheets, made at pack time by espeak-ng (run directly,
// never through a shell: the text is an argument, not a command line). Where espeak-ng is
// missing the caller falls back to tones.
#pragma once

#include <string>
#include <vector>

namespace speech {

struct Line {
  std::string text;
  // An espeak-ng voice such as "ja+f3".
  std::string voice;
  int pitch = 50;
  std::string wavPath;
};

// Whether espeak-ng runs on this machine.
bool available();
// Speaks every line into its WAV file (16-bit PCM), several at a time; false when one failed.
bool speakAll(const std::vector<Line>& lines);

}  // namespace speech
