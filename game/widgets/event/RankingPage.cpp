/*
 * Draws one page of a ranking and sends its paging taps to the scene. addEntries lays the rows out
 * in two columns inside a list window, and addPager adds the page number, the arrows and the jump
 * button. A tap goes through send under a name made of the ranking's prefix and an action; for
 * point and high score rankings eventrules can turn such a name into a new offset. The Names
 * object supplies the keys, unit, prefix and tags that tell rankings apart. Nothing here changes
 * the page by itself.
 */
#include "widgets/event/RankingPage.h"

#include <cmath>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "widgets/NodeCommonFriendButton.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace rankingpage {
namespace {

constexpr float kWindowWidth = 1040;
constexpr float kLinePitch = 118;
constexpr float kColumnStep = 500;
constexpr float kFirstColumnX = 265;
constexpr int kTopZ = 3;
constexpr float kSingleArrowSpan = 276;
constexpr float kDoubleArrowSpan = 166;
// The page number stands on the frame's lower rim: white, edged in ink, to read on both.
constexpr engine::Color4B kPageEdge{54, 54, 54, 255};

// Used only for the log line of a jump; a tag other than 10, 20 or 30 gets the text of the high
// score jump to the top.
const char* jumpLog(int tag) {
  switch (tag) {
    case 10:
      return "自分の順位";
    case 20:
      return "ランキング上位へ";
    case 30:
      return "ハイスコア自分の順位";
    default:
      return "ハイスコアランキング上位へ";
  }
}

void addEntry(BaseNode& panel, engine::Node* cell, const FieldMap& row, const Names& names) {
  engine::Label* rank = ep::addLabel(cell, Manager::getCommaFormat(fieldOf(row, "ranking").asInt()) + "位", 16, "ffffff",
                                     {200, 30}, engine::TextHAlignment::CENTER, {-17, 41});
  rank->setAdditionalKerning(-1);
  // White on the card icon: an outline keeps it readable.
  rank->enableOutline({54, 54, 54, 255}, 2);
  // addLabel puts labels at z 2, the same as the icon added below, so the rank is raised to stay
  // in front of it.
  rank->setLocalZOrder(3);
  ep::addLabel(cell, Manager::getCommaFormat(fieldOf(row, names.valueKey).asInt()) + names.unit, 20, ep::kInk, {200, 30},
               engine::TextHAlignment::LEFT, {250, 41})->setAdditionalKerning(-1);
  // The row is const and names the user "userid", so a copy carrying the id as "USER_ID" as well
  // is handed to the friend button.
  FieldMap friendRow = row;
  friendRow["USER_ID"] = fieldOf(row, "userid").asString();
  if (NodeCommonFriendButton* icon = NodeCommonFriendButton::createWithParentNode(panel.parentScene, &panel, friendRow, 90)) {
    icon->setPosition(70, 54);
    cell->addChild(icon, 2);
  }
  ep::addLabel(cell, "ランク", 15, ep::kNavy, {500, 30}, engine::TextHAlignment::LEFT, {130, -2});
  ep::addLabel(cell, std::to_string(fieldOf(row, "userrank").asInt()), 24, ep::kNavy, {500, 30}, engine::TextHAlignment::LEFT,
               {176, 5});
  ep::addLabel(cell, fieldOf(row, "username").asString(), 24, ep::kNavy, {200, 30}, engine::TextHAlignment::LEFT, {240, 5});
}

}  // namespace

std::vector<engine::Node*> addEntries(BaseNode& panel, engine::Node* page, const FieldMapList& rows, float windowHeight,
                                      const Names& names) {
  // Two entries share a line, so 5 rows need 3 lines, or 354. Dividing as float lets ceil count
  // the half-filled line. The minimum matters to the cells too: they are placed down from this
  // height, so a short list begins at the window's top.
  const float height = std::max(windowHeight, std::ceil(static_cast<float>(rows.size()) / 2) * kLinePitch);
  engine::ScrollView* view = ep::addListWindow(panel, page, {kWindowWidth, windowHeight}, height,
                                               {(panel.visibleSize.width - kWindowWidth) / 2, panel.visibleSize.height / 2 - 234});
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  std::vector<engine::Node*> cells;
  for (size_t k = 0; k < rows.size(); ++k) {
    const FieldMap& row = rows[k];
    // The ids are compared as text, read the same way from both rows.
    const bool isOwn = fieldOf(row, "userid").asString() == self;
    engine::Node* cell = ep::addPicture(view->getInnerContainer(),
                                        isOwn ? "image/event/frame_ranking_num_own.png" : "image/event/frame_ranking_num.png",
                                        {kFirstColumnX + kColumnStep * static_cast<float>(k % 2),
                                         height - kLinePitch * static_cast<float>(k / 2) - kLinePitch / 2},
                                        1);
    addEntry(panel, cell, row, names);
    cells.push_back(cell);
  }
  // One cell per row, in row order; the nodes belong to the scroll view, so the pointers are good
  // only while it exists.
  return cells;
}

// The buttons keep references to the panel and to names, so both must live as long as the page; a
// temporary Names would leave the handlers with a dangling reference.
void addPager(BaseNode& panel, engine::Node* page, const Names& names, int pageNumber, bool toTop) {
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  // The box is 50 high and the 25 is half of it, which centres the number on cy - 306.
  engine::Label* number = ep::addLabel(page, std::to_string(pageNumber), 22, "ffffff", {panel.visibleSize.width, 50},
                                       engine::TextHAlignment::CENTER, {0, cy - 306 - 25});
  number->enableOutline(kPageEdge, 2);
  number->setLocalZOrder(kTopZ);
  // The handler stores the full name by value because the joined string is a temporary. The action
  // texts must match those pagedOffset compares with, as an unknown one yields no offset.
  const auto arrow = [&](const char* image, float dx, const char* action) {
    ep::addButton(page, image, {cx + dx, cy - 268}, kTopZ,
                  [&panel, &names, name = std::string(names.prefix) + action](engine::Ref* s) { send(panel, s, name, names); },
                  names.arrowTag);
  };
  // Offsets are half the spans: the single arrows stand 138 from the centre and the double ones
  // 83, so the long jumps are the inner pair.
  arrow("image/event/btn_left.png", -kSingleArrowSpan / 2, "Left");
  arrow("image/event/btn_right.png", kSingleArrowSpan / 2, "Right");
  arrow("image/event/btn_left2.png", -kDoubleArrowSpan / 2, "Left2");
  arrow("image/event/btn_right2.png", kDoubleArrowSpan / 2, "Right2");
  // One place serves both jumps, and the tag, picture and action all follow toTop, so they must be
  // switched together.
  const int jumpTag = toTop ? names.topTag : names.myPageTag;
  ep::addButton(page, toTop ? "image/event/btn_ranking_change2.png" : "image/event/btn_ranking_change1.png",
                {cx + 398, cy - 268}, kTopZ,
                [&panel, &names, jumpTag, name = std::string(names.prefix) + (toTop ? "Top" : "MyPage")](engine::Ref* s) {
                  engine::log("%s", jumpLog(jumpTag));
                  send(panel, s, name, names);
                },
                jumpTag);
}

Position positionOf(const FieldMap& header, const char* ownKey) {
  const int count = fieldOf(header, "count").asInt();
  const int current = eventrules::pageNumber(fieldOf(header, "offset").asInt(), count);
  // With a count of 20, offset 40 is page 3 and rank 45 is on page 3, so the second value is true;
  // for rank 0 the own page is 0 and it is false.
  return {current, current == eventrules::ownPageNumber(fieldOf(header, ownKey).asInt(), count)};
}

void send(BaseNode& panel, engine::Ref* sender, const std::string& name, const Names& names) {
  Manager::playSE(Manager::kSePositive, false);
  // The cast gives null when the sender is not a node.
  panel.btnEffect(dynamic_cast<engine::Node*>(sender));
  // Song rankings have their own entry point in the scene, so their names do not go through
  // eventFromView. In both cases the scene is given null in place of the sender.
  if (names.isSongRanking) return panel.parentScene->normalRankingEvent(name, nullptr);
  panel.parentScene->eventFromView(name, nullptr);
}

}  // namespace rankingpage
