/*
 * Lays out the PvP event's rewards as two scrolling lists, point rewards on the right and rank
 * rewards on the left. initValues has to succeed first, because the builders compare against the
 * player's points, rank and event phase that it loads. The reward rows come from the master data,
 * the player's own figures from the server summary. Both builders add to listLayer, so the frame
 * is created before either runs, and nothing is rebuilt afterwards.
 */
#include "scenes/pvp/NodePvpEventRewardList.h"
#include "widgets/event/EventRules.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpListFrame.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {

// The player's points or rank on their frame, beside its caption.
constexpr engine::Size kNowBox{300, 30};
constexpr engine::Vec2 kNowAt{133, 0};

constexpr int kHomeSceneId = 0;
constexpr float kBracketGap = 10;
// Frame picture, height and label line of a bracket of one, two, three or more rows.
struct BracketLook {
  const char* image;
  float height;
  float labelY;
};
constexpr BracketLook kBracketLooks[] = {{"image/event/frame_reward_ranking_1.png", 118, 69},
                                         {"image/event/frame_reward_ranking_2.png", 183, 135},
                                         {"image/event/frame_reward_ranking_3.png", 243, 195}};

// Anchored at the middle of its left edge, so the position given to it is where the text starts,
// whatever the width.
engine::Label* leftLabel(const std::string& text, int size, const char* colour, float width) {
  engine::Label* label = pvpui::label(text, size, colour, engine::TextHAlignment::LEFT, {width, 30});
  label->setAnchorPoint({0, 0.5f});
  return label;
}

}  // namespace

// Merges neighbouring rows with the same RANK_NUM, the last rank they cover, and starts each
// bracket one past the previous one. RANK_NUM 1, 1, 3, 10 gives 1 to 1 with two rows, then 2 to 3
// and 4 to 10. The rows must come in ascending rank order. No bracket is ever empty, which the
// look-up by row count relies on.
std::vector<NodePvpEventRewardList::Bracket> NodePvpEventRewardList::bracketsOf(const FieldMapList& rows) {
  std::vector<Bracket> brackets;
  for (const FieldMap& row : rows) {
    const int rank = fieldOf(row, "RANK_NUM").asInt();
    if (brackets.empty() || brackets.back().lastRank != rank) {
      const int first = brackets.empty() ? 1 : brackets.back().lastRank + 1;
      brackets.push_back({first, rank, {}});
    }
    brackets.back().rows.push_back(row);
  }
  return brackets;
}

NodePvpEventRewardList* NodePvpEventRewardList::createWithParent(Base* scene) {
  return createForScene<NodePvpEventRewardList>(scene);
}

bool NodePvpEventRewardList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  // Still reports success, since initValues has already asked for the home scene. The panel then
  // has no listLayer and no controls.
  if (!initValues()) return true;
  listLayer = pvpui::listFrame(*this, "image/event/header_reward.png", [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); });
  setUpPersonalRewadList();
  setUpEventPointRankingList();
  parentScene->closeLoading();
  setOutPosition();
  showNodes("onEndShowNodes");
  return true;
}

bool NodePvpEventRewardList::initValues() {
  DataUser* user = DataUser::getInstance();
  // The two rows use different ids: eventListId finds the general event row that the phase is
  // computed from, eventId the PvP row.
  eventRow = DataMaster::getInstance()->getEvent(user->eventListId);
  pvpEvent = DataMaster::getInstance()->getPvpEvent(user->eventId);
  eventPhase = eventrules::phaseOf(eventRow, usertime::now());
  if (eventPhase < 0) {
    Manager::gotoScene(kHomeSceneId);
    return false;
  }
  const FieldMap summary = DataServer::getInstance()->getPvpEventSummaryData();
  totalEventPoint = fieldOf(summary, "totaleventpoint").asInt();
  pointRanking = fieldOf(summary, "pointranking").asInt();
  return true;
}

void NodePvpEventRewardList::setUpPersonalRewadList() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* heading = pvpui::picture("image/event/frame_reward_right_1.png");
  heading->setAnchorPoint({0, 1});
  pvpui::placed(listLayer, heading, {w / 2 + 9, h / 2 + 214});
  engine::Node* now = pvpui::placed(listLayer, pvpui::picture("image/event/frame_nowpoint.png"), {w / 2 + 277, h / 2 + 147});
  pvpui::placed(now, pvpui::label(Manager::getCommaFormat(totalEventPoint), 16, "363636", engine::TextHAlignment::CENTER, kNowBox),
                kNowAt);
  const FieldMapList rows = DataMaster::getInstance()->getPvpEventRewardPersonal(DataUser::getInstance()->eventId);
  // At least as tall as the view, so that a short list still starts at the top. Heights count up
  // from the bottom, which is why row i is placed by subtracting from this value.
  const float height = std::max(kViewHeight, static_cast<float>(rows.size()) * kRowHeight);
  engine::ScrollView* view = pvpui::listView(listLayer, {kViewWidth, kViewHeight}, height, {w / 2 + 12, h / 2 - 276});
  // Bottom edge of the last reached row, or -1 for none. Zero is a real value: it is the final row
  // of a list taller than the view.
  float lastReached = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldMap& row = rows[i];
    engine::Node* plate = pvpui::placed(view->getInnerContainer(), pvpui::picture("image/event/frame_reward_pt_1.png"),
                                        {265, height - kRowHeight * static_cast<float>(i) - kRowHeight / 2});
    engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(),
                                                                  80, fieldOf(row, "IMG").asString());
    if (icon) pvpui::placed(plate, icon, {70, 54}, 1);
    // Reaching the exact number of points counts as earned.
    if (totalEventPoint >= fieldOf(row, "POINT").asInt()) {
      pvpui::placed(plate, pvpui::picture("image/event/icon_get.png"), {70, 54}, 2);
      lastReached = height - kRowHeight * static_cast<float>(i + 1);
    }
    pvpui::placed(plate, leftLabel(fieldOf(row, "TITLE").asString(), 20, "ea0000", 300), {126, 16}, 2);
    pvpui::placed(plate, leftLabel(Manager::getCommaFormat(fieldOf(row, "POINT").asInt()), 20, "363636", 230), {208, 56}, 2);
  }
  // Scrolls so that the last reached reward sits at the bottom of the view. With a content height
  // of 1000, a view of 400 and an edge at 300, this gives 1 - 300/600, or 50 percent. An edge at
  // 900 is capped to 1 and gives 0 percent, the top. The height test also prevents a division by
  // zero.
  if (lastReached >= 0 && height > kViewHeight) {
    view->jumpToPercentVertical((1 - std::min(1.0f, lastReached / (height - kViewHeight))) * 100);
  }
}

void NodePvpEventRewardList::setUpEventPointRankingList() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* heading = pvpui::picture("image/event/frame_reward_right_2.png");
  heading->setAnchorPoint({0, 1});
  pvpui::placed(listLayer, heading, {w / 2 - 548, h / 2 + 214});
  engine::Node* now = pvpui::placed(listLayer, pvpui::picture("image/event/frame_nowranking.png"), {w / 2 - 280, h / 2 + 147});
  // In phase 1 the frame shows a text saying that results are being tallied instead of a rank.
  const std::string rank = eventPhase == 1 ? "集計中" : Manager::getCommaFormat(pointRanking);
  pvpui::placed(now, pvpui::label(rank, 16, "363636", engine::TextHAlignment::CENTER, kNowBox), kNowAt);
  const auto brackets = bracketsOf(DataMaster::getInstance()->getPvpEventRewardPointRank(DataUser::getInstance()->eventId));
  float height = 0;
  // Measures the content before anything is placed. A bracket of one row and one of two take 118 +
  // 10 + 183 + 10 = 321. The loop below must pick looks and gaps in the same way, or the frames
  // would not fit the height.
  for (const Bracket& bracket : brackets) height += kBracketLooks[std::min<size_t>(bracket.rows.size(), 3) - 1].height + kBracketGap;
  const float content = std::max(kViewHeight, height);
  engine::ScrollView* view = pvpui::listView(listLayer, {kViewWidth, kViewHeight}, content, {w / 2 - 545, h / 2 - 276});
  float top = content;
  for (const Bracket& bracket : brackets) {
    const BracketLook& look = kBracketLooks[std::min<size_t>(bracket.rows.size(), 3) - 1];
    // Frames are placed by their centre, half their height below top, which then moves down past
    // the frame and its gap.
    engine::Node* frame = pvpui::placed(view->getInnerContainer(), pvpui::picture(look.image), {265, top - look.height / 2});
    top -= look.height + kBracketGap;
    pvpui::placed(frame, leftLabel(engine::formatText("%d位〜%d位", bracket.firstRank, bracket.lastRank), 20, "363636", 300),
                  {100, look.labelY}, 2);
    for (size_t j = 0; j < bracket.rows.size(); ++j) {
      const FieldMap& row = bracket.rows[j];
      // Rows stack upwards from the frame's bottom, so the bracket's first reward is the lowest:
      // icons stand at 42, 102 and 162.
      const float y = 60 * static_cast<float>(j);
      engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(),
                                                                    60, fieldOf(row, "IMG").asString());
      if (icon) pvpui::placed(frame, icon, {61, y + 42}, 1);
      pvpui::placed(frame, leftLabel(fieldOf(row, "TITLE").asString(), 20, "ea0000", 300), {100, y + 22}, 2);
    }
  }
}

void NodePvpEventRewardList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") parentScene->eventFromView("backToTopFromRewardList", nullptr);
}
