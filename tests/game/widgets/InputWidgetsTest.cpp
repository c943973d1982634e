/*
 * Drives the list, scroll button, slider and introduction widgets with simulated touches and
 * stepped frames, then checks their state and what they report. The widgets under test mostly
 * belong to the fixture's owner panel, whose eventFromView records names and senders in order, so
 * an expected vector pins both the events and their sequence. Animations advance as
 * backend.stepFrames runs, so a touch made before the frames are stepped meets a widget still in
 * motion. The introduction also depends on the engine clock, which its test fixes and moves by
 * hand.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/Clock.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/NodeCommonCharaIntroduce.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/NodeCommonSlider.h"

namespace {

constexpr engine::Vec2 kListOrigin{568, 300};

class InputWidgets : public WidgetFixture {
 protected:
  // Four rows of height 60, with def as the row chosen at the start; type selects the behaviour
  // that the tests compare. The list goes into the running scene and gets one frame before any
  // test taps it.
  NodeCommonACList* list(int type, int def = 0) {
    NodeCommonACList* l = NodeCommonACList::createWithParams(
        owner, {{"type", type}, {"listCount", 4}, {"margin", 20}, {"rowHeight", 60}, {"default", def}});
    l->setPosition(kListOrigin);
    owner->addChild(l);
    backend.stepFrames(1);
    return l;
  }
  // The centre of row i of an open list on the screen.
  static engine::Vec2 rowCentre(NodeCommonACList* l, int i) {
    // Rows lie two levels below the menu image and are matched by tag, not by child order. The
    // index must be the tag of an existing row, because the box is read from whatever was found.
    engine::Node* row = nullptr;
    for (engine::Node* child : l->getMenuImage()->getChildren()) {
      for (engine::Node* item : child->getChildren()) {
        if (item->getTag() == i) row = item;
      }
    }
    const engine::Rect box = row->getWorldBoundingBox();
    return {box.getMidX(), box.getMidY()};
  }
};

}  // namespace

TEST_F(InputWidgets, a_sort_list_reports_a_new_choice_after_it_closes) {
  NodeCommonACList* l = list(1, 3);
  backend.tap(kListOrigin);
  backend.tap(kListOrigin);
  EXPECT_TRUE(l->getIsOpen());
  EXPECT_EQ(owner->events, std::vector<std::string>{"onACListOpen"}) << "a second tap during the opening is ignored";
  EXPECT_FALSE(l->canAction());
  // The opening gets ten frames to finish before a row is tapped; the close gets fifteen before
  // its result is read.
  backend.stepFrames(10);
  backend.tap(rowCentre(l, 0));
  EXPECT_EQ(l->touchIndex, 3) << "reported only after the close";
  backend.stepFrames(15);
  EXPECT_EQ(l->touchIndex, 0);
  // The choice is sent before the close event, though both wait for the closing to run.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"onACListOpen", "onACListSelect", "onACListClose"}));
  EXPECT_TRUE(l->canAction());
}

TEST_F(InputWidgets, choosing_the_current_row_only_closes) {
  // Row 1 is already chosen, so tapping it closes the list with no onACListSelect between the two
  // events.
  NodeCommonACList* l = list(0, 1);
  backend.tap(kListOrigin);
  backend.stepFrames(10);
  backend.tap(rowCentre(l, 1));
  backend.stepFrames(15);
  EXPECT_EQ(owner->events, (std::vector<std::string>{"onACListOpen", "onACListClose"}));
}

TEST_F(InputWidgets, a_character_filter_reports_each_row_at_once_and_moves_its_bar) {
  NodeCommonACList* l = list(3);
  backend.tap(kListOrigin);
  backend.stepFrames(10);
  const float barStart = l->getBar()->getPositionY();
  // A type 3 list stays open after a choice, so two rows can be tapped in turn without opening it
  // again.
  backend.tap(rowCentre(l, 1));
  backend.tap(rowCentre(l, 3));
  EXPECT_EQ(l->touchIndex, 3);
  // The bar starts at the default row 0, so row 3 puts it 3 * 60 = 180 further along y.
  EXPECT_FLOAT_EQ(l->getBar()->getPositionY() - barStart, 3 * 60);
  // No row tap closes this list; a tap on its own position does, and onACListClose comes after
  // both choices.
  backend.tap(kListOrigin);
  backend.stepFrames(15);
  EXPECT_EQ(owner->events,
            (std::vector<std::string>{"onACListOpen", "onACListSelect", "onACListSelect", "onACListClose"}));
}

TEST_F(InputWidgets, a_scroll_button_taps_only_on_a_short_still_press) {
  int taps = 0;
  engine::Ref* sender = nullptr;
  NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams("image/none.png", [&](engine::Ref* s) {
    ++taps;
    sender = s;
  });
  button->setPosition(300, 300);
  owner->addChild(button);
  backend.stepFrames(1);
  // The limits lie between neighbouring cases: a hold of 17 frames still taps and 18 does not, a
  // drag of 9 is tolerated and 11 is not.
  const struct {
    int heldFrames;
    float drag;
    int taps;
  } cases[] = {{1, 0, 1}, {17, 0, 1}, {18, 0, 0}, {2, 11, 0}, {2, 9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    taps = 0;
    backend.touchBegan(0, {300, 300});
    backend.stepFrames(c.heldFrames);
    if (c.drag > 0) {
      backend.touchMoved(0, {300 + c.drag, 300});
      // The finger returns to its starting point before the release, so it is the distance reached
      // on the way that rules out a tap, not where the press ends.
      backend.touchMoved(0, {300, 300});
    }
    backend.touchEnded(0, {300, 300});
    EXPECT_EQ(taps, c.taps);
  }
  EXPECT_EQ(sender, button);
  // The last case left taps at 1, and nothing resets it here, so a count of 1 afterwards means the
  // cancelled press added none.
  backend.touchBegan(0, {300, 300});
  backend.touchCancelled(0, {300, 300});
  backend.touchEnded(0, {300, 300});
  EXPECT_EQ(taps, 1) << "a cancelled press never taps";
}

TEST_F(InputWidgets, a_slider_moves_only_when_the_drag_starts_on_its_knob) {
  NodeCommonSlider* slider = NodeCommonSlider::createWithParentNode(
      owner, {{"TYPE", 1}, {"WIDTH", 400}, {"HEIGHT", 30}, {"IMAGE_NAME", "knob.png"}, {"DEFAULT", 0.5f},
              {"METER_NAME", "meter.png"}});
  slider->setPosition(100, 300);
  owner->addChild(slider);
  backend.stepFrames(1);
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  // The slider starts at x 100 and is 400 wide, so the default 0.5 puts the knob 200 further
  // right, at 300.
  const float knobX = 100 + 200;

  // This press lands 390 along the track while the knob is at 200, so neither the drag nor the
  // release may change the value or send an event.
  backend.touchBegan(0, {100 + 390, 300});
  backend.touchMoved(0, {100 + 395, 300});
  backend.touchEnded(0, {100 + 395, 300});
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  EXPECT_TRUE(owner->events.empty());

  backend.touchBegan(0, {knobX, 300});
  // 100 of 400 units is a quarter, which takes the value from 0.5 to 0.75.
  backend.touchMoved(0, {knobX + 100, 300});
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
  // Both moves pass the right end: 0.5 + 500 / 400 would be 1.75, and the value stops at 1.
  backend.touchMoved(0, {knobX + 500, 300});
  backend.touchMoved(0, {knobX + 600, 300});
  backend.touchEnded(0, {knobX + 600, 300});
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  // One event for each of the three moves, even the last one, which leaves the value at 1; press
  // and release add none.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"onSlide", "onSlide", "onSlide"}));
  EXPECT_EQ(owner->senders.back(), slider);

  slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  EXPECT_EQ(owner->events.size(), 3u) << "setValue sends nothing";
}

TEST_F(InputWidgets, the_introduction_starts_on_its_page_and_slides_one_page_per_tap) {
  // With the clock fixed, the idle time counts only what advance adds. The clock is shared by the
  // whole process, so release has to follow at the end.
  engine::Clock::fix(1000000);
  NodeCommonCharaIntroduce* intro = NodeCommonCharaIntroduce::createWithParent(screen, 9);
  screen->addChild(intro);
  backend.stepFrames(1);
  EXPECT_EQ(intro->getCurrentPage(), 1);
  intro->onRight(nullptr);
  intro->onRight(nullptr);
  EXPECT_EQ(intro->getCurrentPage(), 2) << "a tap during the slide is ignored";
  // Fifteen frames let the slide finish; a tap made earlier would be dropped like the second
  // onRight.
  backend.stepFrames(15);
  intro->onLeft(nullptr);
  backend.stepFrames(15);
  intro->onLeft(nullptr);
  backend.stepFrames(15);
  intro->onLeft(nullptr);
  backend.stepFrames(15);
  // Three steps left from page 2 go 1, 0 and then round to 7, the last page.
  EXPECT_EQ(intro->getCurrentPage(), 7);

  engine::Clock::advance(9);
  backend.stepFrames(1);
  EXPECT_EQ(intro->getCurrentPage(), 7);
  // Nine seconds were not enough; the tenth turns the page by itself, from 7 forward round to 0.
  engine::Clock::advance(1);
  backend.stepFrames(1);
  EXPECT_EQ(intro->getCurrentPage(), 0) << "ten whole seconds without a tap";
  engine::Clock::release();
}

namespace {

// A screen that records reports the way the fixture's owner panel does, so that a widget without
// an owner can be seen to call eventFromView on the screen itself.
class RecordingScreenLayer : public Base {
 public:
  void eventFromView(std::string name, engine::Ref* sender) override {
    events.push_back(name);
    senders.push_back(sender);
  }
  std::vector<std::string> events;
  std::vector<engine::Ref*> senders;
};

}  // namespace

TEST_F(InputWidgets, a_widget_made_without_an_owner_reports_to_its_screen) {
  engine::Scene* scene = Base::createSceneWith<RecordingScreenLayer>();
  engine::Director::getInstance()->replaceScene(scene);
  backend.stepFrames(1);
  // The frame before this lets the director switch scenes; the cast then confirms that the running
  // screen is the recording one.
  auto* layer = dynamic_cast<RecordingScreenLayer*>(Base::getRunningBase());
  ASSERT_NE(layer, nullptr);
  NodeCommonSlider* slider =
      NodeCommonSlider::createWithParent(layer, {{"TYPE", 0}, {"WIDTH", 200}, {"HEIGHT", 20}, {"IMAGE_NAME", "k.png"}});
  slider->setPosition(400, 300);
  layer->addChild(slider);
  backend.stepFrames(1);
  // Without a DEFAULT the knob rests at the left end, x 400, so the press catches it, and a move
  // of 50 on a width of 200 gives 0.25.
  backend.touchBegan(0, {400, 300});
  backend.touchMoved(0, {450, 300});
  backend.touchEnded(0, {450, 300});
  EXPECT_EQ(layer->events, std::vector<std::string>{"onSlide"});
  EXPECT_EQ(layer->senders, std::vector<engine::Ref*>{slider});
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
}

TEST_F(InputWidgets, the_introduction_blocks_every_touch_below_it) {
  int below = 0;
  auto listener = engine::EventListenerTouchOneByOne::create();
  // Returning true claims the touch; the counter shows whether a tap got this far at all.
  listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  engine::Node* target = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1136, 640);
  screen->addChild(target);
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, target);
  NodeCommonCharaIntroduce* intro = NodeCommonCharaIntroduce::createWithParent(screen, 0);
  // The higher z-order puts the introduction above the target, so with scene graph priority it is
  // offered the touch first.
  screen->addChild(intro, 1);
  backend.stepFrames(1);
  backend.tap({100, 100});
  EXPECT_EQ(below, 0);
  // The same tap reaches the target once the introduction is gone, which shows that the
  // introduction was what held it back and that the listener itself works.
  intro->removeFromParent();
  backend.tap({100, 100});
  EXPECT_EQ(below, 1);
}
