/*
 * Checks when scheduled callbacks run by stepping the backend a fixed number of frames and
 * counting the calls. The expected counts rest on 60 frames a second.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

class Schedules : public EngineFixture {};

TEST_F(Schedules, interval_selectors_fire_once_per_interval) {
  Scene* scene = runScene();
  struct Case {
    float interval;
    int frames;
    int expected;
  };
  // Interval 0 fires on each frame and 0.5 s twice in 60 frames; 0.25 s needs 15 frames, so 14
  // give nothing.
  const Case cases[] = {{0, 10, 10}, {0.5f, 60, 2}, {0.1f, 60, 10}, {1.0f / 60, 30, 30}, {0.25f, 14, 0}};
  for (const Case& c : cases) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, c.interval, "tick");
    backend.stepFrames(c.frames);
    EXPECT_EQ(fired, c.expected) << "interval " << c.interval;
    node->removeFromParent();
  }
}

TEST_F(Schedules, schedule_once_repeat_and_unschedule) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int once = 0, repeated = 0, updates = 0;
  node->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
  // The repeat count of 2 comes on top of the first call, which makes three.
  node->schedule([&](float) { ++repeated; }, 0.05f, 2, 0, "thrice");
  node->schedule([&](float) {
    // Unscheduling from inside the callback must hold at once: the third call is the last.
    if (++updates == 3) node->unschedule("self");
  }, 0, "self");
  backend.stepFrames(60);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Schedules, update_runs_only_while_the_node_is_on_stage) {
  struct Counter : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  Scene* scene = runScene();
  auto* counter = makeAutoreleased<Counter>();
  // Keeps the counter alive while it has no parent, since its count is read before it is added and
  // after it is removed.
  counter->retain();
  counter->scheduleUpdate();
  backend.stepFrames(3);
  EXPECT_EQ(counter->updates, 0);
  scene->addChild(counter);
  backend.stepFrames(3);
  EXPECT_EQ(counter->updates, 3);
  counter->removeFromParentAndCleanup(true);
  backend.stepFrames(3);
  EXPECT_EQ(counter->updates, 3);
  counter->release();
}
