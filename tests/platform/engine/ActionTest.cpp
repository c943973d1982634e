/*
 * Runs actions on nodes frame by frame through the fixture's backend and checks when they finish
 * and where they leave the node. Nothing moves until stepFrames() is called, so times turn into
 * exact frame counts at 60 frames a second: 0.1 s is 6 frames. The expectations cover nested
 * actions, easing, nodes outside the scene and stopping.
 */
#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "support/EngineFixture.h"

using namespace engine;

class Actions : public EngineFixture {};

TEST_F(Actions, a_sequence_calls_back_on_the_frame_its_durations_add_up_to) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int calledOnFrame = -1;
  int frame = 0;
  node->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(100, 0)), DelayTime::create(0.1f),
                                   CallFunc::create([&] { calledOnFrame = frame; })));
  // The counter is raised before the step, and the callback captures it by reference, so it
  // records the frame it runs in. The move ends after 0.2 s on frame 12 and the delay 0.1 s later
  // on frame 18.
  for (frame = 1; frame <= 30; ++frame) {
    backend.stepFrames(1);
    if (frame == 12) {
      EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
  }
  EXPECT_EQ(calledOnFrame, 18);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, every_ease_ends_exactly_on_its_target) {
  Scene* scene = runScene();
  // Factories rather than finished actions, because each ease has to wrap four separate actions
  // per node.
  const std::vector<std::function<ActionInterval*(ActionInterval*)>> eases = {
      [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
      [](ActionInterval* a) { return EaseOut::create(a, 3); },
      [](ActionInterval* a) { return EaseInOut::create(a, 2); },
      [](ActionInterval* a) { return EaseBackOut::create(a); },
      [](ActionInterval* a) { return EaseBackIn::create(a); },
      [](ActionInterval* a) { return EaseBounceOut::create(a); },
  };
  std::vector<Node*> nodes;
  for (const auto& ease : eases) {
    Node* node = Node::create();
    scene->addChild(node);
    // 0.37 s is 22.2 frames, so the last step overshoots the duration and the ease has to be held
    // at its end.
    node->runAction(ease(MoveTo::create(0.37f, Vec2(123.456f, -78.9f))));
    node->runAction(ease(ScaleTo::create(0.37f, 0.3f)));
    node->runAction(ease(FadeTo::create(0.37f, 17)));
    node->runAction(ease(RotateTo::create(0.37f, 33.3f)));
    nodes.push_back(node);
  }
  backend.stepFrames(30);
  for (Node* node : nodes) {
    // Compared exactly on purpose: a final value reached by adding up steps could miss by a
    // rounding error.
    EXPECT_EQ(node->getPosition(), Vec2(123.456f, -78.9f));
    EXPECT_EQ(node->getScale(), 0.3f);
    EXPECT_EQ(node->getOpacity(), 17);
    EXPECT_EQ(node->getRotation(), 33.3f);
  }
}

TEST_F(Actions, repeats_spawns_and_instants_compose) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int calls = 0;
  // Four rounds of 0.05 s take 0.2 s, about 12 frames, well within the 32 stepped below.
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++calls; })), 4));
  node->runAction(Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), Sequence::create(Hide::create(), DelayTime::create(0.2f), Show::create())));
  backend.stepFrames(2);
  // Hide has already acted, while Show still waits for the 0.2 s delay beside the shorter move.
  EXPECT_FALSE(node->isVisible());
  backend.stepFrames(30);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(node->isVisible());
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(Actions, remove_self_takes_the_node_out_and_actions_pause_off_stage) {
  Scene* scene = runScene();
  Node* node = Node::create();
  node->setTag(5);
  scene->addChild(node);
  node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
  Node* offStage = Node::create();
  // Without a parent no scene keeps this node alive over the frames, so the test holds a reference
  // and gives it back at the end.
  offStage->retain();
  offStage->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
  backend.stepFrames(10);
  EXPECT_EQ(scene->getChildByTag(5), nullptr);
  // The move would have finished after 6 frames; it has not begun, because the node never entered
  // a running scene.
  EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);
  offStage->release();
}

TEST_F(Actions, repeat_forever_runs_until_stopped) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
  backend.stepFrames(60);
  // One second holds two rounds of 90 degrees. The tolerance allows for rounding in the summed
  // steps.
  EXPECT_NEAR(node->getRotation(), 180, 1e-2);
  node->stopAllActions();
  backend.stepFrames(10);
  EXPECT_NEAR(node->getRotation(), 180, 1e-2);
}
