/*
 * Runs a friend list panel from entry to leaving, driven by event names. onEnter() lays the base
 * layer and asks for the rows; their arrival in eventFromView() sorts them, builds the header,
 * list and drop-down, and slides them in. A choice in the drop-down sorts again and replaces only
 * the list window. Row buttons carry an index into sortedRows, which chooseRow() turns back into a
 * user id.
 */
#include "scenes/social/FriendListPanel.h"

#include <algorithm>

#include "core/Manager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/social/FriendRow.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr engine::Size kWindow{1020, 474};
constexpr float kHeaderShift = 328;
constexpr float kWindowDrop = 240;
constexpr int kDimTag = 99999980;
constexpr int kDimZ = 3;
constexpr int kSortZ = 4;
const engine::Color4B kDim{30, 30, 30, 170};
constexpr int kEmptyLineSize = 24;
constexpr engine::Color4B kEmptyLineColor{54, 54, 54, 255};
}  // namespace

void FriendListPanel::onEnter() {
  BaseNode::onEnter();
  // onEnter() can run again when the node returns to a running scene; a panel that has its layer
  // keeps its rows and chosen sort.
  if (panelLayer) return;
  getSize();
  sortIndex = looks.firstSort;
  storylist::addLayer(*this);
  // Without a completion to wait for, the panel is built here, before onEnter() returns.
  if (!looks.rowsEvent) {
    eventFromView("onRowsReady", nullptr);
    return;
  }
  requestRows();
}

void FriendListPanel::eventFromView(std::string name, engine::Ref*) {
  // "onRowsReady" counts only for a panel that names no rowsEvent. Once built, a repeated
  // completion is not taken as new rows but falls through to onPanelEvent().
  const bool rowsCame = looks.rowsEvent ? name == looks.rowsEvent : name == "onRowsReady";
  if (rowsCame && !built) {
    built = true;
    rows = receivedRows();
    onRowsArrived();
    // The order matters: onRowsArrived() may still change the rows, sorting fills sortedRows,
    // which the list is built from, and building fills slideRightNodes before the slide starts.
    setSortData();
    setUpUiLater();
    setOutPosition();
    showNodes("onEndShowNodes");
  } else if (name == "backToTop") {
    parentScene->eventFromView("showLeaderCharaImg", nullptr);
    // Comes last because it tells the scene to close this panel.
    parentScene->eventFromView(looks.leaveEvent, nullptr);
  } else if (name == "onACListSelect" && sortList) {
    engine::log("acList->touchIndex %d", sortList->touchIndex);
    sortIndex = sortList->touchIndex;
    onSort();
  } else if (name == "onACListOpen") {
    // The dim layer at z 3 covers the list and takes its touches, while the drop-down at z 4 stays
    // above it and can be used.
    engine::Node* dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
    popup::addTouchBarrier(dim);
    panelLayer->addChild(dim, kDimZ, kDimTag);
  } else if (name == "onACListClose") {
    // Looked up by tag, so a close with no dim layer present does nothing.
    if (engine::Node* dim = panelLayer->getChildByTag(kDimTag)) dim->removeFromParent();
  } else {
    onPanelEvent(name);
  }
}

void FriendListPanel::setSortData() { sortedRows = friendrow::sorted(rows, sortIndex); }

void FriendListPanel::onSort() {
  setSortData();
  setUpUiList();
}

void FriendListPanel::setUpUiLater() {
  storylist::addHeader(*this, looks.header, kHeaderShift);
  storylist::addBackButton(*this, [this] { onBack(nullptr); });
  setUpUiList();
  // The list is already built at this point; a panel with sort type 0 just goes without the
  // drop-down.
  if (looks.sortType == 0) return;
  sortList = NodeCommonACList::createWithParams(this, {{"type", looks.sortType},
                                                       {"default", sortIndex},
                                                       {"listCount", looks.sortCount},
                                                       {"rowHeight", 60},
                                                       {"margin", 20}});
  sortList->setPosition(visibleSize.width - 323, visibleSize.height / 2 + 280);
  panelLayer->addChild(sortList, kSortZ);
  slideRightNodes.push_back(sortList);
}

void FriendListPanel::setUpUiList() {
  // The content is never lower than the window, so a short list starts at the top edge: rows are
  // placed downwards from height, row i having its centre i + 0.5 pitches below it. An empty list
  // gives 474.
  const float height = std::max(kWindow.height, friendrow::kRowPitch * static_cast<float>(sortedRows.size()));
  engine::Node* content = engine::Node::create();
  content->setContentSize({kWindow.width, height});
  const bool summaryFirst = friendrow::summaryFirst(sortIndex);
  for (size_t i = 0; i < sortedRows.size(); ++i) {
    engine::Node* row = friendrow::makeRow(parentScene, this, sortedRows[i], summaryFirst);
    row->setTag(static_cast<int>(i));
    row->setPosition(kWindow.width / 2, height - friendrow::kRowPitch * static_cast<float>(i) - friendrow::kRowPitch / 2);
    addRowButtons(row, sortedRows[i], static_cast<int>(i));
    content->addChild(row);
  }
  if (sortedRows.empty()) addEmptyLine(content);
  const engine::Vec2 at((visibleSize.width - kWindow.width) / 2, visibleSize.height / 2 - kWindowDrop);
  if (listWindow) {
    // The old window must leave slideRightNodes before it is removed, or the next slide would
    // reach a node that may be gone.
    slideRightNodes.erase(std::remove(slideRightNodes.begin(), slideRightNodes.end(), listWindow), slideRightNodes.end());
    listWindow->removeFromParent();
  } else {
    // Added with the first window only; later windows take the same place and size, so the shields
    // still fit.
    storylist::addTapShields(*this, at, kWindow.height);
  }
  listWindow = storylist::addList(*this, content, kWindow, at);
}

void FriendListPanel::addEmptyLine(engine::Node* content) const {
  engine::Label* line = Manager::getCommonLbl(kEmptyLineSize);
  line->setDimensions(kWindow.width, friendrow::kRowPitch);
  line->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  line->setTextColor(kEmptyLineColor);
  line->setString(looks.emptyLine);
  // Puts the line's box where the first row would stand, one pitch high from the top of the
  // content.
  line->setPosition(0, content->getContentSize().height - friendrow::kRowPitch);
  content->addChild(line);
}

void FriendListPanel::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTop"); }

std::string FriendListPanel::chooseRow(engine::Ref* sender) {
  // The sender must be a node tagged with the row index, as addButton() arranges. The index refers
  // to the current order of sortedRows, so it no longer names the same friend after a new sort.
  chosenRow = dynamic_cast<engine::Node*>(sender)->getTag();
  // A tag outside the shown rows yields an empty id, which callers have to expect.
  if (chosenRow < 0 || chosenRow >= static_cast<int>(sortedRows.size())) return "";
  return fieldOf(sortedRows[static_cast<size_t>(chosenRow)], "USER_ID").asString();
}

void FriendListPanel::askPopup(const std::string& title, const std::string& message, const std::string& selector) {
  parentScene->showPopup({{"type", 1},
                          {"title", title},
                          {"message", message},
                          {"negativeSelector", ""},
                          {"positiveSelector", selector},
                          {"negativeBtnTitle", ""},
                          {"positiveBtnTitle", ""}});
}

void FriendListPanel::addButton(engine::Node* row, const char* image, float x, int index,
                                std::function<void(engine::Ref*)> onTap) {
  engine::Node* menu = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap), index);
  menu->setPosition(x, friendrow::kButtonY);
  row->addChild(menu, friendrow::kButtonZ);
}
