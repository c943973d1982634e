// WebView: where a page would show inside the game. The desktop has no embedded browser,
// so the view asks the usual should-start question, then shows a panel with the address
// and reports the page loaded; a tap on the panel opens the address outside the game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;

class WebView : public Node {
 public:
  using ShouldStartLoading = std::function<bool(WebView*, const std::string&)>;
  using LoadingEvent = std::function<void(WebView*, const std::string&)>;
  static constexpr Color4B kPanelColor{255, 255, 255, 255};
  static constexpr Color4B kTextColor{60, 60, 60, 255};
  static constexpr float kFontSize = 18;

  static WebView* create();
  void loadURL(const std::string& url);
  const std::string& getURL() const { return url_; }
  void reload() { loadURL(url_); }
  void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
  bool getScalesPageToFit() const { return scalesPageToFit_; }
  void setBackgroundTransparent() { transparent_ = true; }
  void setOnShouldStartLoading(const ShouldStartLoading& callback) { shouldStart_ = callback; }
  void setOnDidFinishLoading(const LoadingEvent& callback) { didFinish_ = callback; }
  void setOnDidFailLoading(const LoadingEvent& callback) { didFail_ = callback; }

  void setContentSize(const Size& size) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  void onEnter() override;
  void onExit() override;

 public:
  WebView();

 private:
  std::string url_;
  bool scalesPageToFit_ = false;
  bool transparent_ = false;
  ShouldStartLoading shouldStart_;
  LoadingEvent didFinish_;
  LoadingEvent didFail_;
  Label* address_ = nullptr;
  std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
