/*
 * Shows a button that unfolds a menu image by scaling it vertically, and tells the parent about
 * opening, selecting and closing. onButon starts both directions, and isListAnimating drops taps
 * until the running one has ended. Plain lists keep a tapped row in pendingIndex and apply it once
 * the menu has closed. Filter lists, types 3 and 4, apply it at once, stay open and mark the row
 * with a bar.
 */
#include "core/Manager.h"
#include "widgets/NodeCommonACList.h"

#include <algorithm>
#include <array>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/Ui.h"

namespace {

constexpr float kOpenSeconds = 0.1f;
constexpr float kClosePause = 0.05f;
constexpr int kRowZ = 2;
constexpr int kButtonZ = 2;
constexpr float kFilterRowOffset = 10;
constexpr float kBarDrop = 4;

struct ListLook {
  const char* menu;
  engine::Vec2 anchor;
  bool opensUp;
};

// Indexed by the "type" parameter. The anchor is the edge that stays fixed while the menu unfolds:
// the bottom for type 0, which grows upwards, the top for the others.
constexpr std::array<ListLook, 5> kLooks = {{
    {"image/live/sort_menu.png", {0.5f, 0}, true},
    {"image/friend/sort_menu.png", {0.5f, 1}, false},
    {"image/friend/sort_menu_short.png", {0.5f, 1}, false},
    {"image/live/frame_member_open.png", {0.5f, 1}, false},
    {"image/live/frame_member_open.png", {0.5f, 1}, false},
}};

// Types outside 0 to 4 take the nearest entry, so 7 looks like 4; isFilter does not clamp, so 7 is
// no filter.
const ListLook& lookOf(int type) { return kLooks[static_cast<size_t>(std::clamp(type, 0, 4))]; }

}  // namespace

NodeCommonACList* NodeCommonACList::createWithParams(BaseNode* parent, FieldMap params) {
  NodeCommonACList* node = createNode<NodeCommonACList>();
  if (node) {
    node->parentNode = parent;
    node->params = std::move(params);
  }
  return node;
}

void NodeCommonACList::onEnter() {
  BaseNode::onEnter();
  // A node can enter a scene more than once; its children are built the first time only.
  if (isBuilt) {
    return;
  }
  isBuilt = true;
  initValues();
  setUpUi();
}

bool NodeCommonACList::isFilter() const { return listType == 3 || listType == 4; }

void NodeCommonACList::setUpUi() {
  // Read first, since isFilter, buttonImage and the look all depend on it.
  listType = fieldOf(params, "type").asInt();
  listCount = fieldOf(params, "listCount").asInt();
  rowHeight = fieldOf(params, "rowHeight").asFloat();
  margin = fieldOf(params, "margin").asFloat();
  touchIndex = pendingIndex = fieldOf(params, "default").asInt();
  const ListLook& look = lookOf(listType);
  menuImage = ui::sprite(Manager::getPathServerImage(look.menu));
  menuImage->setAnchorPoint(look.anchor);
  const float y = look.opensUp ? margin : -margin;
  menuImage->setPosition(isFilter() ? engine::Vec2(-180, -4 + y) : engine::Vec2(0, y));
  // Zero height hides the menu until onButon scales it to 1.
  menuImage->setScale(1, 0);
  addChild(menuImage, 0);
  if (isFilter()) {
    bar = ui::sprite(Manager::getPathServerImage("image/another/bar_member_right.png"));
    bar->setAnchorPoint(engine::Vec2(0, 0));
    menuImage->addChild(bar);
    moveBar();
  }
  const float menuWidth = menuImage->getContentSize().width;
  const float rowOffset = isFilter() ? kFilterRowOffset : 0;
  for (int i = 0; i < listCount; ++i) {
    engine::Node* row = ui::invisibleButton(engine::Size(menuWidth, rowHeight), [this](engine::Ref* s) { onItem(s); }, i);
    // Rows stack upwards from index 0 at the bottom. With a rowHeight of 40 and the filter offset
    // of 10, row 2 is centred at 2 * 40 + 20 + 10 = 110. The index is also the row's tag, which
    // onItem reads back.
    row->setPosition(menuWidth / 2, static_cast<float>(i) * rowHeight + rowHeight / 2 + rowOffset);
    menuImage->addChild(row, kRowZ);
  }
  button = ui::imageButton(Manager::getPathServerImage(buttonImage()), [this](engine::Ref* s) { onButon(s); });
  addChild(button, kButtonZ);
}

std::string NodeCommonACList::buttonImage() const {
  if (listType == 3) {
    return isOpen ? "image/another/btn_menber_close.png" : "image/another/btn_menber_open.png";
  }
  if (listType == 4) {
    return isOpen ? "image/live/btn_member_close.png" : "image/live/btn_member_open.png";
  }
  const char* folder = listType == 0 ? "image/live/" : "image/friend/";
  // Picture names count from 1: touchIndex 0 shows btn_sort1.png.
  return std::string(folder) + "btn_sort" + std::to_string(touchIndex + 1) + ".png";
}

void NodeCommonACList::redrawButton() {
  ui::setButtonImage(ui::buttonItem(button), Manager::getPathServerImage(buttonImage()));
}

void NodeCommonACList::moveBar() {
  if (bar) {
    bar->setPosition(0, static_cast<float>(touchIndex) * rowHeight + margin - kBarDrop);
  }
}

bool NodeCommonACList::canAction() const { return !isOpen && !isAnimating; }

void NodeCommonACList::clearList() {
  redrawButton();
  // Otherwise the next close would see two different indexes and put the old choice back over the
  // owner's.
  pendingIndex = touchIndex;
  if (isFilter()) {
    moveBar();
  }
}

void NodeCommonACList::report(const std::string& name) {
  if (parentNode) {
    parentNode->eventFromView(name, nullptr);
  }
}

void NodeCommonACList::onButon(engine::Ref*) {
  if (isListAnimating) {
    return;
  }
  Manager::playSE(Manager::kSeNegative, true);
  isListAnimating = true;
  if (isOpen) {
    closeList();
    return;
  }
  // Set as opening starts, but cleared only in finishClose, once closing has ended.
  isOpen = true;
  redrawButton();
  menuImage->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 1, 1),
                                                engine::CallFunc::create([this] { isListAnimating = false; })));
  report("onACListOpen");
}

void NodeCommonACList::closeList() {
  menuImage->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 1, 0),
                                                engine::DelayTime::create(kClosePause),
                                                engine::CallFunc::create([this] { finishClose(); })));
}

void NodeCommonACList::finishClose() {
  // A filter list has already made the two equal in onItem, so it closes without a second select
  // report.
  if (pendingIndex != touchIndex) {
    touchIndex = pendingIndex;
    engine::log("ACLIST - touchIndex[%d]", touchIndex);
    report("onACListSelect");
  } else {
    engine::log("現在と同じ");
  }
  report("onACListClose");
  // Still open during both reports, so canAction is false inside the parent's handlers. The redraw
  // comes last because the button picture depends on isOpen and touchIndex.
  isOpen = false;
  isListAnimating = false;
  redrawButton();
}

void NodeCommonACList::onItem(engine::Ref* sender) {
  if (isListAnimating) {
    return;
  }
  auto* row = dynamic_cast<engine::Node*>(sender);
  // A sender that is not a node keeps the current choice.
  pendingIndex = row ? row->getTag() : touchIndex;
  engine::log("TAG %d", pendingIndex);
  if (!isFilter()) {
    // The menu is open here, so this starts closing; finishClose then applies pendingIndex.
    onButon(nullptr);
    return;
  }
  if (pendingIndex != touchIndex) {
    touchIndex = pendingIndex;
    report("onACListSelect");
    moveBar();
  }
}
