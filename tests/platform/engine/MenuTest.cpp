/*
 * Sends touches through the test backend to a menu and checks which item reacts, which of its
 * pictures is visible and how often its callback runs. Most tests share one helper that puts a
 * single item in a running scene and counts activations in an int owned by the test. The rest
 * cover colour and opacity passed down to the pictures, row alignment, and items made from images
 * or labels.
 */
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Menus : public EngineFixture {
 protected:
  // A 100 x 40 item centred at (300, 200) in a menu at the origin.
  MenuItemSprite* addItem(Scene* scene, int* taps) {
    Node* normal = Node::create();
    // The other two pictures get no size, so the item's touch area has to come from the normal
    // one.
    normal->setContentSize(Size(100, 40));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    auto* item = MenuItemSprite::create(normal, selected, disabled, [taps](Ref*) { ++*taps; });
    item->setPosition(300, 200);
    Menu* menu = Menu::create(item);
    // Item positions are relative to the menu, so with the menu at zero they equal the points that
    // are tapped.
    menu->setPosition(Vec2());
    scene->addChild(menu);
    return item;
  }
};

TEST_F(Menus, a_tap_on_an_item_activates_it_once_and_a_tap_beside_it_does_not) {
  Scene* scene = runScene();
  int taps = 0;
  addItem(scene, &taps);
  backend.tap(Vec2(300, 200));
  EXPECT_EQ(taps, 1);
  // The item reaches from x 250 to 350, so this tap lands 10 beyond its right edge.
  backend.tap(Vec2(360, 200));
  EXPECT_EQ(taps, 1);
}

TEST_F(Menus, a_touch_dragged_off_the_item_does_not_activate_it) {
  Scene* scene = runScene();
  int taps = 0;
  MenuItemSprite* item = addItem(scene, &taps);
  backend.touchBegan(0, Vec2(300, 200));
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  backend.touchMoved(0, Vec2(500, 200));
  // The item is deselected by the move itself, before the finger lifts, so the release finds
  // nothing to activate.
  EXPECT_FALSE(item->isSelected());
  backend.touchEnded(0, Vec2(500, 200));
  EXPECT_EQ(taps, 0);
}

TEST_F(Menus, disabled_items_and_disabled_menus_ignore_taps) {
  Scene* scene = runScene();
  int taps = 0;
  MenuItemSprite* item = addItem(scene, &taps);
  item->setEnabled(false);
  EXPECT_TRUE(item->getDisabledImage()->isVisible());
  backend.tap(Vec2(300, 200));
  EXPECT_EQ(taps, 0);
  // With the item enabled again, the menu's own switch is the one thing left to stop the second
  // tap.
  item->setEnabled(true);
  static_cast<Menu*>(item->getParent())->setEnabled(false);
  backend.tap(Vec2(300, 200));
  EXPECT_EQ(taps, 0);
}

TEST_F(Menus, a_dimmed_or_tinted_menu_shows_its_items_pictures_dimmed_or_tinted) {
  Scene* scene = runScene();
  int taps = 0;
  MenuItemSprite* item = addItem(scene, &taps);
  Node* menu = item->getParent();
  menu->setOpacity(127);
  menu->setColor(Color3B(126, 126, 126));
  // Hidden pictures are checked as well, so that a later change of state does not bring up one
  // with the wrong tint.
  for (Node* picture : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
    EXPECT_EQ(picture->getDisplayedOpacity(), 127);
    EXPECT_EQ(picture->getDisplayedColor(), Color3B(126, 126, 126));
  }
  item->setOpacity(127);
  // The opacities of menu and item multiply: 127 * 127 / 255 is 63 in whole numbers.
  EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 127 * 127 / 255);
}

TEST_F(Menus, an_item_that_removes_its_menu_on_activation_is_safe) {
  Scene* scene = runScene();
  int taps = 0;
  MenuItemSprite* item = addItem(scene, &taps);
  // The menu is removed in the middle of the activation it started, so item, menu and callback may
  // lose their owner while still in use. The frame stepped afterwards would bring out anything
  // left pointing at them.
  item->setCallback([&taps](Ref* sender) {
    ++taps;
    static_cast<Node*>(sender)->getParent()->removeFromParent();
  });
  backend.tap(Vec2(300, 200));
  backend.stepFrames(1);
  EXPECT_EQ(taps, 1);
}

TEST_F(Menus, align_horizontally_with_padding_centres_the_row) {
  Menu* menu = Menu::create();
  for (const float width : {20.0f, 40.0f}) {
    Node* image = Node::create();
    image->setContentSize(Size(width, 10));
    // An item may be made without a selected picture.
    menu->addChild(MenuItemSprite::create(image, nullptr));
  }
  menu->alignItemsHorizontallyWithPadding(10);
  // The row is 20 + 10 + 40 = 70 wide and so starts at -35. The first centre is at -25; the second
  // item starts 30 further on and has its centre at 15.
  EXPECT_FLOAT_EQ(menu->getChildren()[0]->getPositionX(), -35 + 10);
  EXPECT_FLOAT_EQ(menu->getChildren()[1]->getPositionX(), -35 + 30 + 20);
}

TEST_F(Menus, image_items_take_the_normal_pictures_size_and_label_items_zoom_while_pressed) {
  Scene* scene = runScene();
  MenuItemImage* image = MenuItemImage::create("image/absent_on.png", "image/absent_off.png");
  // With no image file to load, the item takes the size of the texture that stands in for missing
  // pictures.
  EXPECT_EQ(image->getContentSize(), Texture2D::kMissingImageSize);
  int taps = 0;
  auto* item = MenuItemLabel::create(Label::createWithTTF("OK", "font/FOT-HummingStd-E.otf", 20),
                                     [&taps](Ref*) { ++taps; });
  item->setPosition(200, 200);
  Menu* menu = Menu::create(item);
  menu->setPosition(Vec2());
  scene->addChild(menu);
  backend.touchBegan(0, Vec2(200, 200));
  EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kZoomScale);
  backend.touchEnded(0, Vec2(200, 200));
  EXPECT_FLOAT_EQ(item->getScale(), 1);
  EXPECT_EQ(taps, 1);
}

}  // namespace
