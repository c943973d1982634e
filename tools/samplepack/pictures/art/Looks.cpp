/*
 * Turns the look name in a picture's table row into a call of the painter for it. Checking a name
 * and painting both go through one table, so a name that isLook accepts is one that paint can
 * find.
 */
#include "art/Looks.h"

#include <map>

namespace art {

namespace {

using Painter = bool (*)(const Canvas&, const Picture&, std::string&);

const std::map<std::string, Painter>& painters() {
  // Built on the first call and kept for later lookups; "mark" and "badge" lead to the same
  // painter.
  static const std::map<std::string, Painter> table = {
      {"button", paintButton},    {"popup", paintPopup},      {"panel", paintPanel},      {"scorecard", paintScorecard},
      {"words", paintWords},      {"badge", paintBadge},      {"mark", paintBadge},      {"meter", paintMeter},
      {"blank", paintBlank},      {"background", paintBackground}, {"girls", paintGirls},
      {"girl", paintGirl},        {"card", paintCard},        {"cardframe", paintCardFrame}, {"cardshadow", paintCardShadow},
      {"modelpart", paintModelPart}, {"sparkle", paintSparkle}, {"note", paintNote},
      {"item", paintItem},        {"plate", paintPlate},      {"disc", paintDisc},        {"dormroom", paintRoom},
      {"furniture", paintFurniture}, {"dormgirl", paintDormGirl}, {"bubble", paintBubble},
      {"shooting", paintShooting},  {"movie", paintMovie},
  };
  return table;
}

}  // namespace

bool isLook(const std::string& look) { return painters().count(look) != 0; }

bool paint(const Canvas& canvas, const Picture& picture, std::string& error) {
  const auto painter = painters().find(picture.row.look);
  if (painter == painters().end()) {
    error = "unknown look \"" + picture.row.look + "\"";
    return false;
  }
  // The painter's own result and its reason in error pass through unchanged.
  return painter->second(canvas, picture, error);
}

}  // namespace art
