/*
 * Drives a recording screen and small recording panels frame by frame, and checks what they get
 * from the base classes: touch effect, position table, slides, masks and the badge switch. A fresh
 * screen is started before each test, and the panels are given that screen as their parent scene.
 * Slides only advance when the test steps frames, so each start position is read straight after
 * the call and each end state after 15 frames. When a slide ends, the panel receives the event
 * name that was passed in when the slide began, which is how the tests see both its end and its
 * order.
 */
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "framework/BaseNode.h"
#include "framework/NodeCommonTouchEffect.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"

namespace {

// Keeps the received event names in order. The optional hook lets a test act in the middle of a
// delivery; the name is stored before the hook runs, so it is on record even when the hook removes
// the panel or starts another slide.
class RecordingPanel : public BaseNode {
 public:
  static RecordingPanel* createWithParent(Base* scene) {
    // The parent scene is assigned after creation, so nothing that runs while the node is being
    // created can rely on it.
    RecordingPanel* panel = createNode<RecordingPanel>();
    panel->parentScene = scene;
    return panel;
  }
  void eventFromView(std::string name, engine::Ref*) override {
    events.push_back(name);
    if (onEvent) onEvent(name);
  }
  std::vector<std::string> events;
  std::function<void(const std::string&)> onEvent;
};

class BaseScreen : public ScreenFixture {
 protected:
  void SetUp() override { screen = runRecordingScreen(); }
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(BaseScreen, a_screen_is_the_second_child_of_its_scene_with_the_touch_effect_on_top) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_EQ(scene->getChildrenCount(), 2u);
  EXPECT_EQ(scene->getChildren()[1], screen);
  engine::Node* effect = screen->getChildByTag(overlay::kTouchEffectTag);
  ASSERT_NE(dynamic_cast<NodeCommonTouchEffect*>(effect), nullptr);
  EXPECT_EQ(effect->getLocalZOrder(), overlay::kTouchEffectZ);
  EXPECT_EQ(screen->visibleSize, engine::Size(1136, 640));
  screen->setTouchEffectDisable();
  EXPECT_EQ(screen->getChildByTag(overlay::kTouchEffectTag), nullptr);
  // The second call finds no effect to remove and must do nothing.
  screen->setTouchEffectDisable();
}

TEST_F(BaseScreen, unknown_names_change_nothing_on_the_base_itself) {
  // A plain Base is used instead of the recording screen, so the base class's own handlers run and
  // not an override.
  engine::Scene* plain = Base::createScene();
  Base* base = Base::baseOf(plain);
  ASSERT_NE(base, nullptr);
  base->eventFromView("noSuchEvent", nullptr);
  base->onCharaFavorite(true, 3);
  EXPECT_FALSE(base->isPopupOpen);
}

TEST_F(BaseScreen, gcp_of_a_name_never_stored_is_origin_and_then_stored) {
  screen->positionTable["btn_menu"] = engine::Vec2(10, 20);
  EXPECT_EQ(screen->gcp("btn_menu"), engine::Vec2(10, 20));
  // Looking up an unknown name inserts it with the origin, so after a gcp call the table's count
  // no longer tells whether the name had been stored on purpose.
  EXPECT_EQ(screen->gcp("banner_pos"), engine::Vec2());
  EXPECT_EQ(screen->positionTable.count("banner_pos"), 1u);
}

TEST_F(BaseScreen, the_touch_effect_never_takes_a_touch_from_a_button) {
  int began = 0;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) {
    ++began;
    // Returning true claims the touch. The counter therefore shows that the tap got through to
    // this layer although the touch effect is also on the screen.
    return true;
  };
  engine::Node* target = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1136, 640);
  screen->addChild(target, 1);
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, target);
  backend.tap({200, 200});
  EXPECT_EQ(began, 1);
}

TEST_F(BaseScreen, the_button_effect_pulses_and_returns) {
  engine::Node* node = engine::Node::create();
  screen->addChild(node);
  screen->btnEffect(node);
  // A null node must be accepted and must not disturb the pulse already running on the first node.
  screen->btnEffect(nullptr);
  // The anchor is moved to the middle at once, so the node grows around its centre. It is larger
  // after 5 frames and back at scale 1 after 15.
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  backend.stepFrames(5);
  EXPECT_GT(node->getScale(), 1.0f);
  backend.stepFrames(10);
  EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(BaseScreen, screen_slides_start_one_width_out_and_end_in_place) {
  engine::Node* left = engine::Node::create();
  engine::Node* right = engine::Node::create();
  left->setPosition(100, 50);
  right->setPosition(300, 60);
  screen->addChild(left);
  screen->addChild(right);
  screen->moveInLeft(left);
  screen->moveInRight(right);
  // The offset is applied inside the call, before any frame runs: 100 - 1136 = -1036 on the left
  // and 300 + 1136 = 1436 on the right. The position held before the call is the target of the
  // slide.
  EXPECT_FLOAT_EQ(left->getPositionX(), 100 - 1136);
  EXPECT_FLOAT_EQ(right->getPositionX(), 300 + 1136);
  backend.stepFrames(15);
  EXPECT_EQ(left->getPosition(), engine::Vec2(100, 50));
  EXPECT_EQ(right->getPosition(), engine::Vec2(300, 60));
}

TEST_F(BaseScreen, masks_cover_above_and_below_the_layout) {
  screen->showTopBottomMask(engine::Color4B{0, 0, 0, 255});
  // The masks sit 746 up and 746 down from the origin, which is more than the 640 height of the
  // layout.
  EXPECT_EQ(screen->getChildByTag(overlay::kTopMaskTag)->getPosition(), engine::Vec2(0, 746));
  EXPECT_EQ(screen->getChildByTag(overlay::kBottomMaskTag)->getPosition(), engine::Vec2(0, -746));
}

TEST_F(BaseScreen, a_panel_slide_ends_with_its_event_and_frees_its_buttons) {
  RecordingPanel* panel = RecordingPanel::createWithParent(screen);
  screen->addChild(panel);
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  a->setPosition(10, 20);
  b->setPosition(30, 40);
  panel->addChild(a);
  panel->addChild(b);
  // The lists decide the side a node leaves by. They must be filled, and the nodes placed, before
  // setOutPosition, because it shifts the listed nodes from where they stand: 10 becomes -1126 and
  // 30 becomes 1166.
  panel->slideLeftNodes = {a};
  panel->slideRightNodes = {b};
  panel->setOutPosition();
  EXPECT_FLOAT_EQ(a->getPositionX(), 10 - 1136);
  EXPECT_FLOAT_EQ(b->getPositionX(), 30 + 1136);
  // The argument is the event sent when the slide ends. Until then isAnimating stays true, and
  // both nodes return to the places they had before setOutPosition.
  panel->showNodes("onEndShowNodes");
  EXPECT_TRUE(panel->isAnimating);
  backend.stepFrames(15);
  EXPECT_FALSE(panel->isAnimating);
  EXPECT_EQ(panel->events, std::vector<std::string>{"onEndShowNodes"});
  EXPECT_EQ(a->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(b->getPosition(), engine::Vec2(30, 40));

  panel->hideNodes("onBack");
  backend.stepFrames(15);
  EXPECT_EQ(panel->events, (std::vector<std::string>{"onEndShowNodes", "onBack"}));
  EXPECT_FLOAT_EQ(a->getPositionX(), 10 - 1136);
}

TEST_F(BaseScreen, an_empty_slide_still_reports_and_a_removed_panel_never_does) {
  RecordingPanel* panel = RecordingPanel::createWithParent(screen);
  screen->addChild(panel);
  // Neither slide list has a node, yet the end event must still come, or a caller waiting for it
  // would hang.
  panel->showNodes("onEndShowNodes");
  backend.stepFrames(15);
  EXPECT_EQ(panel->events, std::vector<std::string>{"onEndShowNodes"});

  // The extra reference keeps the panel alive after removeFromParent, so its event list can still
  // be read.
  engine::RefPtr<RecordingPanel> kept(RecordingPanel::createWithParent(screen));
  screen->addChild(kept.get());
  kept->hideNodes("onBack");
  kept->removeFromParent();
  backend.stepFrames(15);
  EXPECT_TRUE(kept->events.empty());
}

TEST_F(BaseScreen, a_panel_that_leaves_or_slides_again_when_its_slide_ends_is_left_in_order) {
  RecordingPanel* leaving = RecordingPanel::createWithParent(screen);
  screen->addChild(leaving);
  // The panel leaves its parent while its own end event is being delivered. That may drop the last
  // reference, so the code that sends the event must not depend on the panel still being there
  // afterwards.
  leaving->onEvent = [leaving](const std::string&) { leaving->removeFromParent(); };
  leaving->hideNodes("onBack");
  backend.stepFrames(15);
  // The pointer is only compared, not followed, because the panel may already be destroyed.
  EXPECT_EQ(screen->getChildren().end(),
            std::find(screen->getChildren().begin(), screen->getChildren().end(), leaving));

  RecordingPanel* again = RecordingPanel::createWithParent(screen);
  screen->addChild(again);
  // The second slide starts from inside the end event of the first. The flag must still be true
  // after the first 15 frames, so ending the first slide may not clear what the second one has
  // just set.
  again->onEvent = [again](const std::string& name) {
    if (name == "onFirst") again->showNodes("onSecond");
  };
  again->hideNodes("onFirst");
  backend.stepFrames(15);
  EXPECT_TRUE(again->isAnimating);
  backend.stepFrames(15);
  EXPECT_FALSE(again->isAnimating);
  EXPECT_EQ(again->events, (std::vector<std::string>{"onFirst", "onSecond"}));
}

TEST_F(BaseScreen, the_badge_switch_flips_the_flag_the_setting_and_its_image_twice_over) {
  RecordingPanel* panel = RecordingPanel::createWithParent(screen);
  // The switch is added to panelLayer, so the layer has to exist before showCharaBadgeChangeBtn is
  // called.
  panel->panelLayer = engine::Layer::create();
  panel->addChild(panel->panelLayer);
  screen->addChild(panel);
  DataUser::getInstance()->isBadgeChangeDisable = false;
  panel->showCharaBadgeChangeBtn();
  engine::Node* menu = panel->panelLayer->getChildByTag(overlay::kCharaBadgeSwitchTag);
  ASSERT_NE(menu, nullptr);
  // The switch joins the left slide list, so it moves in and out together with the panel's other
  // nodes.
  EXPECT_EQ(panel->slideLeftNodes, std::vector<engine::Node*>{menu});
  // Each press flips the flag in the user state and the stored setting together, false to true and
  // then back to false, and reports one event. A null sender is accepted.
  panel->onCharaBadge(nullptr);
  EXPECT_TRUE(DataUser::getInstance()->isBadgeChangeDisable);
  EXPECT_TRUE(AppData::getBool("isBadgeChangeDisable"));
  panel->onCharaBadge(nullptr);
  EXPECT_FALSE(DataUser::getInstance()->isBadgeChangeDisable);
  EXPECT_FALSE(AppData::getBool("isBadgeChangeDisable"));
  EXPECT_EQ(panel->events, (std::vector<std::string>{"onCharaBadge", "onCharaBadge"}));
}
