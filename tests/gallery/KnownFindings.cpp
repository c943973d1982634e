/*
 * Answers whether one finding on one numbered state is let pass. The table pairs a state's number
 * with a part of the finding's line, and the lookup walks it until an entry agrees on both.
 * Position and reason stand beside each entry for the reader alone: the lookup never reads them.
 * The table is built at compile time from string literals, so it owns nothing and needs no set-up
 * before the first call.
 */
#include "KnownFindings.h"

namespace {

// A finding a layout makes on purpose: where the layout places what it is about, and why.
struct KnownFinding {
  constexpr KnownFinding(int number, const char* says, const char* position, const char* why)
      : number(number), says(says), position(position), why(why) {}

  int number;
  // A part of the finding's line.
  const char* says;
  const char* position;
  const char* why;
};

// The quotes are part of the text searched for, so a longer path that merely ends in this one does
// not match.
constexpr const char* kTutorialBalloon = "\"image/tutorial/frame_txt_tutorial.png\"";
constexpr const char* kOverTheLove =
    "the tutorial's text frame at (w/2, h/2 - 225.5) with its words from (36, 0) on it, over the closeness frame at (w/2, h/2 - 35) "
    "whose rows and guest reach its lower edge";
constexpr const char* kTutorialBalloonWhy = "the tutorial speaks over the lower edge of the result it explains";

constexpr KnownFinding kKnown[] = {
    {63, kTutorialBalloon, kOverTheLove, kTutorialBalloonWhy},
    {64, kTutorialBalloon, kOverTheLove, kTutorialBalloonWhy},
    {913, "\"+10\"", "the gain \"+%d\" centred on the talking girl's comment point, drifting 30 up",
     "the talk's experience rises from the girl while its star flies to the header's EXP bar"},
    {464, "\"50\" in image/shop/cell_premium_2.png", "the regular price at (price x + 110, h/2 + 8) on the offer's cell, under image/shop/bar_discount.png at (price x + 140, h/2 + 20)",
     "the first-purchase offer strikes its old price through with a bar"},
    {608, "\"50\" in image/shop/cell_premium_2.png", "the regular price at (price x + 110, h/2 + 8) on the offer's cell, under image/shop/bar_discount.png at (price x + 140, h/2 + 20)",
     "the first-purchase offer strikes its old price through with a bar"},
    {464, "\"※1日1回限定\" in image/shop/cell_premium_2.png", "the daily limit at (600, 8) on the offer's cell, under the buy button at (w - 90, h/2 - 22)",
     "the layout sets the daily limit under the buy button's lower rim"},
    {608, "\"※1日1回限定\" in image/shop/cell_premium_2.png", "the daily limit at (600, 8) on the offer's cell, under the buy button at (w - 90, h/2 - 22)",
     "the layout sets the daily limit under the buy button's lower rim"},
    {941, "on image/home/mission/1/frame_mission_1_9_1.png", "the cleared picture at its panel's own place on the board",
     "the panel cleared on this visit fades its cleared picture in over its open one"},
};

}  // namespace

bool isKnownFinding(int number, const std::string& finding) {
  for (const KnownFinding& known : kKnown) {
    // The number must be equal, but the text may stand anywhere in the line. A finding made on
    // both 464 and 608 therefore needs an entry for each, and a shorter text lets more findings
    // pass.
    if (known.number == number && finding.find(known.says) != std::string::npos) return true;
  }
  return false;
}
