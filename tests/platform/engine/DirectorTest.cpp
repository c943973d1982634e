/*
 * Checks how the director fits the design area into a window and how it changes scenes. Recording
 * scenes append their entering and leaving to one shared log, so the order across scenes can be
 * compared as a single list. Scene changes are requested first and checked after a frame has been
 * run, and transitions are stepped part of the way and then past their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transition.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder : Scene {
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  // Logs after the base class has entered and, in onExit(), before it exits, so each entry is
  // written while the scene is on stage.
  void onEnter() override {
    Scene::onEnter();
    log->push_back(name + ":enter");
  }
  void onExit() override {
    log->push_back(name + ":exit");
    Scene::onExit();
  }
};

}  // namespace

class Scenes : public EngineFixture {
 protected:
  // The scenes write to the log as they exit, so end them before the log goes.
  ~Scenes() override { Director::getInstance()->reset(); }
  std::vector<std::string> log;
  Recorder* make(const std::string& name) { return makeAutoreleased<Recorder>(&log, name); }
};

TEST_F(Scenes, show_all_keeps_the_whole_design_area_with_borders) {
  Director* director = Director::getInstance();
  // The smaller ratio wins: 2272 / 1136 = 2 against 1500 / 640 ≈ 2.34. The height becomes 1280,
  // and the 220 left over gives borders of 110.
  director->setFrameSize(Size(2272, 1500));
  const Rect viewport = director->getViewport();
  EXPECT_FLOAT_EQ(viewport.size.width, 2272);
  EXPECT_FLOAT_EQ(viewport.size.height, 1280);
  EXPECT_FLOAT_EQ(viewport.origin.y, 110);
  // The top left corner of the viewport maps to y = 640, because design y counts upwards.
  const Vec2 design = director->convertFrameToDesign(Vec2(0, 110));
  EXPECT_FLOAT_EQ(design.x, 0);
  EXPECT_FLOAT_EQ(design.y, 640);
}

TEST_F(Scenes, replace_push_and_pop_enter_and_exit_in_order) {
  Director* director = Director::getInstance();
  director->runWithScene(make("a"));
  backend.stepFrames(1);
  director->replaceScene(make("b"));
  backend.stepFrames(1);
  director->pushScene(make("story"));
  backend.stepFrames(1);
  director->popScene();
  director->drawScene();
  // Pushing makes "b" exit but keeps it on the stack, so popping enters the same scene again.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "b:exit", "story:enter", "story:exit",
                                           "b:enter"}));
  EXPECT_EQ(static_cast<Recorder*>(director->getRunningScene())->name, "b");
  EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(Scenes, the_running_scene_is_the_incoming_one_while_a_transition_runs) {
  Director* director = Director::getInstance();
  director->runWithScene(make("a"));
  backend.stepFrames(1);
  Recorder* b = make("b");
  director->replaceScene(TransitionFade::create(0.5f, b));
  backend.stepFrames(1);
  EXPECT_EQ(director->getRunningScene(), b);
  // During the fade the transition is what gets drawn, while the running scene already names its
  // target.
  EXPECT_NE(director->getDrawnScene(), b);
  backend.stepFrames(40);
  EXPECT_EQ(director->getDrawnScene(), b);
  // Both scenes are on stage during the fade, so "b" enters before "a" exits, unlike in a plain
  // replacement.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:exit"}));
}

TEST_F(Scenes, a_slide_brings_the_new_scene_to_the_origin) {
  Director* director = Director::getInstance();
  director->runWithScene(make("a"));
  backend.stepFrames(1);
  Recorder* b = make("b");
  director->replaceScene(TransitionSlideIn::create(0.5f, b, TransitionSlideIn::From::Left));
  backend.stepFrames(10);
  // Ten of the slide's 30 frames have passed, so the scene coming from the left is still at a
  // negative x.
  EXPECT_LT(b->getPositionX(), 0);
  backend.stepFrames(30);
  EXPECT_EQ(b->getPosition(), Vec2());
  EXPECT_EQ(director->getDrawnScene(), b);
}
