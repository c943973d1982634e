/*
 * Fills a reward page with a scrolling list, placing its rows or rank brackets from the top of the
 * content downwards. The content's y runs upwards, so the full height has to be known before
 * anything is placed: the point list gets it from its row count, and the two rank lists add up
 * their brackets in a first pass and place them in a second. frameOf supplies the bracket heights
 * to both passes, which have to add the same steps and gaps in the same order.
 */
#include "scenes/event/RewardPages.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/TextFormat.h"
#include "framework/BaseNode.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace rewardpages {
namespace {

constexpr float kRowPitch = 114;
constexpr engine::Size kWindow{530, 392};
constexpr float kSumWindowHeight = 372;
constexpr float kFrameGap = 10;
constexpr float kBarGap = 20;
constexpr float kBarStep = 43;
constexpr float kBarDrop = 16;

// The picture of a bracket, the height it takes up in the list without the gap after it, and the
// height inside the frame about which the rank caption is set.
struct BracketFrame {
  std::string picture;
  float step;
  float headingY;
};

// The frame is picked by row count: none or one, two, and three or more share a picture each.
// Passes that need only the height give an empty prefix and ignore the picture name.
BracketFrame frameOf(size_t rows, const char* prefix) {
  if (rows <= 1) return {std::string(prefix) + "1.png", 118, 69};
  if (rows == 2) return {std::string(prefix) + "2.png", 183, 135};
  return {std::string(prefix) + "3.png", 243, 195};
}

engine::Node* iconOf(const FieldMap& row, float size) {
  return DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(), size,
                                                  fieldOf(row, "IMG").asString());
}

engine::Vec2 listAt(const BaseNode& panel) { return {panel.visibleSize.width / 2 - 64, panel.visibleSize.height / 2 - 276}; }

// One bracket's frame with its caption and rows, its top edge top below the list's top.
void addBracket(engine::Node* content, float inner, float top, const eventrules::Bracket& bracket, const char* prefix,
                float x, float captionX) {
  const BracketFrame look = frameOf(bracket.rows.size(), prefix);
  // The frame hangs by its centre, half a step below its top edge: with inner 392, top 0 and one
  // row, that is 392 - 59 = 333.
  engine::Node* frame = ep::addPicture(content, look.picture, {x, inner - top - look.step / 2}, 1);
  ep::addLabel(frame, engine::formatText("%d位〜%d位", bracket.firstRank, bracket.lastRank), 20, ep::kInk, {300, 30},
               engine::TextHAlignment::LEFT, {captionX, look.headingY - 15});
  for (size_t j = 0; j < bracket.rows.size(); ++j) {
    engine::Node* icon = iconOf(bracket.rows[j], 60);
    // Inside a frame the rows go upwards from the bottom: icons at 42, 102 and 162, with the
    // titles placed 35 lower at 7, 67 and 127.
    icon->setPosition(61, 60 * static_cast<float>(j) + 42);
    frame->addChild(icon, 1);
    ep::addLabel(frame, fieldOf(bracket.rows[j], "TITLE").asString(), 20, ep::kRed, {300, 30}, engine::TextHAlignment::LEFT,
                 {100, 60 * static_cast<float>(j) + 7});
  }
}

void addOwnLine(BaseNode& panel, engine::Node* page, const char* picture, const std::string& text) {
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  engine::Node* line = ep::addPicture(page, picture, {cx + 201, cy + 147}, 0);
  ep::addLabel(line, text, 16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {133, 0});
}

}  // namespace

// With stamped set, the page shows the player's points above a window 392 high and marks the
// reached rows. Without it the window is 372 high and points is not used at all.
void addPointList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, int points, bool stamped) {
  if (stamped) addOwnLine(panel, page, "image/event/frame_nowpoint.png", Manager::getCommaFormat(points));
  const float window = stamped ? kWindow.height : kSumWindowHeight;
  // The content is never lower than the window, so a short list still starts at the top: 3 rows
  // need 342 and get 392 when stamped, while 4 rows get 456.
  const float height = std::max(window, kRowPitch * static_cast<float>(rows.size()));
  engine::ScrollView* view = ep::addListWindow(panel, page, {kWindow.width, window}, height, listAt(panel));
  // Stays -1 when no row is reached or the list is not stamped, and goes to showLastReached in
  // that form.
  int lastReached = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldMap& row = rows[i];
    engine::Node* cell = ep::addPicture(view->getInnerContainer(), "image/event/frame_reward_pt_1.png",
                                        {265, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2}, 1);
    engine::Node* icon = iconOf(row, 80);
    icon->setPosition(70, 54);
    cell->addChild(icon, 1);
    // Having exactly the row's points counts as reached. The last match in row order wins, so the
    // rows' order decides where the list opens.
    if (stamped && points >= fieldOf(row, "POINT").asInt()) {
      ep::addPicture(cell, "image/event/icon_get.png", {70, 54}, 2);
      lastReached = static_cast<int>(i);
    }
    ep::addRewardRowTexts(cell, row);
  }
  ep::showLastReached(view, lastReached, kRowPitch, height, window);
}

void addRankList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, const std::string& ownRank) {
  addOwnLine(panel, page, "image/event/frame_nowranking.png", ownRank);
  const std::vector<eventrules::Bracket> brackets = eventrules::bracketsOf(rows);
  float height = 0;
  for (const eventrules::Bracket& bracket : brackets) {
    // This sum has to match the way top advances in the loop below. A bracket of one row and one
    // of two make 128 + 193 = 321.
    height += frameOf(bracket.rows.size(), "").step + kFrameGap;
  }
  engine::ScrollView* view = ep::addListWindow(panel, page, kWindow, height, listAt(panel));
  // Positions are measured from at least the window's height; a total of 321 would otherwise put
  // the first frame 71 below the top of a 392 window.
  const float inner = std::max(kWindow.height, height);
  float top = 0;
  for (const eventrules::Bracket& bracket : brackets) {
    addBracket(view->getInnerContainer(), inner, top, bracket, "image/event/frame_reward_ranking_", 265, 100);
    top += frameOf(bracket.rows.size(), "").step + kFrameGap;
  }
}

void addTeamRankList(BaseNode& panel, engine::Node* page, const FieldMapList& rows, const std::string& teamRank,
                     const std::string& ownRank) {
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  // The two ranks stand about a blank marker, beside it rather than on it.
  const engine::Vec2 marker{cx + 91, cy + 129};
  ep::addPicture(page, "image/btn_dmy.png", marker, 0);
  // Half the label's width and height are taken off, so the ranks are centred 56 left and 133
  // right of the marker.
  ep::addLabel(page, teamRank, 16, ep::kInk, {200, 30}, engine::TextHAlignment::CENTER, {marker.x - 56 - 100, marker.y - 15});
  ep::addLabel(page, ownRank, 16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {marker.x + 133 - 150, marker.y - 15});
  const std::vector<eventrules::TeamBracket> teams = eventrules::teamBracketsOf(rows);
  float height = 0;
  for (size_t i = 0; i < teams.size(); ++i) {
    // The gap stands between teams and not before the first. Two teams with a single one-row
    // bracket each need 43 + 128 and then 20 + 43 + 128, together 362.
    height += (i == 0 ? 0 : kBarGap) + kBarStep;
    for (const eventrules::Bracket& bracket : teams[i].brackets) height += frameOf(bracket.rows.size(), "").step + kFrameGap;
  }
  engine::ScrollView* view = ep::addListWindow(panel, page, kWindow, height, listAt(panel));
  engine::Node* content = view->getInnerContainer();
  const float inner = std::max(kWindow.height, height);
  float top = 0;
  for (size_t i = 0; i < teams.size(); ++i) {
    if (i > 0) top += kBarGap;
    // The bar's centre sits 16 below the team's top edge, while the brackets start 43 below it, at
    // kBarStep.
    engine::Node* bar = ep::addPicture(content, "image/event/team_score/bar_team_tanking.png", {265, inner - kBarDrop - top}, 1);
    engine::Label* caption = ep::addLabel(bar, eventrules::teamCaptionOf(teams[i]), 18, "ffffff",
                                          {bar->getContentSize().width, 28}, engine::TextHAlignment::CENTER, {0, 0});
    // With its anchor in the lower left corner, the caption as wide as the bar starts at the bar's
    // own corner.
    caption->setAnchorPoint({0, 0});
    top += kBarStep;
    for (const eventrules::Bracket& bracket : teams[i].brackets) {
      addBracket(content, inner, top, bracket, "image/event/team_score/frame_team_reward_ranking_", 265, 160);
      top += frameOf(bracket.rows.size(), "").step + kFrameGap;
    }
  }
}

}  // namespace rewardpages
