// NodeCommonWebPanel: what the news, terms and help panels share: a transparent container
// of the visible size that keeps every touch from the screen below, a page of the game's
// static web host in a web view whose links follow the game's link rule, and a close
// button that slides the panel out, tells the screen closeEvent and removes the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/BaseNode.h"

namespace engine {
class WebView;
}

class NodeCommonWebPanel : public BaseNode {
 public:
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onBack(engine::Ref* sender);
  // The web view's question before it loads an address.
  virtual bool onShouldStartLoading(engine::WebView* view, const std::string& url);

  // A tab: its page, its button images and the background shown with it.
  struct Tab {
    const char* page;
    const char* on;
    const char* off;
    const char* background;
  };

  std::string pageUrl;
  engine::Node* container = nullptr;
  engine::WebView* webView = nullptr;
  engine::Node* tabs = nullptr;
  std::vector<engine::Node*> backgrounds;

 protected:
  // logLinks: the news and terms panels write the rewritten addresses to the log.
  NodeCommonWebPanel(std::string closeEvent, bool logLinks);
  virtual void setUpUi() = 0;
  engine::WebView* addWebView(const engine::Vec2& anchor, const engine::Size& size, const engine::Vec2& position);
  void addCloseButton();
  void showPage(const std::string& path);
  // The backgrounds at the centre (only the selected one shown) and the tab buttons in one
  // row, padding apart, centred at position; a tap hands its item (tag = tab) to onTab.
  void addTabs(const std::vector<Tab>& tabList, int selected, float padding, const engine::Vec2& position,
               std::function<void(engine::Ref*)> onTab);
  // The tab's button lit, its background alone shown and its page loaded.
  void selectTab(const std::vector<Tab>& tabList, int tab);

 private:
  std::string closeEvent_;
  bool logLinks_;
};
