#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/OpenURL.h"
#include "engine/WebView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class WebViews : public EngineFixture {
 protected:
  WebViews() {
    setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~WebViews() override { setURLOpener(nullptr); }
  std::vector<std::string> opened;
};

TEST_F(WebViews, only_web_and_mail_addresses_are_handed_to_the_opener) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (const Case& c : {Case{"https://example.com/help", true}, Case{"HTTP://example.com", true},
                        Case{"mailto:support@example.com", true}, Case{"file:///etc/passwd", false},
                        Case{"zq://example.com", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                        Case{"https://a\nb", false}, Case{"", false}}) {
    EXPECT_EQ(openURL(c.url), c.opens) << c.url;
  }
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(WebViews, loading_asks_first_then_reports_and_a_tap_opens_the_page_outside) {
  Scene* scene = runScene();
  WebView* view = WebView::create();
  view->setContentSize(Size(400, 300));
  view->setPosition(300, 300);
  scene->addChild(view);
  std::vector<std::string> events;
  view->setOnShouldStartLoading([&events](WebView*, const std::string& url) {
    events.push_back("ask " + url);
    return url.rfind("https://", 0) == 0;
  });
  view->setOnDidFinishLoading([&events](WebView*, const std::string& url) { events.push_back("done " + url); });
  view->loadURL("zq://news");
  EXPECT_EQ(view->getURL(), "");
  view->loadURL("https://example.com/news");
  EXPECT_EQ(events, (std::vector<std::string>{"ask zq://news", "ask https://example.com/news",
                                              "done https://example.com/news"}));
  backend.tap(Vec2(300, 300));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/news"}));
}

}  // namespace
