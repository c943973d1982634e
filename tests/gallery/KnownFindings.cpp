#include "KnownFindings.h"

namespace {

struct KnownFinding {
  int number;
  // A part of the finding's line.
  const char* says;
  const char* why;
};

constexpr KnownFinding kKnown[] = {
    {464, "\"50\" in image/shop/cell_premium_2.png", "the first-purchase offer strikes its old price through with a bar"},
    {608, "\"50\" in image/shop/cell_premium_2.png", "the first-purchase offer strikes its old price through with a bar"},
    {464, "\"※1日1回限定\" in image/shop/cell_premium_2.png", "the layout sets the daily limit under the buy button's lower rim"},
    {608, "\"※1日1回限定\" in image/shop/cell_premium_2.png", "the layout sets the daily limit under the buy button's lower rim"},
    {941, "on image/home/mission/1/frame_mission_1_9_1.png",
     "the panel cleared on this visit fades its cleared picture in over its open one"},
};

}  // namespace

bool isKnownFinding(int number, const std::string& finding) {
  for (const KnownFinding& known : kKnown) {
    if (known.number == number && finding.find(known.says) != std::string::npos) return true;
  }
  return false;
}
