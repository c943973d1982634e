// ShownTexts: every text a player may read on the screen as it stands: the labels, and the
// words that the pack's pictures carry, each with where its lines lie on the screen, how
// large it is drawn and which of the screen's layers it is on (a layer ends where a
// popup's backdrop dims the screen).
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"

struct ShownText {
  // As a player reads it, lines parted by newlines.
  std::string text;
  // Where its letters lie in design space: a box for each run of them on a line, between
  // spaces (and a label's hidden letters).
  std::vector<engine::Rect> lines;
  engine::Rect box;
  // The letters' size in design pixels.
  double size = 0;
  // The label it is, or the picture whose words these are.
  engine::Label* label = nullptr;
  engine::Sprite* picture = nullptr;
  // Dimming layers drawn before it.
  int layer = 0;
  // A picture's words that its painter had to break inside a word.
  bool cutsWords = false;

  engine::Node* node() const;
  // How a finding names it: "\"text\"" and, for words on a picture, the picture.
  std::string name() const;
};

// The parts of its lines a player may see: on the screen, inside the windows of the lists
// around it.
std::vector<engine::Rect> seenLines(const ShownText& text);

// A space, tab or line break: no letter to see.
bool isBlankLetter(char32_t c);

// In drawing order; only those shown (every parent visible, not faded out), not empty.
std::vector<ShownText> shownTexts(engine::Node* scene);
// Those on the top layer: what a player reads, not what lies dimmed behind a popup (nor the
// zeros that pad a count, "0060", which recede on purpose).
std::vector<ShownText> topTexts(engine::Node* scene);
