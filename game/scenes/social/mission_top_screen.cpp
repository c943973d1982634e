// The mission panel's screen: four tabs of cells, the receipt with its mask, particle and
// reward popup, the challenge buttons and the headings of each tab.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/social/MasterLink.h"
#include "scenes/social/MissionRewardPopup.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

// Builds the four tabs from the rows in lists and carries a tap on a receive button through to the
// rebuilt tab. setUpUi makes a layer for each tab and has setUpMissionList fill it; that method
// draws the scroll view, the cells, the tab's extras and the badge, and is run again whenever a
// list changes. A receipt goes from onReceiveButton through openMask and showGainItemPop to
// closeGainItemPop, with currentReward carrying the row between these steps. Button tags hold the
// row or tab number, so lists and the cells built from it must keep the same order.
constexpr float kCellPitch = 124;
constexpr float kListWidth = 540;
// Height of the two invisible buttons that border the viewport above and below.
constexpr float kShieldHeight = 800;
constexpr float kMeterWidth = 134;
constexpr float kMeterHeight = 16;
// The meter at (98, 16); its count's 30-high box is centred on it.
constexpr engine::Vec2 kProgressAt{28, 16 + kMeterHeight / 2 - 15};
constexpr int kTopZ = 999999999;
constexpr int kPopupTag = 99999993;
constexpr int kClearTagBase = 2000;
// Cells are tagged 1000 + index and clear icons 2000 + index. Badge tags start at 1001 too but do
// not clash, because badges are children of tabFrame and getChildByTag looks at direct children.
constexpr int kCellTagBase = 1000;
constexpr int kBadgeTagBase = 1001;
constexpr float kMaskSeconds = 1;
constexpr int kSecondsPerDay = 86400;
constexpr const char* kRed = "ea0000";
constexpr const char* kInk = "363636";

// Where one tab's scroll view and tab button sit, indexed by tab number.
struct TabLayout {
  float viewportHeight;
  float drop;  // the viewport's bottom below the screen's middle
  float tabX;
};
// The viewport's top edge is viewportHeight - drop above the screen's middle: 372 - 204 = 168 for
// the first tab and 452 - 236 = 216 for the third. Change both numbers together to keep the top
// edge where it is.
constexpr TabLayout kTabLayouts[NodeGameMissionTop::kTabs] = {{372, 204, 63}, {404, 236, 181}, {452, 236, 294}, {454, 286, 410}};
constexpr engine::Vec2 kBadgePositions[NodeGameMissionTop::kTabs] = {{93, 51.5f}, {211, 51.5f}, {324, 51.5f}, {440, 51.5f}};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

engine::Node* addAt(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z = 0) {
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

// The text is aligned inside a fixed box whose lower left corner is the anchor, so positions given
// for these labels are box corners, not text centres.
engine::Label* label(int size, const char* color, const engine::Size& box, engine::TextHAlignment align, const std::string& text) {
  engine::Label* l = Manager::getCommonLbl(size);
  l->setDimensions(box.width, box.height);
  l->setAlignment(align, engine::TextVAlignment::CENTER);
  l->setTextColor(Manager::hexToColor(color, 255));
  l->setAnchorPoint({0, 0});
  l->setString(text);
  return l;
}

// The count over a meter: white with a dark rim, so that it reads on the filled and on the
// empty part alike, centred on the meter's height.
engine::Label* progressLabel(const std::string& text) {
  constexpr engine::Color4B kRim{54, 54, 54, 255};
  engine::Label* l = label(12, "ffffff", {280, 30}, engine::TextHAlignment::CENTER, text);
  l->enableOutline(kRim, 2);
  return l;
}

std::string monthDay(int64_t time) {
  const std::tm local = engine::Clock::localTime(time);
  // tm_mon counts from 0, hence the + 1.
  return engine::formatText("%d月%d日", local.tm_mon + 1, local.tm_mday);
}

int64_t localMidnightOf(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  // -1 leaves it to mktime to work out whether daylight saving time applies on that day; 0 would
  // force standard time.
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

// The type is a tab number or kBonusType; 0 and unknown values take the daily heading.
const char* headingOf(int type) {
  switch (type) {
    case 1: return "今週の課題クリア";
    case 2: return "宿題クリア";
    case 3: return "期間限定クリア";
    case NodeGameMissionTop::kBonusType: return "今日の課題全てクリア！";
    default: return "今日の課題クリア";
  }
}

}  // namespace

void NodeGameMissionTop::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  panelLayer = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  addChild(panelLayer, 0);
  // Nodes must be on slideLeftNodes or slideRightNodes before setOutPosition and showNodes run at
  // the end. The header and the back button go with the left group, the tab frame and the tab
  // layers with the right.
  slideLeftNodes.push_back(addAt(panelLayer, settingsframe::picture("image/mission/header_mission.png"), {w / 2 - 328, h / 2 + 270}, 3));
  slideLeftNodes.push_back(addAt(panelLayer, settingsframe::button("image/system/btn_back.png", [this](engine::Ref* s) { onBack(s); }),
                                 {w / 2 - 488, h / 2 + 270}, 3));
  tabFrame = addAt(panelLayer, settingsframe::picture("image/mission/frame_mission_tab.png"), {w / 2 + 229.5f, h / 2 + 267.5f}, 3);
  slideRightNodes.push_back(tabFrame);
  for (int tab = 0; tab < kTabs; ++tab) {
    const char* pattern = tab == 0 ? "image/mission/tab_mission_%d_on.png" : "image/mission/tab_mission_%d_off.png";
    // The tab number is the button's tag, which onTabBtn reads back to learn which tab was tapped.
    engine::Node* button = settingsframe::button(engine::formatText(pattern, tab + 1), [this](engine::Ref* s) { onTabBtn(s); }, tab);
    tabButtons[static_cast<size_t>(tab)] = addAt(tabFrame, button, {kTabLayouts[tab].tabX, tabFrame->getContentSize().height / 2}, 1);
    tabLayers[static_cast<size_t>(tab)] = engine::Node::create();
    panelLayer->addChild(tabLayers[static_cast<size_t>(tab)], 1);
    tabLayers[static_cast<size_t>(tab)]->setVisible(tab == 0);
    slideRightNodes.push_back(tabLayers[static_cast<size_t>(tab)]);
    setUpMissionList(tab);
  }
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Draws one tab anew from its list. It empties the layer first, so it serves the first build and
// each later refresh alike; with no layer yet it does nothing.
void NodeGameMissionTop::setUpMissionList(int tab) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = tabLayers[static_cast<size_t>(tab)];
  if (!layer) return;
  layer->removeAllChildren();
  engine::Node* background = settingsframe::picture(engine::formatText("image/mission/frame_mission_bg%d.png", tab + 1));
  background->setAnchorPoint({0, 1});
  addAt(layer, background, {w / 2 - 44, h / 2 + 234});
  const TabLayout& look = kTabLayouts[tab];
  const FieldMapList& rows = lists[static_cast<size_t>(tab)];
  // The inner height is at least the viewport's, so that a short list still starts at the top. Two
  // rows need 2 * 124 = 248, but the first tab takes 372; five rows take 620 and scroll.
  const float inner = std::max(static_cast<float>(rows.size()) * kCellPitch, look.viewportHeight);
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize({kListWidth, look.viewportHeight});
  view->setInnerContainerSize({kListWidth, inner});
  view->setAnchorPoint({0, 0});
  const engine::Vec2 at{w / 2 - 44, h / 2 - look.drop};
  addAt(layer, view, at, 1);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) addCell(view->getInnerContainer(), tab, i, inner);
  view->jumpToTop();
  // The two invisible buttons lie flush against the viewport's upper and lower edge, over the area
  // where cells scrolled out of view are. They are offset by half their height because they are
  // placed by their centre; a tap on one just writes a log line.
  for (const float y : {at.y + look.viewportHeight + kShieldHeight / 2, at.y - kShieldHeight / 2}) {
    addAt(layer, ui::invisibleButton({2 * w, kShieldHeight}, [](engine::Ref*) { engine::log("dmy"); }, engine::Node::INVALID_TAG),
          {w / 2, y}, 1);
  }
  addTabExtras(tab);
  int receivable = 0;
  // States 1 and 2 both count as waiting to be received, the same test by which addCell shows the
  // receive button.
  for (const FieldMap& row : rows) receivable += (cellState(row) == 1 || cellState(row) == 2) ? 1 : 0;
  // The badge hangs on tabFrame, not on the tab's layer, so removeAllChildren above does not reach
  // it. Without this removal each refresh would put another badge on top of the old one.
  if (engine::Node* old = tabFrame->getChildByTag(kBadgeTagBase + tab)) old->removeFromParent();
  Manager::addCountBadge(0, tabFrame, receivable, kBadgePositions[tab], kBadgeTagBase + tab);
}

void NodeGameMissionTop::addCell(engine::Node* container, int tab, int index, float innerHeight) {
  const FieldMap& row = lists[static_cast<size_t>(tab)][static_cast<size_t>(index)];
  engine::Node* cell = addAt(container, settingsframe::picture("image/mission/frame_mission_cell.png"),
                             {270, innerHeight - static_cast<float>(index) * kCellPitch - kCellPitch / 2}, 1);
  cell->setTag(kCellTagBase + index);
  using engine::TextHAlignment;
  addAt(cell, DataMaster::getInstance()->getIconSprite(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"), 70, ""), {55, 46}, 1);
  addAt(cell, label(20, kRed, {300, 30}, TextHAlignment::LEFT, fieldOf(row, "TITLE").asString()), {24, 74}, 1);
  engine::Label* desc = label(16, kInk, {224, 34}, TextHAlignment::LEFT, fieldOf(row, "DESC").asString());
  desc->setLineHeight(18);
  addAt(cell, desc, {94, 43}, 1);
  const int target = intOf(row, "TASK_NUM");
  const int current = intOf(row, "CURRENT_TASK_NUM");
  // A target of 0 or less gives a full meter instead of a division by zero. Progress past the
  // target is held at 1, and the count below is capped likewise: 7 of 5 shows a full meter and
  // "5/5".
  const float share = target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
  engine::Node* meter = settingsframe::picture(engine::formatText("image/mission/mission_meter_%d.png", tab + 1));
  meter->setAnchorPoint({0, 0});
  // The meter is shortened by cutting its texture, not by scaling, so its artwork is not squeezed.
  // At 2 of 5 the visible part is 134 * 0.4 = 53.6 wide.
  ui::setTextureRect(meter, {0, 0, kMeterWidth * share, kMeterHeight});
  addAt(cell, meter, {98, 16}, 1);
  addAt(cell, progressLabel(engine::formatText("%d/%d", std::min(current, target), target)), kProgressAt, 2);
  addAt(cell, label(16, kInk, {400, 30}, TextHAlignment::LEFT, fieldOf(row, "REWARD_DESC").asString()), {298, 3}, 1);
  // State 3 shows the clear icon, 1 and 2 the receive button, and 0 the challenge button if the
  // row has a link. A row in state 0 without a link shows none of them.
  const int state = cellState(row);
  engine::Node* clear = addAt(cell, settingsframe::picture("image/mission/icon_clear.png"), {390, 70}, 2);
  clear->setTag(kClearTagBase + index);
  clear->setVisible(state == 3);
  if (state == 1 || state == 2) {
    // Just the tab and the index go into the callback; the row is looked up in lists at the time
    // of the tap.
    addAt(cell, settingsframe::button("image/mission/btn_receive.png", [this, tab](engine::Ref* s) { onReceiveButton(tab, s); }, index),
          {390, 70}, 2);
  } else if (state == 0 && masterlink::hasLink(row)) {
    // The lambda holds its own copy of the row, so it stays valid when the list is replaced.
    addAt(cell, settingsframe::button("image/mission/btn_challenge.png", [this, row](engine::Ref*) { onChallnge(row); }, index),
          {390, 70}, 2);
  }
}

// Adds what surrounds the list: the heading, the tally and, on the daily tab, the frame of the
// all-clear bonus. It runs after the layer was emptied, so it removes nothing itself.
void NodeGameMissionTop::addTabExtras(int tab) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = tabLayers[static_cast<size_t>(tab)];
  const FieldMapList& rows = lists[static_cast<size_t>(tab)];
  int received = 0;
  for (const FieldMap& row : rows) received += cellState(row) == 3 ? 1 : 0;
  const std::string tally = engine::formatText("%d/%d", received, static_cast<int>(rows.size()));
  using engine::TextHAlignment;
  const int64_t now = engine::Clock::now();
  if (tab == MissionCounters::kDaily) {
    addAt(layer, label(24, kInk, {280, 30}, TextHAlignment::CENTER, monthDay(now) + "の課題"), {w / 2 + 94, h / 2 + 180}, 2);
    // Without a bonus row the daily tab keeps its heading but gets no bonus frame.
    if (dailyBonusRow.empty()) return;
    engine::Node* frame = settingsframe::picture("image/mission/frame_mission_daily.png");
    frame->setAnchorPoint({0, 0.5f});
    addAt(layer, frame, {w / 2 - 12, h / 2 - 250}, 2);
    addAt(frame, DataMaster::getInstance()->getIconSprite(intOf(dailyBonusRow, "ITEM_TYPE"), intOf(dailyBonusRow, "ITEM_ID"), 70, ""),
          {55, 44}, 1);
    // The bonus counts received rows, not merely finished ones. An empty list counts as done, and
    // the meter's share below is then 1 to match.
    const bool done = received >= static_cast<int>(rows.size());
    addAt(frame, label(20, kRed, {300, 30}, TextHAlignment::LEFT, done ? "今日の課題は完了しました！" : "今日の課題を全てクリアしよう！"),
          {94, 37}, 1);
    engine::Node* meter = settingsframe::picture("image/mission/mission_meter_1.png");
    meter->setAnchorPoint({0, 0});
    const float share = rows.empty() ? 1.0f : static_cast<float>(received) / static_cast<float>(rows.size());
    ui::setTextureRect(meter, {0, 0, kMeterWidth * share, kMeterHeight});
    addAt(frame, meter, {98, 16}, 1);
    addAt(frame, progressLabel(tally), kProgressAt, 2);
    addAt(frame, label(16, kInk, {400, 30}, TextHAlignment::LEFT, fieldOf(dailyBonusRow, "REWARD_DESC").asString()), {298, 3}, 1);
    return;
  }
  // With no event open, a notice takes the place of the heading.
  if (tab == MissionCounters::kEvent && openEventMission.empty()) {
    addAt(layer, label(24, "ffffff", {544, 30}, TextHAlignment::CENTER, "開催中のイベントがありません"), {w / 2 - 44, h / 2 + 8}, 2);
    return;
  }
  std::string heading;
  if (tab == MissionCounters::kWeekly) {
    const int64_t midnight = usertime::localMidnight(now);
    const int weekday = engine::Clock::localTime(now).tm_wday;  // 0 Sunday
    // Days since Monday, with Sunday as the last day of the week: Sunday (0) gives 6, Monday (1)
    // gives 0, Wednesday (3) gives 2. On Wednesday the 15th the heading therefore runs from the
    // 13th to the 19th.
    const int back = (weekday + 6) % 7;
    const int64_t monday = midnight - static_cast<int64_t>(back) * kSecondsPerDay;
    heading = monthDay(monday) + "〜" + monthDay(monday + 6 * kSecondsPerDay) + "の課題";
  } else if (tab == MissionCounters::kEvent) {
    const FieldMap& e = openEventMission;
    // The stored end date is the first day after the event, so the heading shows the day before
    // it: an END of October 1 is shown as 9月30日. The start date is shown as stored.
    const int64_t end = localMidnightOf(intOf(e, "END_YEAR"), intOf(e, "END_MONTH"), intOf(e, "END_DAY")) - kSecondsPerDay;
    heading = engine::formatText("%d月%d日", intOf(e, "START_MONTH"), intOf(e, "START_DAY")) + "〜" + monthDay(end) + "の課題";
  }
  if (!heading.empty()) addAt(layer, label(24, kInk, {380, 30}, TextHAlignment::CENTER, heading), {w / 2 + 44, h / 2 + 180}, 2);
  // The daily tab returned earlier and shows its tally on the bonus meter.
  if (tab == MissionCounters::kWeekly || tab == MissionCounters::kNormal) {
    addAt(layer, label(16, kInk, {280, 30}, TextHAlignment::CENTER, tally), {w / 2 + 272, h / 2 - 292}, 2);
  }
}

void NodeGameMissionTop::onTabBtn(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  Manager::playSE(Manager::kSeNegative, false);
  // The first tap on whichever tab runs normalMissionCheck and redraws the normal tab; the flag
  // keeps later taps from repeating this work.
  if (!normalListBuilt) {
    normalListBuilt = true;
    normalMissionCheck();
    setUpMissionList(MissionCounters::kNormal);
  }
  shownTab = item->getTag();
  // Layers stay built when hidden, so a switch changes visibility and button pictures alone and
  // each tab keeps its scroll position.
  for (int tab = 0; tab < kTabs; ++tab) {
    tabLayers[static_cast<size_t>(tab)]->setVisible(tab == shownTab);
    const char* pattern = tab == shownTab ? "image/mission/tab_mission_%d_on.png" : "image/mission/tab_mission_%d_off.png";
    ui::setButtonImage(ui::buttonItem(tabButtons[static_cast<size_t>(tab)], tab), settingsframe::path(engine::formatText(pattern, tab + 1)));
  }
}

// Receives one row. The button's tag is the row's index, checked against the list as it is now.
void NodeGameMissionTop::onReceiveButton(int tab, engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int index = button->getTag();
  const FieldMapList& rows = lists[static_cast<size_t>(tab)];
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  // onReceive takes no argument, so currentReward must be complete before the call. The copy also
  // outlasts the list, which is replaced once the popup closes.
  currentReward = rows[static_cast<size_t>(index)];
  currentReward["TYPE"] = tab;
  currentReward["EVENT_ID"] = eventIdOf(tab);
  if (!onReceive()) {
    // The retry runs after the storage popup, when the button may have left the scene. The RefPtr
    // keeps it alive so that its tag can still be read.
    const engine::RefPtr<engine::Ref> kept(button);
    return parentScene->showStorageFullPopup([this, tab, kept] { onReceiveButton(tab, kept.get()); });
  }
  // The button is hidden and its menu disabled at once, so the same row cannot be tapped again
  // before the list is rebuilt.
  button->setVisible(false);
  if (engine::Node* menu = button->getParent()) ui::setButtonEnabled(menu, false);
  if (tab == kDaily && dailyBonusState == 0) dailyBonusState = 1;
  // The button's parent is its menu, and the menu's parent is the cell.
  engine::Node* cell = button->getParent() ? button->getParent()->getParent() : nullptr;
  openMask(cell);
}

// Blocks touches for one second while the particle plays, then opens the reward popup. The mask's
// alpha is 0, so it is not seen. Without a cell the particle is left out, but the popup still
// follows.
void NodeGameMissionTop::openMask(engine::Node* cell) {
  engine::Node* mask = engine::LayerColor::create({30, 30, 30, 0}, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(mask);
  addChild(mask, kTopZ);
  Manager::playSE("se_mission_clear", false);
  if (cell && cell->getParent()) {
    if (engine::Node* particle = ui::particleOnce("particle/open_lock2.plist")) {
      const engine::Size size = cell->getContentSize();
      // The cell sits in the scroll view's inner container, so its centre goes through world space
      // to become a position in this node, the particle's parent.
      particle->setPosition(convertToNodeSpace(cell->convertToWorldSpace({size.width / 2, size.height / 2})));
      addChild(particle, 3);
    }
  }
  mask->runAction(engine::Sequence::create(engine::DelayTime::create(kMaskSeconds), engine::CallFunc::create([this, mask] {
                                             mask->removeFromParent();
                                             showGainItemPop();
                                           })));
}

void NodeGameMissionTop::showGainItemPop() {
  // With countOnly set no popup opens, so closeGainItemPop is not reached from here either.
  if (countOnly) return;
  missionpopup::showGainItemPop(this, kPopupTag, headingOf(intOf(currentReward, "TYPE")), currentReward,
                                [this] { closeGainItemPop(); });
}

void NodeGameMissionTop::closeGainItemPop() {
  // The history is read again before missionCheck works out the list, so that the row just
  // received counts with its new state.
  history_ = DataUser::getInstance()->userMissionHistory_get();
  const int type = intOf(currentReward, "TYPE");
  // A reward whose type is not a tab refreshes the history but has no list to rebuild.
  if (type < 0 || type >= kTabs) return;
  lists[static_cast<size_t>(type)] = missionCheck(type);
  setUpMissionList(type);
}

void NodeGameMissionTop::onChallnge(const FieldMap& row) {
  Manager::playSE(Manager::kSePositive, false);
  masterlink::follow(row);
}

void NodeGameMissionTop::onBack(engine::Ref* sender) {
  // A second tap during a slide is dropped, so the way out is not started twice.
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  parentScene->eventFromView("hideLeaderCharaImg", nullptr);
  // The name given here is the event that eventFromView answers by changing the scene.
  slideOutOnBack(sender, "ToTop");
}

void NodeGameMissionTop::eventFromView(std::string name, engine::Ref*) {
  if (name == "ToTop") Manager::gotoScene(0);
}
