/*
 * Shows one page of the static host in a small web view and sends other addresses to the system.
 * onEnter() builds the view once; its loading question then goes to onShouldStartLoading(), which
 * compares against pageUrl.
 */
#include "widgets/NodeCommonWebBanner.h"

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/Scene.h"
#include "engine/WebView.h"

namespace {
constexpr engine::Size kBannerSize{640, 100};
constexpr const char* kPage = "/ad.html";
}  // namespace

NodeCommonWebBanner* NodeCommonWebBanner::createWithParent(Base* parent) {
  return createForScene<NodeCommonWebBanner>(parent);
}

void NodeCommonWebBanner::onEnter() {
  BaseNode::onEnter();
  if (!webView) setUpUi();
}

void NodeCommonWebBanner::setUpUi() {
  auto* container = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, kBannerSize.width, kBannerSize.height);
  addChild(container, 0);
  webView = engine::WebView::create();
  webView->setAnchorPoint(engine::Vec2());
  webView->setContentSize(kBannerSize);
  webView->setOnShouldStartLoading(
      [this](engine::WebView* view, const std::string& url) { return onShouldStartLoading(view, url); });
  container->addChild(webView, 1);
  // Stored before loading, because the callback must recognise this address as the banner's own.
  pageUrl = Manager::getEnvStaticUrl(kPage);
  webView->loadURL(pageUrl);
}

bool NodeCommonWebBanner::onShouldStartLoading(engine::WebView*, const std::string& url) {
  engine::log("WB URL %s", url.c_str());
  // Exact comparison: the same page with an added query or fragment counts as a link and opens
  // outside.
  if (url == pageUrl) return true;
  engine::openURL(url);
  return false;
}

void NodeCommonWebBanner::eventFromView(std::string, engine::Ref*) {}
