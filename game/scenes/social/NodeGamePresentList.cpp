/*
 * Shows the presents waiting to be received, or on the other tab those already received, a page at
 * a time. initValues() chooses the list and setListData() cuts the current page out of it into
 * pageRows, which the cells and their buttons refer to by index. Taps go through receiveRows(),
 * which tries the rows, counts the outcomes and ends in a receipt or an offer to retry. The tab
 * and page are kept in DataUser, not in the node, so they outlast the scene change that switches
 * tabs.
 */
#include "scenes/social/NodeGamePresentList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

constexpr int kUrTicketMiniType = 1;
constexpr int kUrTicketMiniId = 16;
constexpr int kTimeLimitItemType = 4;
constexpr int kHistoryTab = 1;
constexpr int kPresentSceneId = 200;
constexpr int kGreetingVoice = 11;
constexpr int kGirls = 8;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
// One second over the hour, so an age of exactly 3600 still reads as 60 minutes.
constexpr int kMinuteLimit = 3601;
constexpr float kListWidth = 1035;
constexpr float kWindowHeight = 420;
constexpr float kLinePitch = 139;
constexpr float kTopRowLift = 270;
constexpr int kTopZ = 3;
constexpr const char* kGreetedKey = "SAVED_KEY_CURRENT_PRESENT_ID";
constexpr const char* kRed = "ea0000";
constexpr const char* kInk = "363636";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

bool isUrTicketMini(const FieldMap& row) {
  return intOf(row, "ITEM_TYPE") == kUrTicketMiniType && intOf(row, "ITEM_ID") == kUrTicketMiniId;
}

engine::Node* addAt(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

}  // namespace

NodeGamePresentList* NodeGamePresentList::createWithParent(Base* scene) {
  return createForScene<NodeGamePresentList>(scene);
}

bool NodeGamePresentList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  initValues();
  setUpUi();
  return true;
}

bool NodeGamePresentList::isHistory() const { return DataUser::getInstance()->presentListTab == kHistoryTab; }

std::string NodeGamePresentList::ageText(int64_t seconds) {
  // Units are cut, not rounded: 59 seconds give 0 minutes and 7300 give 2 hours. Exactly 86400 is
  // still 24 hours; one second more gives 1 day.
  const int age = static_cast<int>(seconds);
  if (age > kSecondsPerDay) return engine::formatText("%d日前", age / kSecondsPerDay);
  if (age < kMinuteLimit) return engine::formatText("%d分前", age / 60);
  return engine::formatText("%d時間前", age / kSecondsPerHour);
}

void NodeGamePresentList::initValues() {
  DataUser* user = DataUser::getInstance();
  // Loaded on both tabs: the waiting tab needs it to decide whether to offer the switch to the
  // history.
  historyList = user->userPresent_get_received();
  if (isHistory()) {
    shownList = historyList;
  } else {
    // Must run before the numbering below, which starts from the total it works out.
    checkUrTicketMiniCount();
    shownList = user->userPresent_get();
    // The list is numbered from its front, the newest row, down. With 8 tickets held and rows of
    // 1, 2 and 3 tickets, the total is 14 and the rows get 14, 13 and 11; the oldest thus brings
    // the holding from 8 to 11.
    int order = urTicketMiniTotal;
    for (FieldMap& row : shownList) {
      if (!isUrTicketMini(row)) continue;
      row["UR_TICKET_MINI_ORDER"] = order;
      order -= intOf(row, "ITEM_NUM");
    }
    // The front row's ID is remembered, so the greeting is spoken once and again only when a
    // present with a higher ID heads the list.
    if (!shownList.empty() && intOf(shownList.front(), "ID") > AppData::getInt(kGreetedKey)) {
      // Adding 1 makes the choice start at 1: a remainder of 0 picks 1 and a remainder of 7 picks
      // 8.
      Manager::playRandomVOICE(static_cast<int>(engine::Random::next() % kGirls) + 1, kGreetingVoice);
      AppData::setInt(kGreetedKey, intOf(shownList.front(), "ID"));
    }
  }
  setListData();
}

// Counts the tickets held and waiting; those past the limit are kept, not taken away: they
// wait in the box until receiving them fits. Each ticket row is numbered with the count it
// brings the holding to when the rows are received oldest first, and only a row whose number
// stays within the limit is received, so the number and its note tell what a tap will do.
void NodeGamePresentList::checkUrTicketMiniCount() {
  DataUser* user = DataUser::getInstance();
  int total = intOf(user->userItem_get(kUrTicketMiniId), "ITEM_NUM");
  const int held = total;
  for (const FieldMap& row : user->userPresent_get(kUrTicketMiniType, kUrTicketMiniId)) total += intOf(row, "ITEM_NUM");
  urTicketMiniTotal = total;
  // Only tickets in the box are counted as waiting, even when the holding is already past the
  // limit. Were the limit 10, holding 8 with 6 in the box would leave 4 waiting, and holding 12
  // with 6 in the box would leave all 6.
  urTicketMiniWaiting = std::max(0, total - std::max(held, kUrTicketMiniLimit));
}

void NodeGamePresentList::setListData() {
  DataUser* user = DataUser::getInstance();
  const int rows = static_cast<int>(shownList.size());
  // Rounds up, so a last page that is only partly filled counts as a page, and an empty list has
  // none.
  pageCount = (rows + kPageSize - 1) / kPageSize;
  int start = user->presentListPage * kPageSize;
  // The stored page may lie past the end once presents have been received. It steps back with
  // start until a row is on it: were the page size 10, page 2 with 15 rows left would become page
  // 1.
  while (rows > 0 && start >= rows) {
    user->presentListPage = std::max(0, user->presentListPage - 1);
    start = std::max(0, start - kPageSize);
  }
  // Both ends are held within the list, so a short last page or an empty list never reads past the
  // end.
  const auto first = shownList.begin() + std::min(start, rows);
  pageRows.assign(first, shownList.begin() + std::min(start + kPageSize, rows));
}

void NodeGamePresentList::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  panelLayer = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  addChild(panelLayer, 0);
  popup::addTouchBarrier(panelLayer);
  slideLeftNodes.push_back(addAt(panelLayer, settingsframe::picture("image/present/header_present.png"),
                                 {w / 2 - 328, h / 2 + kTopRowLift}, kTopZ));
  slideLeftNodes.push_back(addAt(panelLayer, settingsframe::button("image/system/btn_back.png", [this](engine::Ref* s) { onBack(s); }),
                                 {w / 2 - 488, h / 2 + kTopRowLift}, kTopZ));
  const auto toRight = [this](engine::Node* node) { slideRightNodes.push_back(node); };
  // The scroll view exists only when the page has rows, and the page label only on the waiting
  // tab; setUpList() and showPage() test for them.
  if (!pageRows.empty()) {
    engine::Node* frame = addAt(panelLayer, settingsframe::picture(isHistory() ? "image/present/popup_2.png" : "image/present/popup_present.png"),
                                {w / 2, h / 2 - 40}, 0);
    toRight(frame);
    scrollView = engine::ScrollView::create();
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setBounceEnabled(false);
    scrollView->setContentSize({kListWidth, kWindowHeight});
    scrollView->setAnchorPoint({0, 0});
    toRight(addAt(panelLayer, scrollView, {(w - kListWidth) / 2, h / 2 - 230}, 1));
    setUpList();
    if (!isHistory()) {
      engine::Label* label = Manager::getCommonLbl(24);
      label->setDimensions(1032, 50);
      label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
      label->setTextColor(Manager::hexToColor(kInk, 255));
      label->setAnchorPoint({0, 0});
      pageLabel = addAt(frame, label, {0, 4}, 2);
      showPage();
      addAt(frame, ui::arrowPair(settingsframe::path("image/present/btn_left.png"), settingsframe::path("image/present/btn_right.png"), 166,
                                 [this](engine::Ref* s) { onLeft(s); }, [this](engine::Ref* s) { onRight(s); }),
            {frame->getContentSize().width / 2 - 5, 42}, 3);
      toRight(addAt(panelLayer, settingsframe::button("image/present/btn_receive_all.png", [this](engine::Ref* s) { onAllReceive(s); }),
                    {w - 142, h / 2 + kTopRowLift}, kTopZ));
    }
  } else {
    toRight(addAt(panelLayer, settingsframe::picture("image/present/popup_nopresent.png"), {w / 2, h / 2 - 40}, 0));
    toRight(addAt(panelLayer, settingsframe::picture("image/present/btn_noreceive_all.png"), {w - 142, h / 2 + kTopRowLift}, kTopZ));
  }
  const auto onSwitch = [this](engine::Ref* s) { onReceivedList(s); };
  if (isHistory()) {
    toRight(addAt(panelLayer, settingsframe::button("image/present/btn_to_receive.png", onSwitch), {w - 142, h / 2 + kTopRowLift}, kTopZ));
  } else if (!historyList.empty()) {
    // The switch to the history is offered only when something has been received; on the history
    // tab the way back is added regardless.
    toRight(addAt(panelLayer, settingsframe::button("image/present/btn_receive_ago.png", onSwitch), {w - 332, h / 2 + kTopRowLift}, kTopZ));
  }
  // Comes after the header, list and buttons have been put into their slide groups.
  setOutPosition();
  showNodes("onEndShowNodes");
  // Tells the player about tickets over the limit. The history tab never counts them, so the
  // notice belongs to the waiting tab alone.
  if (urTicketMiniWaiting > 0 && !isHistory()) {
    parentScene->showPopup({{"type", 0},
                            {"title", "URガチャチケットmini"},
                            {"message", engine::formatText("所持上限を超える%d枚は\nプレゼントに残しています", urTicketMiniWaiting)},
                            {"positiveSelector", ""},
                            {"positiveBtnTitle", "OK"}});
  }
}

void NodeGamePresentList::showPage() {
  if (pageLabel) ui::setText(pageLabel, engine::formatText("%d/%d", DataUser::getInstance()->presentListPage + 1, pageCount));
}

void NodeGamePresentList::setUpList() {
  if (!scrollView) return;
  // Two cells stand side by side: five rows need three lines, 417 high, and the window's 420 is
  // used; seven need four lines and 556.
  const float height = std::max(kWindowHeight, std::ceil(static_cast<float>(pageRows.size()) / 2) * kLinePitch);
  engine::Node* container = scrollView->getInnerContainer();
  // The same scroll view serves all pages, so the cells of the page before must go first.
  container->removeAllChildren();
  // Set before the cells are added, since addRowFrame() is given only the container and an index
  // to place them by.
  scrollView->setInnerContainerSize({kListWidth, height});
  for (int i = 0; i < static_cast<int>(pageRows.size()); ++i) addCell(container, i);
  scrollView->jumpToTop();
}

void NodeGamePresentList::addCell(engine::Node* container, int index) {
  const FieldMap& row = pageRows[static_cast<size_t>(index)];
  engine::Node* cell = itemframe::addRowFrame(container, "image/present/frame_present.png", index);
  const int type = intOf(row, "ITEM_TYPE");
  const int id = intOf(row, "ITEM_ID");
  DataMaster* master = DataMaster::getInstance();
  addAt(cell, master->getIconSprite(type, id, 94, ""), {64, 60}, 1);
  using engine::TextHAlignment;
  cell->addChild(itemframe::rowLabel(20, {300, 30}, TextHAlignment::LEFT, kRed, {118, 64}, fieldOf(row, "TITLE").asString()));
  engine::Label* message = itemframe::rowLabel(16, {200, 40}, TextHAlignment::LEFT, kInk, {118, 16}, fieldOf(row, "MESSAGE").asString());
  message->setLineHeight(20);
  cell->addChild(message);
  const int64_t age = engine::Clock::now() - intOf(row, "SYSTEM_FIRST_TIME");
  cell->addChild(itemframe::rowLabel(15, {300, 30}, TextHAlignment::RIGHT, kInk, {130, 62}, ageText(age)));
  // History cells end here: a present already received has no button and no note about limits.
  if (isHistory()) return;
  if (fieldOf(master->getIconImagePath(type, id, 94, ""), "isFileExits").asBool()) {
    // The index goes along with the button and comes back as its tag in onUse(), where it selects
    // the row of pageRows.
    addAt(cell, settingsframe::button("image/present/btn_receive.png", [this](engine::Ref* s) { onUse(s); }, index), {384, 36}, 1);
  }
  std::string note;
  if (type == kTimeLimitItemType) note = DataUser::getInstance()->getTimeLimitItemTimeLimit(intOf(row, "SYSTEM_FIRST_TIME"), id);
  // Cannot overwrite the time limit note, because ticket Mini rows are of item type 1 and
  // time-limited ones of type 4.
  if (isUrTicketMini(row)) note = engine::formatText("%d枚目※%d枚目まで受け取り可能", intOf(row, "UR_TICKET_MINI_ORDER"), kUrTicketMiniLimit);
  if (!note.empty()) cell->addChild(itemframe::rowLabel(15, {300, 30}, TextHAlignment::RIGHT, kRed, {130, 81}, note));
}

void NodeGamePresentList::onReceive(int index) {
  // The index may come from a button's tag, so it is checked before it is used on pageRows.
  if (index < 0 || index >= static_cast<int>(pageRows.size())) return;
  DataUser* user = DataUser::getInstance();
  const FieldMap& row = pageRows[static_cast<size_t>(index)];
  // The box's own limit on ticket Mini comes before the item's cap.
  if (isUrTicketMini(row) && intOf(row, "UR_TICKET_MINI_ORDER") > kUrTicketMiniLimit) {
    engine::log("URガチャチケットmini: 所持上限のため受け取れません");
    ++leftCount;
    return;
  }
  switch (user->receivePresent(row)) {
    case DataUser::PresentReceipt::kWhole: ++receivedCount; break;
    // A present taken only in part counts as left, not as received, since the remainder stays in
    // the box.
    case DataUser::PresentReceipt::kPart:
    case DataUser::PresentReceipt::kAtCap: ++leftCount; break;
    case DataUser::PresentReceipt::kNotStored: ++unstoredCount; break;
    // A row that is no longer waiting counts nowhere; this lets a retry go over rows that were
    // settled in the first run.
    case DataUser::PresentReceipt::kNotWaiting: break;
  }
}

void NodeGamePresentList::onUse(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // The tag is needed to know the row, so there is nothing to do without a node. onAllReceive()
  // reads no tag and goes on regardless.
  if (!button) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  receiveRows({button->getTag()});
}

void NodeGamePresentList::onAllReceive(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  if (auto* button = dynamic_cast<engine::Node*>(sender)) btnEffect(button);
  // Covers the rows of the current page, not the whole box.
  std::vector<int> all(pageRows.size());
  std::iota(all.begin(), all.end(), 0);
  receiveRows(all);
}

// Rows the device could not store stay waiting; the player is told and may try again.
void NodeGamePresentList::receiveRows(const std::vector<int>& indices) {
  // Starts from zero on a retry too; otherwise a row left at its cap in both runs would be counted
  // twice.
  receivedCount = leftCount = unstoredCount = 0;
  for (const int index : indices) onReceive(index);
  // The list is captured by copy because the caller's vector is gone by the time the player
  // answers. While a row is unstored the retry popup takes the place of the receipt.
  if (unstoredCount > 0) return parentScene->showStorageFullPopup([this, indices] { receiveRows(indices); });
  showReceipt();
}

// A present the cap could not take whole is told, never dropped in silence.
void NodeGamePresentList::showReceipt() {
  // Only reports the counts; the rows on the screen are not rebuilt here. The popup carries the
  // selector "onReceived" for its button.
  std::string message = engine::formatText("%d個のプレゼントを\n受け取りました。", receivedCount);
  if (leftCount > 0) message += engine::formatText("\n所持上限のため%d個は\nプレゼントに残しています。", leftCount);
  parentScene->showPopup({{"type", 24}, {"message", message}, {"positiveSelector", "onReceived"}});
}

void NodeGamePresentList::onLeft(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  // Tested before the sound and the effect, so a tap on the first page does nothing at all.
  if (user->presentListPage <= 0) return;
  Manager::playSE(Manager::kSePositive, false);
  if (auto* button = dynamic_cast<engine::Node*>(sender)) btnEffect(button);
  --user->presentListPage;
  showPage();
  // The page number must change first, because setListData() cuts the rows from it; setUpList()
  // then fills the cells from those rows.
  setListData();
  setUpList();
}

void NodeGamePresentList::onRight(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  // Pages count from 0: with a pageCount of 3, pages 0 and 1 go on and page 2 stops.
  if (user->presentListPage + 1 >= pageCount) return;
  Manager::playSE(Manager::kSePositive, false);
  if (auto* button = dynamic_cast<engine::Node*>(sender)) btnEffect(button);
  ++user->presentListPage;
  showPage();
  setListData();
  setUpList();
}

void NodeGamePresentList::onReceivedList(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  if (auto* button = dynamic_cast<engine::Node*>(sender)) btnEffect(button);
  DataUser* user = DataUser::getInstance();
  // The tab must be changed before the scene is loaded again, as the new node reads it in
  // initValues() to choose its list.
  user->presentListTab = isHistory() ? 0 : kHistoryTab;
  Manager::gotoScene(kPresentSceneId);
}

void NodeGamePresentList::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTopFromItemList"); }

// The name given by onBack() is passed to the parent scene unchanged; other events are ignored.
void NodeGamePresentList::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "backToTopFromItemList") parentScene->eventFromView(name, sender);
}
