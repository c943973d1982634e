/*
 * Shows a page as a scrolling column of text labels. loadURL asks the should-start callback and
 * puts the address on show, then fetch sends the request; its answer is parsed and showPage
 * rebuilds the column. loadCount_ ties the steps together: each load takes a new number, and an
 * answer that carries an older one is dropped. A tapped link goes back through loadURL and so
 * meets the same question. blocks_ holds plain pointers to the column's labels, so both are
 * emptied and refilled together.
 */
#include "engine/WebView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FontCache.h"
#include "engine/HtmlPage.h"
#include "engine/HttpClient.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kPageTimeout{15000};

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// A line of a page that loads its address when tapped, and lets a drag scroll the page.
class LinkLabel : public Label {
 public:
  LinkLabel(WebView* view, std::string href) : view_(view), href_(std::move(href)) {}

  void onEnter() override {
    Label::onEnter();
    listener_ = EventListenerTouchOneByOne::create();
    // The view is tested as well as the label, because a label scrolled out of the view's bounds
    // can still lie under the finger.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
      return isVisibleInTree() && view_->hitTest(touch->getLocation()) && hitTest(touch->getLocation());
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
      // Start and end are compared, not the path between: a move of (6, 8) has length 10 and still
      // taps, since only more than kTapSlop counts as a drag.
      const Vec2 moved = touch->getLocation() - touch->getStartLocation();
      if (moved.length() > WebView::kTapSlop || !hitTest(touch->getLocation())) return;
      // Loading replaces this label: keep it until the call has returned.
      const RefPtr<LinkLabel> keep(this);
      view_->loadURL(resolveHref(view_->getURL(), href_));
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
  }

  void onExit() override {
    // The listener's callbacks hold a plain pointer to this label, so they must not outlast its
    // time in the scene.
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    listener_ = nullptr;
    Label::onExit();
  }

 private:
  WebView* view_;
  std::string href_;
  std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace

WebView::WebView() : self_(std::make_shared<WebView*>(this)) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  column_ = ScrollView::create();
  column_->setDirection(ScrollView::Direction::VERTICAL);
  column_->setBounceEnabled(false);
  column_->setClippingEnabled(true);
  addChild(column_);
}

// Writing null covers a callback that has already locked the shared cell; after self_ is released,
// a weak pointer no longer locks at all.
WebView::~WebView() { *self_ = nullptr; }

WebView* WebView::create() { return makeAutoreleased<WebView>(); }

void WebView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (column_) {
    column_->setContentSize(size);
    layoutColumn();
  }
}

void WebView::loadURL(const std::string& url) {
  // The number is taken before the question is asked. If the callback itself loads another
  // address, that inner load takes number 2 while this one holds 1, and the check below ends this
  // one.
  const unsigned load = ++loadCount_;
  if (shouldStart_ && !shouldStart_(this, url)) return;
  // The answer loaded another address in its place.
  if (load != loadCount_) return;
  url_ = url;
  showAddress(url);
  if (!isWebAddress(url)) {
    // A superseded fetch may have left this true, and its dropped answer will not clear it.
    loading_ = false;
    // The owner may let go of the view inside the callback.
    const RefPtr<WebView> keep(this);
    if (didFail_) didFail_(this, url);
    return;
  }
  fetch(url, load);
}

void WebView::fetch(const std::string& url, unsigned load) {
  loading_ = true;
  HttpRequest request;
  request.type = HttpRequest::Type::Get;
  request.url = url;
  request.connectTimeout = kPageTimeout;
  request.readTimeout = kPageTimeout;
  request.callback = [self = std::weak_ptr<WebView*>(self_), url, load](const HttpResponse& response) {
    const auto alive = self.lock();
    WebView* view = alive ? *alive : nullptr;
    // Both a destroyed view and a newer load end here, before any member is changed.
    if (!view || load != view->loadCount_) return;
    view->loading_ = false;
    const RefPtr<WebView> keep(view);
    // Only status 200 counts as a page; another success code such as 204 is reported as a failure,
    // and the column keeps showing the address.
    if (!response.succeed || response.responseCode != 200) {
      if (view->didFail_) view->didFail_(view, url);
      return;
    }
    // The page is shown before the finish callback, so the owner can already read the new title
    // there.
    view->showPage(HtmlPage::parse(response.data));
    if (view->didFinish_) view->didFinish_(view, url);
  };
  HttpClient::getInstance().send(std::move(request));
}

void WebView::showAddress(const std::string& url) {
  column_->removeAllChildren();
  blocks_.clear();
  title_.clear();
  addBlock(url, kFontSize, kTextColor, "");
  layoutColumn();
}

void WebView::showPage(const HtmlPage& page) {
  column_->removeAllChildren();
  blocks_.clear();
  // The title names the page to its holder; like a browser, the view shows only the body.
  title_ = page.title;
  for (const HtmlBlock& block : page.blocks) {
    switch (block.kind) {
      case HtmlBlock::Kind::Heading:
        addBlock(block.text, block.level == 1 ? kFirstHeadingFontSize : kHeadingFontSize, kTextColor, "");
        break;
      case HtmlBlock::Kind::ListItem:
        addBlock("・" + block.text, kFontSize, kTextColor, "");
        break;
      case HtmlBlock::Kind::Link:
        addBlock(block.text, kFontSize, kLinkColor, block.href);
        break;
      case HtmlBlock::Kind::Paragraph:
        addBlock(block.text, kFontSize, kTextColor, "");
        break;
    }
  }
  layoutColumn();
  column_->jumpToTop();
}

void WebView::addBlock(const std::string& text, float fontSize, const Color4B& color, const std::string& href) {
  Label* label = href.empty() ? Label::create() : makeAutoreleased<LinkLabel>(this, href);
  label->setTTFConfig(TTFConfig{FontCache::kDefaultFallbackFont, fontSize});
  // A view without a width would give 0 - 32 = -32, hence the floor of 1. The height of 0 leaves
  // it to the wrapped text, which layoutColumn measures.
  label->setDimensions(std::max(getContentSize().width - 2 * kPadding, 1.0f), 0);
  label->setString(text);
  label->setTextColor(color);
  label->setAnchorPoint(Vec2(0, 1));
  column_->addChild(label);
  blocks_.push_back(label);
}

// One block under the other from the top, each as wide as the view allows.
void WebView::layoutColumn() {
  const Size size = getContentSize();
  // Y points up, so the total height must be known before the first block can be placed. Two
  // blocks of 30 need 16 + 40 + 40 + 16 = 112; in a view 200 high the column is raised to 200,
  // which keeps a short page at the top, with block tops at 184 and 144.
  float height = kPadding;
  for (Label* block : blocks_) {
    block->setDimensions(std::max(size.width - 2 * kPadding, 1.0f), 0);
    height += block->getContentSize().height + kBlockGap;
  }
  height = std::max(height + kPadding, size.height);
  column_->setInnerContainerSize(Size(size.width, height));
  float y = height - kPadding;
  for (Label* block : blocks_) {
    block->setPosition(kPadding, y);
    y -= block->getContentSize().height + kBlockGap;
  }
}

void WebView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (transparent_) return;
  // The alpha comes from the node's displayed opacity, so the panel fades with the view.
  const Color4B panel{kPanelColor.r, kPanelColor.g, kPanelColor.b, getDisplayedOpacity()};
  renderer.drawSolidRect(nodeToWorld, getContentSize(), panel);
}

}  // namespace engine
