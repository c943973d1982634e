// StoryText: how a story line's text is measured and shown, and which balloon carries it.
// "$$" in a script is a line break and "$name$" the player's name; the balloon's size comes
// from the number of letters, its side from the cast.
#pragma once

#include <string>

#include "engine/TextLayout.h"

namespace storytext {

struct BalloonStyle {
  const char* word;       // "big", "midium" or "small", part of the picture name
  const char* keySuffix;  // "_B", "_M" or "_S", suffix of the settings columns
  int fontSize;
  int lettersPerLine;
  engine::TextHAlignment alignment;
};

struct BalloonPlace {
  float x;           // centre, design units
  const char* side;  // "left" or "right"
};

inline constexpr float kBalloonDrop = 174;
// Seconds between two letters appearing: fast typing, or the standard speed.
inline constexpr float kFastLetterSeconds = 0.01f;
inline constexpr float kLetterSeconds = 0.05f;
inline constexpr float kLetterFadeSeconds = 0.0001f;
inline constexpr int kFastMessageSpeed = 1;

// Letters of the detail with every "$$" removed; "$name$" counts as six.
int letterCount(const std::string& detail);
// "$$" becomes a line break, then "$name$" the user's name.
std::string shownText(const std::string& detail, const std::string& userName);
BalloonStyle balloonStyle(int letters);
// The balloon of a line from the occupied slots and the speaking slot.
BalloonPlace balloonPlace(int occupiedSlots, int talkId, float visibleWidth);
float letterSeconds(int messageSpeed);

}  // namespace storytext
