// WebView: a page inside the game. It asks the should-start question, fetches the address
// (http or https, through the HTTP client), and shows what it reads of the HTML body: its
// headings, paragraphs, list items and links, in a scrolling column. A tap on a link asks to
// load the linked address, so the owner decides where each link goes. A page that cannot be
// fetched leaves the address shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class ScrollView;
struct HtmlPage;

class WebView : public Node {
 public:
  using ShouldStartLoading = std::function<bool(WebView*, const std::string&)>;
  using LoadingEvent = std::function<void(WebView*, const std::string&)>;
  static constexpr Color4B kPanelColor{255, 255, 255, 255};
  static constexpr Color4B kTextColor{60, 60, 60, 255};
  static constexpr Color4B kLinkColor{0, 90, 200, 255};
  static constexpr float kFontSize = 18;
  static constexpr float kFirstHeadingFontSize = 24;
  static constexpr float kHeadingFontSize = 21;
  static constexpr float kPadding = 16;
  static constexpr float kBlockGap = 10;
  // A touch that moves further than this scrolls and taps no link.
  static constexpr float kTapSlop = 10;

  static WebView* create();
  ~WebView() override;

  void loadURL(const std::string& url);
  const std::string& getURL() const { return url_; }
  void reload() { loadURL(url_); }
  // The loaded page's title (not drawn); empty while none is loaded.
  const std::string& getTitle() const { return title_; }
  bool isLoading() const { return loading_; }
  void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
  bool getScalesPageToFit() const { return scalesPageToFit_; }
  void setBackgroundTransparent() { transparent_ = true; }
  void setOnShouldStartLoading(const ShouldStartLoading& callback) { shouldStart_ = callback; }
  void setOnDidFinishLoading(const LoadingEvent& callback) { didFinish_ = callback; }
  void setOnDidFailLoading(const LoadingEvent& callback) { didFail_ = callback; }

  void setContentSize(const Size& size) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  WebView();

 private:
  void fetch(const std::string& url, unsigned load);
  void showAddress(const std::string& url);
  void showPage(const HtmlPage& page);
  void addBlock(const std::string& text, float fontSize, const Color4B& color, const std::string& href);
  void layoutColumn();

  std::string url_;
  std::string title_;
  bool loading_ = false;
  bool scalesPageToFit_ = false;
  bool transparent_ = false;
  unsigned loadCount_ = 0;
  ShouldStartLoading shouldStart_;
  LoadingEvent didFinish_;
  LoadingEvent didFail_;
  ScrollView* column_ = nullptr;
  std::vector<Label*> blocks_;
  // Cleared when the view goes: a fetch that completes later finds no view.
  std::shared_ptr<WebView*> self_;
};

}  // namespace engine
