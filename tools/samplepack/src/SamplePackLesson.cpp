// The lesson screens' numbered pictures: the menu's six buttons, the party page buttons and
// marks, the card buttons' stars, badges, evolution marks and selection numbers, the sort
// popup's switches and order buttons, each girl's limit-break item and her limit-break
// pictures.
#include "SamplePack.h"
#include "engine/TextFormat.h"

namespace {

constexpr int kMenuButtons = 6;
constexpr int kParties = 8;
constexpr int kRarities = 4;
constexpr int kBadges = 3;
constexpr int kSelectionNumbers = 60;
constexpr int kSortKeys = 10;
constexpr int kFilterSwitches = 10;
constexpr int kLimitBreakSteps = 10;
constexpr int kTypes = 3;
constexpr int kLimitBreakParts = 7;
constexpr int kGirls = 9;

}  // namespace

std::vector<std::string> SamplePack::lessonPictures() const {
  std::vector<std::string> names = {"image/bg/bg_x1.png", "image/bg/bg9.png"};
  const auto numbered = [&names](const char* pattern, int first, int last) {
    for (int n = first; n <= last; ++n) names.push_back(engine::formatText(pattern, n));
  };
  numbered("image/lesson/btn_%d.png", 1, kMenuButtons);
  numbered("image/lesson/btn_team%d_on.png", 1, kParties);
  numbered("image/another/icon_star%d.png", 1, kRarities);
  numbered("image/lesson/icon_evo%d.png", 1, kRarities);
  numbered("image/another/icon_batch_%d.png", 1, kBadges);
  numbered("image/lesson/frame_select_%d.png", 1, kSelectionNumbers);
  numbered("image/lesson/btn_sort_up%d.png", 2, kSortKeys + 1);
  numbered("image/lesson/btn_sort_down%d.png", 2, kSortKeys + 1);
  numbered("image/lesson/btn_sort2_on%d.png", 1, kFilterSwitches);
  numbered("image/lesson/btn_sort2_off%d.png", 1, kFilterSwitches);
  numbered("image/lesson/plus_%d.png", 1, kLimitBreakSteps);
  numbered("image/lesson/txt_team_%d.png", 1, kTypes);
  for (int girl = 1; girl <= kGirls; ++girl) {
    names.push_back(engine::formatText("image/lesson/icon_item_%d.png", girl));
    names.push_back(engine::formatText("image/lesson/icon_itemmini_%d.png", girl));
    for (int part = 1; part <= kLimitBreakParts; ++part) names.push_back(engine::formatText("image/lesson/img_limit%d_%d.png", girl, part));
  }
  return names;
}
