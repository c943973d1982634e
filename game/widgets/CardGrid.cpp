/*
 * Builds the parts of a sideways card grid onto a panel and works out where its page arrows scroll
 * to. The functions keep no state of their own: nodes go onto the panel's layer, the window,
 * slider and arrows are also listed in slideRightNodes, and taps come back through the callbacks
 * passed in. turnPage scrolls to what pageTarget computes, and openSortPopup links its two pages
 * with addPageTab and hands both to the caller.
 */
#include "widgets/CardGrid.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "engine/ScrollView.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonSlider.h"

namespace cardgrid {

namespace {
constexpr float kSliderShiftX = -402;
constexpr float kSliderDrop = 284;
constexpr float kWindowDrop = 280;
constexpr float kArrowInset = 80;
constexpr float kShieldSize = 800;
constexpr float kPageSeconds = 0.1f;
constexpr float kTabY = 365;
constexpr float kTabShiftX = 100;
constexpr engine::Size kTabSize{200, 80};
constexpr engine::Vec2 kDecideAt{270, -170};
// Above the window and its shields (1) and the slider (2) on the panel's layer.
constexpr int kButtonZ = 3;

engine::Node* addButton(engine::Node* parent, const char* image, const engine::Vec2& at, ui::TapCallback onTap) {
  engine::Node* menu = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap));
  menu->setPosition(at);
  parent->addChild(menu, kButtonZ);
  return menu;
}

// Pressed, the tab's page gives way to the other one.
void addPageTab(engine::Node* page, engine::Node* other, float x) {
  // The tab is a child of its own page, so it is hidden along with it. The handler keeps bare
  // pointers, so both pages must last as long as either tab can be tapped.
  engine::Node* tab = ui::invisibleButton(kTabSize, [page, other](engine::Ref*) {
    Manager::playSE(Manager::kSePositive, false);
    page->setVisible(false);
    other->setVisible(true);
  }, engine::Node::INVALID_TAG);
  tab->setPosition(x, kTabY);
  page->addChild(tab, 2);
}
}  // namespace

NodeCommonSlider* addSlider(BaseNode& panel) {
  NodeCommonSlider* slider = NodeCommonSlider::createWithParentNode(
      &panel, {{"TYPE", 0},
               {"WIDTH", 800},
               {"HEIGHT", 17},
               {"IMAGE_NAME", Manager::getPathServerImage("image/another/bar_scroll.png")},
               {"DEFAULT", 0}});
  slider->setPosition(panel.visibleSize.width / 2 + kSliderShiftX, panel.visibleSize.height / 2 - kSliderDrop);
  panel.panelLayer->addChild(slider, 2);
  panel.slideRightNodes.push_back(slider);
  return slider;
}

engine::ScrollView* addWindow(BaseNode& panel, std::function<void()> onScroll) {
  engine::ScrollView* view = ui::sidewaysWindow(kWindow, std::move(onScroll));
  view->setPosition((panel.visibleSize.width - kWindow.width) / 2, panel.visibleSize.height / 2 - kWindowDrop);
  panel.panelLayer->addChild(view, 1);
  panel.slideRightNodes.push_back(view);
  // Cards scrolled out of the window lie under these and take no tap.
  for (const float x : {view->getPositionX() - kShieldSize / 2, view->getPositionX() + kWindow.width + kShieldSize / 2}) {
    // Each shield's middle lies 400 outside a window edge, half its own width, so its near side
    // meets that edge.
    engine::Node* shield = ui::invisibleButton({kShieldSize, kShieldSize}, [](engine::Ref*) {}, engine::Node::INVALID_TAG);
    shield->setPosition(x, panel.visibleSize.height / 2);
    panel.panelLayer->addChild(shield, 1);
  }
  return view;
}

void addArrows(BaseNode& panel, const std::function<void(engine::Ref*, int)>& onPage) {
  const float y = panel.visibleSize.height / 2 - kBoardDrop;
  // Each handler holds its own copy of onPage, since it runs long after the reference passed in
  // may be gone.
  panel.slideRightNodes.push_back(addButton(panel.panelLayer, "image/another/btn_left.png", {kArrowInset, y},
                                            [onPage](engine::Ref* s) { onPage(s, -1); }));
  panel.slideRightNodes.push_back(addButton(panel.panelLayer, "image/another/btn_right.png",
                                            {panel.visibleSize.width - kArrowInset, y},
                                            [onPage](engine::Ref* s) { onPage(s, 1); }));
}

// The offset runs from 0 at the left end to range at the right. With a 939 window over a 2000 wide
// container, range is 1061 and pages is 2: from 0 the right arrow gives 939 / 1061, about 88.5,
// and from 939 current is 1, so 1878 / 1061 is clamped to 100.
float pageTarget(const engine::ScrollView* view, float offset, int direction) {
  const float page = view->getContentSize().width;
  const float range = view->getInnerContainerSize().width - page;
  // Leaves before dividing by range. Real targets lie in 0 to 100, so turnPage can tell -1 apart
  // and stay put.
  if (range <= 0) return -1;
  const float pages = std::ceil(range / page);
  const int current = static_cast<int>(pages * offset / range);
  return std::clamp(static_cast<float>(current + direction) * page / range, 0.0f, 1.0f) * 100;
}

void turnPage(engine::ScrollView* view, float offset, int direction) {
  const float target = pageTarget(view, offset, direction);
  if (target >= 0) view->scrollToPercentHorizontal(target, kPageSeconds, false);
}

SortPopup openSortPopup(BaseNode& panel, std::function<void()> onDecide, std::function<void()> onClose) {
  Manager::playSE(Manager::kSePositive, false);
  const popup::Frame frame = popup::open(&panel, kSortPopupTag);
  popup::scaleIn(frame.content);
  const engine::Vec2 centre(panel.visibleSize.width / 2, panel.visibleSize.height / 2);
  SortPopup opened;
  for (engine::Node** page : {&opened.sortPage, &opened.filterPage}) {
    *page = ui::sprite(Manager::getPathServerImage(page == &opened.sortPage ? "image/another/popup_sort1.png"
                                                                           : "image/another/popup_sort2.png"));
    (*page)->setPosition(centre);
    frame.content->addChild(*page);
  }
  opened.filterPage->setVisible(false);
  const engine::Size size = opened.sortPage->getContentSize();
  addPageTab(opened.sortPage, opened.filterPage, size.width / 2 + kTabShiftX);
  addPageTab(opened.filterPage, opened.sortPage, opened.filterPage->getContentSize().width / 2 - kTabShiftX);
  // The buttons hang on the frame's content, not on a page, so they stay when the tabs swap pages.
  // Neither closes the popup itself: that is left to the callbacks, which must not be empty, as
  // calling an empty std::function throws.
  addButton(frame.content, "image/another/btn_kettei.png", centre + kDecideAt, [onDecide = std::move(onDecide)](engine::Ref*) {
    Manager::playSE(Manager::kSePositive, false);
    onDecide();
  });
  addButton(frame.content, "image/another/btn_close.png", {centre.x + size.width / 2 - 10, centre.y + size.height / 2 - 10},
            [onClose = std::move(onClose)](engine::Ref*) {
              Manager::playSE(Manager::kSeNegative, false);
              onClose();
            });
  return opened;
}

engine::Node* addListShield(BaseNode& panel, engine::Node* page) {
  engine::Node* shield = engine::LayerColor::create({30, 30, 30, 0}, panel.visibleSize.width, panel.visibleSize.height);
  popup::addTouchBarrier(shield);
  // Above the page's tab (2) and below the girl list, which GirlChooser puts on the same page at
  // 4.
  page->addChild(shield, 3);
  return shield;
}

}  // namespace cardgrid
