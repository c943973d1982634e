/*
 * Builds a popup as a small tree: a tagged dimming layer on the scene, a touch barrier bound to
 * it, and a content layer inside that holds the buttons. Because everything hangs below the
 * dimming layer, removing that one node by its tag takes the whole popup away.
 */
#include "framework/PopupFrame.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"

namespace popup {

namespace {
constexpr float kScaleInSeconds = 0.1f;
}

Frame open(engine::Node* scene, int tag, const engine::Color4B& color) {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  Frame frame;
  frame.dim = engine::LayerColor::create(color, size.width, size.height);
  scene->addChild(frame.dim, overlay::kPopupZ, tag);
  addTouchBarrier(frame.dim);
  frame.content = engine::Layer::create();
  // The content gets the full visible size, so positions inside it match those on the screen.
  frame.content->setContentSize(size);
  frame.dim->addChild(frame.content);
  return frame;
}

Frame openOnce(engine::Node* scene, int tag, const engine::Color4B& color) {
  if (scene->getChildByTag(tag)) {
    // Both pointers are null here, so the caller must check the frame before adding content.
    return {};
  }
  return open(scene, tag, color);
}

void addTouchBarrier(engine::Node* layer, const char* logLine) {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Only the pointer is captured, so the text must live as long as the listener; a string literal
  // does.
  listener->onTouchBegan = [logLine](engine::Touch*, engine::Event*) {
    if (logLine) engine::log("%s", logLine);
    return true;
  };
  // Bound to the layer: buttons drawn above it are asked first, everything below never.
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
}

void scaleIn(engine::Node* content) {
  content->setScale(0);
  content->runAction(engine::ScaleTo::create(kScaleInSeconds, 1));
}

engine::Node* addButton(engine::Node* content, const std::string& image, const engine::Vec2& position,
                        std::function<void()> onTap) {
  // The downloaded copy first, else the packaged picture.
  engine::Node* button =
      ui::imageButton(Manager::getPathServerImage(image), [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
  button->setPosition(position);
  content->addChild(button, overlay::kPopupButtonZ, overlay::kPopupButtonTag);
  return button;
}

engine::Vec2 rowPosition(const engine::Size& visibleSize, int index, int count, float y, float spread) {
  const float centre = visibleSize.width / 2;
  if (count < 2) {
    return {centre, y};
  }
  // Offsets are counted from the middle of the row. With width 960 and spread 100, three buttons
  // stand at 280, 480 and 680, and two at 380 and 580.
  return {centre + (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * 2 * spread, y};
}

}  // namespace popup
