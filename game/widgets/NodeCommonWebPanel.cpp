/*
 * Gives derived panels a touch-blocking container, a web view, tabs and a close button to assemble
 * in their setUpUi(). showPage() records the address in pageUrl and loads it;
 * onShouldStartLoading() later judges links against that address. Closing runs from onBack()
 * through the slide to eventFromView(), which tells the scene and removes the panel.
 */
#include "widgets/NodeCommonWebPanel.h"

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/WebView.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/WebLinks.h"

namespace {
constexpr const char* kCloseImage = "image/another/btn_close.png";
// Counted from the centre of the visible area: at 1136 x 640 the button stands at (1076, 600).
constexpr engine::Vec2 kCloseOffset{508, 280};
constexpr int kPageZ = 1;
constexpr int kButtonZ = 3;
}  // namespace

NodeCommonWebPanel::NodeCommonWebPanel(std::string closeEvent, bool logLinks)
    : closeEvent_(std::move(closeEvent)), logLinks_(logLinks) {}

bool NodeCommonWebPanel::init() {
  if (!BaseNode::init()) return false;
  getSize();
  container = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(container);
  addChild(container, 0);
  slideRightNodes.push_back(container);
  // Called from init() and not from the constructor, so that the derived class's override runs.
  // The container must already exist, as the add methods put their nodes into it.
  setUpUi();
  return true;
}

engine::WebView* NodeCommonWebPanel::addWebView(const engine::Vec2& anchor, const engine::Size& size,
                                                const engine::Vec2& position) {
  webView = engine::WebView::create();
  webView->setAnchorPoint(anchor);
  webView->setContentSize(size);
  webView->setPosition(position);
  webView->setOnShouldStartLoading(
      [this](engine::WebView* view, const std::string& url) { return onShouldStartLoading(view, url); });
  container->addChild(webView, kPageZ);
  return webView;
}

void NodeCommonWebPanel::showPage(const std::string& path) {
  // Needs addWebView() first. pageUrl is set before the load so that the view's question about
  // this address is judged against the new page, not the previous one.
  pageUrl = Manager::getEnvStaticUrl(path);
  webView->loadURL(pageUrl);
}

void NodeCommonWebPanel::addTabs(const std::vector<Tab>& tabList, int selected, float padding,
                                 const engine::Vec2& position, std::function<void(engine::Ref*)> onTab) {
  std::vector<std::string> images;
  for (size_t i = 0; i < tabList.size(); ++i) {
    engine::Node* background = ui::sprite(Manager::getPathServerImage(tabList[i].background));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    background->setVisible(static_cast<int>(i) == selected);
    container->addChild(background, 0);
    // Kept in tab order, since selectTab() finds each background by its tab index.
    backgrounds.push_back(background);
    images.emplace_back(Manager::getPathServerImage(static_cast<int>(i) == 0 ? tabList[i].on : tabList[i].off));
  }
  tabs = ui::imageButtonRow(images, padding, std::move(onTab));
  tabs->setPosition(position);
  container->addChild(tabs, kButtonZ);
}

// Needs addTabs() to have run with a list of the same length and order, and tab to be a valid
// index into it: neither is checked, and both the buttons and the backgrounds are reached by
// position.
void NodeCommonWebPanel::selectTab(const std::vector<Tab>& tabList, int tab) {
  for (size_t i = 0; i < tabList.size(); ++i) {
    const bool chosen = static_cast<int>(i) == tab;
    ui::setButtonImage(ui::buttonItem(tabs, static_cast<int>(i)),
                       Manager::getPathServerImage(chosen ? tabList[i].on : tabList[i].off));
    backgrounds[i]->setVisible(chosen);
  }
  showPage(tabList[static_cast<size_t>(tab)].page);
}

void NodeCommonWebPanel::addCloseButton() {
  engine::Node* close =
      ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(engine::Vec2(visibleSize.width / 2, visibleSize.height / 2) + kCloseOffset);
  container->addChild(close, kButtonZ);
}

bool NodeCommonWebPanel::onShouldStartLoading(engine::WebView* view, const std::string& url) {
  // The link rule sorts the address into three cases: load as asked, load a rewritten address in
  // the same view, or leave the panel, which falls through to the scheme test below the switch.
  const WebLinkRoute route = routeWebLink(pageUrl, url);
  switch (route.action) {
    case WebLinkRoute::Action::Load:
      return true;
    case WebLinkRoute::Action::LoadRewritten:
      if (logLinks_) engine::log(route.secure ? "NEW URL2 %s" : "NEW URL %s", route.url.c_str());
      // Kept first: the view asks again for the new address, which must then load as is.
      pageUrl = route.url;
      view->loadURL(route.url);
      return true;
    case WebLinkRoute::Action::OpenOutside:
      break;
  }
  // Only web pages leave the game; other schemes (mail, files, handlers) go nowhere.
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) engine::openURL(url);
  return false;
}

// The slide reports back under the name "backToTop", the one event eventFromView() reacts to.
void NodeCommonWebPanel::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTop"); }

void NodeCommonWebPanel::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop") return;
  // The slide that called us still touches the panel after this returns.
  retain();
  autorelease();
  // The scene is told while the panel is still its child; the removal comes after.
  if (parentScene) parentScene->eventFromView(closeEvent_, nullptr);
  removeFromParent();
}
