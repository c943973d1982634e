/*
 * Builds a panel around a two-column scrolling list and supplies the pieces its rows are made of.
 * The build returns the scroll view without rows; the caller then adds frames and labels, placed
 * by row index from the top of the container. The scroll position lives in DataUser, so it
 * outlasts the panel and is shared by the lists built here. Pieces that slide are entered in the
 * panel's left or right nodes as they are added.
 */
#include "widgets/menu/ItemListFrame.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/menu/SettingsFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace itemframe {

namespace {
constexpr float kListWidth = 1035;
constexpr float kLinePitch = 139;
constexpr float kFirstColumnX = 265;
constexpr float kColumnStep = 486;
constexpr float kHeaderShiftX = 328;
constexpr float kBackShiftX = 488;
constexpr float kSwitchShiftX = 428;
constexpr float kTopRowLift = 270;
constexpr int kTopZ = 3;
constexpr int kListZ = 1;
constexpr int kRowTagBase = 100;
constexpr const char* kBackImage = "image/system/btn_back.png";
constexpr const char* kBackground = "image/bg/bg5.png";

engine::Node* addAt(engine::Node* layer, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  layer->addChild(node, z);
  return node;
}

void rememberScroll(engine::ScrollView* view) {
  view->addEventListener([view](engine::Ref*, engine::ScrollView::EventType type) {
    if (type != engine::ScrollView::EventType::SCROLLING && type != engine::ScrollView::EventType::CONTAINER_MOVED) return;
    const float range = view->getInnerContainerSize().height - view->getContentSize().height;
    // A list no taller than its window has nothing to scroll; leaving here avoids a division by
    // zero and keeps the earlier position.
    if (range <= 0) return;
    // Stores 1 at the top and 0 at the bottom: with a container of 1390 in a window of 500 the
    // range is 890, and the top has the container at y -890.
    DataUser::getInstance()->menuListScrollPercent = -view->getInnerContainerPosition().y / range;
  });
}

void restoreScroll(engine::ScrollView* view) {
  const float kept = DataUser::getInstance()->menuListScrollPercent;
  view->jumpToTop();
  // NaN equals nothing, itself included, so it needs its own test; in both cases the list stays at
  // the top.
  if (kept == kNoScrollPosition || std::isnan(kept)) return;
  // The view counts its percentage from the top, the kept value from the bottom, hence the
  // reversal: 0.75 kept becomes 25 percent.
  view->jumpToPercentVertical((1 - kept) * 100);
}
}  // namespace

engine::ScrollView* build(BaseNode& panel, const Layout& layout, int rows, ui::TapCallback onBack) {
  const float w = panel.visibleSize.width;
  const float h = panel.visibleSize.height;
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  panel.addChild(layer, 0);
  panel.panelLayer = layer;
  popup::addTouchBarrier(layer);
  // The number both tells that the screen is wide and picks the picture. It is added before the
  // common background at the same z, so that one is drawn over it.
  if (const int wide = DataUser::getInstance()->isWideScreen) {
    addAt(layer, settingsframe::picture(engine::formatText("image/bg/bg_x%d.png", wide)), {w / 2, h / 2}, 0);
  }
  addAt(layer, settingsframe::picture(kBackground), {w / 2, h / 2}, 0);
  panel.slideLeftNodes.push_back(addAt(layer, settingsframe::picture(layout.header), {w / 2 - kHeaderShiftX, h / 2 + kTopRowLift}, kTopZ));
  panel.slideLeftNodes.push_back(
      addAt(layer, settingsframe::button(kBackImage, std::move(onBack)), {w / 2 - kBackShiftX, h / 2 + kTopRowLift}, kTopZ));
  // The event name is copied into the callback, since the layout is only a reference and may be
  // gone by the time of the tap.
  const auto onSwitch = [&panel, event = std::string(layout.switchEvent)](engine::Ref*) {
    if (panel.isAnimating) {
      engine::log("Animating!!!!");
      return;
    }
    // Set before the nodes are hidden, so a second tap during the slide ends at the check above
    // and cannot send the event twice.
    panel.isAnimating = true;
    Manager::playSE(Manager::kSePositive, false);
    panel.hideNodes(event);
  };
  panel.slideRightNodes.push_back(addAt(layer, settingsframe::button(layout.switchImage, onSwitch),
                                        {w / 2 + kSwitchShiftX, h / 2 + kTopRowLift}, kTopZ));
  panel.slideRightNodes.push_back(addAt(layer, settingsframe::picture(layout.frame), {w / 2, h / 2 - layout.frameDrop}, 0));

  const engine::Size window{kListWidth, layout.windowHeight};
  // An odd last row still takes a full line: 5 rows give 3 lines, 417 high. Dividing as integers
  // would lose that line. The container is never lower than the window, even with no rows.
  const float height = std::max(layout.windowHeight, std::ceil(static_cast<float>(rows) / 2) * kLinePitch);
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(window);
  view->setInnerContainerSize({kListWidth, height});
  view->setAnchorPoint({0, 0});
  const engine::Vec2 at{(w - kListWidth) / 2, h / 2 - layout.windowDrop};
  panel.slideRightNodes.push_back(addAt(layer, view, at, kListZ));
  // Needs the container's size set above. It comes before the listener is attached, so the jumps
  // made here do not overwrite the kept position.
  restoreScroll(view);
  rememberScroll(view);
  const auto shields = storylist::addTapShields(panel, at, layout.windowHeight);
  panel.slideRightNodes.push_back(shields.first);
  panel.slideRightNodes.push_back(shields.second);
  return view;
}

// Rows run left to right, then down, with heights measured from the container's bottom: row 3 in a
// height of 417 is at x 265 + 486 = 751, y 417 - 139 - 69.5 = 208.5.
engine::Vec2 rowCentre(int i, float containerHeight) {
  const int column = i % 2;
  const int line = i / 2;
  return {kFirstColumnX + kColumnStep * static_cast<float>(column), containerHeight - kLinePitch * static_cast<float>(line) - kLinePitch / 2};
}

// The place is the lower left corner of the box, not its centre, and the label is returned without
// a parent.
engine::Label* rowLabel(int size, const engine::Size& box, engine::TextHAlignment align, const char* color,
                        const engine::Vec2& at, const std::string& text) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(box.width, box.height);
  label->setAlignment(align, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(color, 255));
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  label->setString(text);
  return label;
}

// The container must already have its final height, as the row's place is worked out from it once.
// The tag lets a row be found again by index: row 3 has tag 103.
engine::Node* addRowFrame(engine::Node* container, const std::string& image, int i) {
  engine::Node* frame = settingsframe::picture(image);
  frame->setPosition(rowCentre(i, container->getContentSize().height));
  container->addChild(frame, 1, kRowTagBase + i);
  return frame;
}

}  // namespace itemframe
