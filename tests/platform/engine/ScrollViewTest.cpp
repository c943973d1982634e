/*
 * Checks scroll views and lists through the container's position, the events they report and
 * simulated touches. The fixture builds one standard view whose listener appends each event to a
 * shared list, which the tests search after jumping, scrolling or dragging. The container is 400
 * taller than the window, so its y runs from -400 at the top to 0 at the bottom. Timed movement
 * advances only as the test steps frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ScrollView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ScrollViews : public EngineFixture {
 protected:
  // A vertical 200 x 100 window at (100, 100) onto a 200 x 500 container.
  ScrollView* addView(Scene* scene) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 100));
    view->setInnerContainerSize(Size(200, 500));
    view->setPosition(100, 100);
    // Listening starts before the view joins the scene; events gather here for the whole test and
    // are not cleared between drags.
    view->addEventListener([this](Ref*, ScrollView::EventType type) { events.push_back(type); });
    scene->addChild(view);
    return view;
  }
  // Moves in equal steps with one frame after each, so the view sees a gradual drag. The touch
  // ends at the target, and steps must be at least 1 for any move to be sent.
  void drag(Vec2 from, Vec2 to, int steps) {
    backend.touchBegan(0, from);
    for (int i = 1; i <= steps; ++i) {
      backend.touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
      backend.stepFrames(1);
    }
    backend.touchEnded(0, to);
  }
  bool saw(ScrollView::EventType type) const { return std::find(events.begin(), events.end(), type) != events.end(); }
  std::vector<ScrollView::EventType> events;
};

TEST_F(ScrollViews, the_container_starts_at_the_top_and_children_go_into_it) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
  Node* content = Node::create();
  // The child is added through the view but lands in the inner container, and the view still finds
  // it by its tag.
  view->addChild(content, 1, 401);
  EXPECT_EQ(content->getParent(), view->getInnerContainer());
  EXPECT_EQ(view->getChildByTag(401), content);
}

TEST_F(ScrollViews, jumps_to_percentages_place_the_container) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  struct Case {
    float percent;
    float y;
  };
  // The position is -400 + 4 * percent, so 25 gives -300. Percentages outside 0 to 100 are held to
  // the nearer end.
  for (const Case& c : {Case{0, -400}, Case{25, -300}, Case{100, 0}, Case{150, 0}, Case{-10, -400}}) {
    view->jumpToPercentVertical(c.percent);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, c.y) << c.percent;
  }
  view->jumpToTop();
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -400);
  view->jumpToBottom();
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
  EXPECT_TRUE(saw(ScrollView::EventType::CONTAINER_MOVED));
}

TEST_F(ScrollViews, a_timed_scroll_arrives_on_time_and_reports_its_end) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  view->scrollToPercentVertical(50, 0.5f, true);
  // Half a second is 30 frames: after 15 the container must be under way, and after 31 it must
  // rest at -200. The midway test gives only bounds because the scroll is eased.
  backend.stepFrames(15);
  const float midway = view->getInnerContainerPosition().y;
  EXPECT_GT(midway, -400);
  EXPECT_LT(midway, -200);
  backend.stepFrames(16);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200);
  EXPECT_FALSE(view->isAutoScrolling());
  EXPECT_TRUE(saw(ScrollView::EventType::AUTOSCROLL_ENDED));
}

TEST_F(ScrollViews, a_drag_scrolls_only_along_the_direction_and_never_past_the_bounds_without_bounce) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  // Without this the container could glide on after the touch ends and blur the exact positions
  // below.
  view->setInertiaScrollEnabled(false);
  // The finger moves 60 both ways, but only y follows: -400 + 60 = -340.
  drag(Vec2(200, 120), Vec2(260, 180), 6);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -340);
  EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING_BEGAN));
  EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING));
  // Pulling down by 80 from -340 would reach -420, so the container stops at -400.
  drag(Vec2(200, 190), Vec2(200, 110), 4);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -400);
  EXPECT_TRUE(saw(ScrollView::EventType::SCROLL_TO_TOP));
}

TEST_F(ScrollViews, with_bounce_a_pull_past_the_top_springs_back) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  view->setBounceEnabled(true);
  // The container already rests at the top, so this pull takes it beyond its range, and the frames
  // that follow bring it back.
  drag(Vec2(200, 190), Vec2(200, 130), 4);
  EXPECT_LT(view->getInnerContainerPosition().y, -400);
  backend.stepFrames(30);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -400);
  EXPECT_TRUE(saw(ScrollView::EventType::BOUNCE_TOP));
}

TEST_F(ScrollViews, touches_outside_the_window_are_left_to_others) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  // The window spans y 100 to 200, so a drag starting at 300 misses it.
  drag(Vec2(200, 300), Vec2(200, 360), 4);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -400);
}

TEST_F(ScrollViews, the_scroll_bar_follows_the_offset_and_can_stay_shown) {
  Scene* scene = runScene();
  ScrollView* view = addView(scene);
  view->setScrollBarAutoHideEnabled(false);
  view->setScrollBarColor(Color3B{178, 178, 178});
  view->setScrollBarPositionFromCorner(Vec2(4, 4));
  const Rect top = view->getVerticalScrollBarRect();
  // The bar keeps 4 from the corner within a window 100 high: its upper end is at 96 at the top,
  // and its lower end at 4 at the bottom.
  EXPECT_FLOAT_EQ(top.getMaxY(), 96);
  view->jumpToBottom();
  EXPECT_FLOAT_EQ(view->getVerticalScrollBarRect().getMinY(), 4);
  view->setScrollBarEnabled(false);
  EXPECT_EQ(view->getVerticalScrollBarRect().size.width, 0);
}

}  // namespace

#include "engine/ListView.h"

namespace {

TEST_F(ScrollViews, a_list_stacks_its_items_from_the_top_with_margins) {
  Scene* scene = runScene();
  ListView* list = ListView::create();
  list->setContentSize(Size(200, 100));
  list->setItemsMargin(10);
  list->setGravity(ListView::Gravity::LEFT);
  scene->addChild(list);
  for (const float height : {40.0f, 60.0f, 30.0f}) {
    Node* row = Node::create();
    row->setContentSize(Size(150, height));
    list->pushBackCustomItem(row);
  }
  // Heights 40 + 60 + 30 and two margins of 10 make 150, so the first row's lower edge is at 150 -
  // 40 = 110.
  EXPECT_EQ(list->getInnerContainerSize(), Size(200, 150));
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 110));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));
  list->removeItem(1);
  // The rows left need only 40 + 10 + 30 = 80, but the container never gets smaller than the
  // list's own height of 100.
  EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
  EXPECT_EQ(list->getIndex(list->getItems().back()), 1);
  EXPECT_EQ(list->getItem(5), nullptr);
}

}  // namespace
