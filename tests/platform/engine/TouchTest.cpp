/*
 * Checks the order in which the event dispatcher delivers touches and custom events, and who is
 * left out. The fixture makes listeners that write their name and the phase into a shared log, so
 * each test registers some, sends touches through the backend or the dispatcher, and compares the
 * whole log. Comparing it whole catches extra calls as well as missing or misplaced ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

class Touches : public EngineFixture {
 protected:
  std::vector<std::string> log;

  // The value returned from began decides whether the listener claims the touch and so hears its
  // end; swallowing is a separate setting that matters only for a claimed touch. The name is
  // captured by value because the handlers run after this call returns.
  std::shared_ptr<EventListenerTouchOneByOne> listener(const std::string& name, bool claims, bool swallows) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    l->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back(name + ":began");
      return claims;
    };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    return l;
  }
  EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }
};

TEST_F(Touches, fixed_priorities_run_lowest_first_and_equal_ones_in_order_added) {
  runScene();
  dispatcher().addEventListenerWithFixedPriority(listener("p5", false, false), 5);
  dispatcher().addEventListenerWithFixedPriority(listener("m1a", false, false), -1);
  dispatcher().addEventListenerWithFixedPriority(listener("m1b", false, false), -1);
  dispatcher().addEventListenerWithFixedPriority(listener("m9", false, false), -9);
  backend.tap(Vec2(10, 10));
  // No listener claims the touch, so no end is logged. The two at -1 keep the order in which they
  // were added.
  EXPECT_EQ(log, (std::vector<std::string>{"m9:began", "m1a:began", "m1b:began", "p5:began"}));
}

TEST_F(Touches, scene_graph_listeners_go_topmost_first_between_the_fixed_bands) {
  Scene* scene = runScene();
  Node* below = Node::create();
  Node* above = Node::create();
  // The higher node is added first, so the expected order can come only from the z order, not from
  // the order of adding.
  scene->addChild(above, 10);
  scene->addChild(below, 1);
  dispatcher().addEventListenerWithSceneGraphPriority(listener("below", false, false), below);
  dispatcher().addEventListenerWithSceneGraphPriority(listener("above", false, false), above);
  dispatcher().addEventListenerWithFixedPriority(listener("late", false, false), 1);
  dispatcher().addEventListenerWithFixedPriority(listener("early", false, false), -1);
  backend.tap(Vec2(10, 10));
  // Negative fixed priorities run before the scene's listeners and positive ones after them.
  EXPECT_EQ(log, (std::vector<std::string>{"early:began", "above:began", "below:began", "late:began"}));
}

TEST_F(Touches, a_swallowing_claim_stops_the_touch_and_only_claimers_see_the_end) {
  runScene();
  // This one is set to swallow but does not claim, so the touch passes on to the next.
  dispatcher().addEventListenerWithFixedPriority(listener("refuses", false, true), -3);
  dispatcher().addEventListenerWithFixedPriority(listener("claims", true, true), -2);
  // It would claim the touch, but the listener before it swallows the touch, so it hears neither
  // phase.
  dispatcher().addEventListenerWithFixedPriority(listener("never", true, false), -1);
  backend.tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"refuses:began", "claims:began", "claims:ended"}));
}

TEST_F(Touches, swallowing_can_change_during_a_touch) {
  runScene();
  auto first = listener("first", true, false);
  dispatcher().addEventListenerWithFixedPriority(first, -2);
  dispatcher().addEventListenerWithFixedPriority(listener("second", true, false), -1);
  backend.touchBegan(0, Vec2(1, 1));
  // Both listeners have already claimed the touch. Swallowing set now applies from the next phase:
  // the first hears the end and the second does not.
  first->setSwallowTouches(true);
  backend.touchEnded(0, Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"first:began", "second:began", "first:ended"}));
}

TEST_F(Touches, listeners_of_hidden_or_removed_nodes_hear_nothing) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  // The listener claims touches, so a delivery in either case, hidden on the stage or visible but
  // removed, would leave lines in the log.
  dispatcher().addEventListenerWithSceneGraphPriority(listener("node", true, false), node);
  node->setVisible(false);
  backend.tap(Vec2(1, 1));
  node->setVisible(true);
  node->removeFromParent();
  backend.stepFrames(1);
  backend.tap(Vec2(1, 1));
  EXPECT_TRUE(log.empty());
}

TEST_F(Touches, all_at_once_listeners_get_unswallowed_touches_with_their_ids) {
  runScene();
  std::vector<int> ids;
  auto all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) ids.push_back(t->getId());
  };
  dispatcher().addEventListenerWithFixedPriority(all, 1);
  // Both touches go in one dispatch, and the listener gets their ids in the order given.
  dispatcher().dispatchTouches(TouchPhase::Began, {{3, Vec2(1, 1)}, {7, Vec2(2, 2)}});
  EXPECT_EQ(ids, (std::vector<int>{3, 7}));
}

TEST_F(Touches, custom_events_reach_listeners_by_name) {
  runScene();
  int heard = 0;
  dispatcher().addCustomEventListener("event_renderer_recreated", [&](EventCustom*) { ++heard; });
  // Nobody listens for this name; it must not count towards the other event.
  dispatcher().dispatchCustomEvent("other");
  dispatcher().dispatchCustomEvent("event_renderer_recreated");
  EXPECT_EQ(heard, 1);
}

TEST_F(Touches, a_handler_may_dispatch_again_while_a_touch_is_delivered) {
  runScene();
  int heard = 0;
  for (int i = 0; i < 3; ++i) {
    dispatcher().addCustomEventListener("nested" + std::to_string(i), [&](EventCustom*) { ++heard; });
  }
  auto outer = listener("outer", true, false);
  // Replaces only the began handler, so the end is still logged by the handler the helper set.
  outer->onTouchBegan = [&](Touch*, Event*) {
    // Each dispatch runs inside the delivery of the touch. The outer delivery must then carry on
    // to the next listener.
    for (int i = 0; i < 3; ++i) dispatcher().dispatchCustomEvent("nested" + std::to_string(i));
    log.push_back("outer:began");
    return true;
  };
  dispatcher().addEventListenerWithFixedPriority(outer, -2);
  dispatcher().addEventListenerWithFixedPriority(listener("after", false, false), -1);
  // The second tap shows that the nested dispatches left the dispatcher usable: three events in
  // each of two rounds make 6.
  for (int round = 0; round < 2; ++round) backend.tap(Vec2(5, 5), round);
  EXPECT_EQ(heard, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:began", "after:began", "outer:ended", "outer:began", "after:began",
                                           "outer:ended"}));
}
