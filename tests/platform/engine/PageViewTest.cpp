/*
 * Drags and jumps a three-page view and checks which page it settles on. The current index and the
 * offset of the inner container must agree: page n lies at -400 * n. Drags differ in length and in
 * speed, because either can decide whether the page turns.
 */
#include <gtest/gtest.h>

#include "engine/PageView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PageViews : public EngineFixture {
 protected:
  // Three 400 x 200 pages in a view at the origin.
  PageView* addView(Scene* scene) {
    PageView* view = PageView::create();
    view->setContentSize(Size(400, 200));
    for (int i = 0; i < 3; ++i) view->addPage(Node::create());
    // Counts the listener's events whatever their type.
    view->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
    scene->addChild(view);
    return view;
  }
  // Moves in equal parts with one frame for each, so the number of steps sets the speed. The
  // finger lifts with no frame in between, so the view sees no pause before the release.
  void drag(Vec2 from, Vec2 to, int steps) {
    backend.touchBegan(0, from);
    for (int i = 1; i <= steps; ++i) {
      backend.touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
      backend.stepFrames(1);
    }
    backend.touchEnded(0, to);
  }
  int turns = 0;
};

TEST_F(PageViews, pages_sit_side_by_side_and_jumps_show_them_at_once) {
  Scene* scene = runScene();
  PageView* view = addView(scene);
  EXPECT_EQ(view->getInnerContainerSize(), Size(1200, 200));
  EXPECT_FLOAT_EQ(view->getItem(2)->getPositionX(), 800);
  view->setCurrentPageIndex(2);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800);
  // An index past the end is held to the last page.
  view->setCurrentPageIndex(7);
  EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(PageViews, a_slow_drag_past_half_a_page_settles_on_the_next_and_reports_turning) {
  Scene* scene = runScene();
  PageView* view = addView(scene);
  // 250 units to the left is more than half of the 400-wide page, at a slow 10 per frame.
  drag(Vec2(350, 100), Vec2(100, 100), 25);
  // Gives the view time to glide into place before the exact position is checked.
  backend.stepFrames(30);
  EXPECT_EQ(view->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
  EXPECT_EQ(turns, 1);
}

TEST_F(PageViews, a_short_slow_drag_springs_back_to_the_same_page) {
  Scene* scene = runScene();
  PageView* view = addView(scene);
  // Only 50 units at 2 per frame: neither the distance nor the speed is enough to turn.
  drag(Vec2(300, 100), Vec2(250, 100), 25);
  backend.stepFrames(30);
  EXPECT_EQ(view->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(PageViews, a_quick_throw_turns_one_page) {
  Scene* scene = runScene();
  PageView* view = addView(scene);
  // 80 units is well short of half a page, so it must be the speed of 40 per frame that turns it.
  drag(Vec2(300, 100), Vec2(220, 100), 2);
  backend.stepFrames(30);
  EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

}  // namespace
