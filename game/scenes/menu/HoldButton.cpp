/*
 * Ties a touch listener to a sprite and hands the start and end of a touch to two callbacks.
 */
#include "scenes/menu/HoldButton.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"
#include "framework/Ui.h"

namespace holdbutton {

engine::Sprite* create(const std::string& image, std::function<void(engine::Node*)> pressed,
                       std::function<void(engine::Node*)> released) {
  auto* sprite = dynamic_cast<engine::Sprite*>(ui::sprite(image));
  if (!sprite) return nullptr;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [sprite, pressed](engine::Touch* touch, engine::Event*) {
    // Returning false leaves the touch unclaimed, so released does not run without a pressed
    // before it. The position is tested only here: a finger that slides off still holds the button
    // until it lifts.
    if (!sprite->isVisibleInTree() || !sprite->hitTest(touch->getLocation())) return false;
    pressed(sprite);
    return true;
  };
  listener->onTouchEnded = [sprite, released](engine::Touch*, engine::Event*) { released(sprite); };
  // Copied after onTouchEnded is set; an earlier copy would be empty.
  listener->onTouchCancelled = listener->onTouchEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, sprite);
  return sprite;
}

}  // namespace holdbutton
