/*
 * Turns a script line into what its balloon needs: the letter count picks the style, the cast
 * picks the place, and the marks give way to the text shown. The functions keep no state.
 */
#include "widgets/story/StoryText.h"

#include "core/Manager.h"
#include "engine/Utf8.h"

namespace storytext {

namespace {

constexpr const char* kLineBreakMark = "$$";
constexpr const char* kUserNameMark = "$name$";
constexpr int kBigFrom = 26;
constexpr int kMediumFrom = 9;
constexpr float kTwoSlotShift = 218;
constexpr float kSideSlotShift = 348;

}  // namespace

int letterCount(const std::string& detail) {
  // Counted in UTF-32 because a Japanese letter takes several bytes; "ab$$cd" gives 4.
  return static_cast<int>(engine::utf8ToUtf32(Manager::strReplace(detail, kLineBreakMark, "")).size());
}

std::string shownText(const std::string& detail, const std::string& userName) {
  // Breaks go in first, so a "$$" inside the user's name stays as typed.
  return Manager::strReplace(Manager::strReplace(detail, kLineBreakMark, "\n"), kUserNameMark, userName);
}

BalloonStyle balloonStyle(int letters) {
  using engine::TextHAlignment;
  // The higher limit is tested first: 26 letters are big, 25 and 9 midium, 8 small.
  if (letters >= kBigFrom) return {"big", "_B", 26, 15, TextHAlignment::LEFT};
  if (letters >= kMediumFrom) return {"midium", "_M", 26, 10, TextHAlignment::LEFT};
  return {"small", "_S", 30, 10, TextHAlignment::CENTER};
}

BalloonPlace balloonPlace(int occupiedSlots, int talkId, float visibleWidth) {
  const float centre = visibleWidth / 2;
  // At width 1136 the centre is 568: two slots give 350 and 786, otherwise 220 and 916. Slot 2 is
  // on the right of two but on the left otherwise.
  if (occupiedSlots == 2) {
    if (talkId == 1) return {centre - kTwoSlotShift, "left"};
    if (talkId == 2) return {centre + kTwoSlotShift, "right"};
  } else {
    if (talkId == 2) return {centre - kSideSlotShift, "left"};
    if (talkId == 3) return {centre + kSideSlotShift, "right"};
  }
  return {centre, "left"};
}

float letterSeconds(int messageSpeed) { return messageSpeed == kFastMessageSpeed ? kFastLetterSeconds : kLetterSeconds; }

}  // namespace storytext
