#include "engine/WebView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FontCache.h"
#include "engine/OpenURL.h"
#include "engine/Renderer.h"

namespace engine {

WebView::WebView() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  address_ = Label::createWithTTF("", FontCache::kDefaultFallbackFont, kFontSize, Size(), TextHAlignment::CENTER,
                                  TextVAlignment::CENTER);
  address_->setTextColor(kTextColor);
  address_->setAnchorPoint(Vec2());
  addChild(address_);
}

WebView* WebView::create() { return makeAutoreleased<WebView>(); }

void WebView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (address_) address_->setDimensions(size.width, size.height);
}

// The answer comes at once: there is no page to fetch.
void WebView::loadURL(const std::string& url) {
  if (shouldStart_ && !shouldStart_(this, url)) return;
  url_ = url;
  address_->setString(url);
  const RefPtr<WebView> keep(this);
  if (isOpenableURL(url)) {
    if (didFinish_) didFinish_(this, url);
  } else if (didFail_) {
    didFail_(this, url);
  }
}

void WebView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (transparent_) return;
  const Color4B panel{kPanelColor.r, kPanelColor.g, kPanelColor.b, getDisplayedOpacity()};
  renderer.drawSolidRect(nodeToWorld, getContentSize(), panel);
}

void WebView::onEnter() {
  Node::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    return isVisibleInTree() && !url_.empty() && hitTest(touch->getLocation());
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    if (hitTest(touch->getLocation())) openURL(url_);
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void WebView::onExit() {
  if (listener_) {
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    listener_ = nullptr;
  }
  Node::onExit();
}

}  // namespace engine
