// NodeCommonWebBanner: the 640 x 100 advertising page of the static web host at the bottom
// left of the home screen; every link in it opens outside the game.
#pragma once

#include <string>

#include "framework/BaseNode.h"

namespace engine {
class WebView;
}

class NodeCommonWebBanner : public BaseNode {
 public:
  static NodeCommonWebBanner* createWithParent(Base* parent);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  bool onShouldStartLoading(engine::WebView* view, const std::string& url);

  std::string pageUrl;
  engine::WebView* webView = nullptr;

 private:
  void setUpUi();
};
