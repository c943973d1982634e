/*
 * Runs the engine's address opener, HTML reader and web view from address check to drawn labels.
 * The two fixtures build on each other: one swaps the system opener for a recorder, the next adds
 * a local server and a folder of pages written by each test. A served test writes its pages, shows
 * a view, loads an address, steps the engine until loading ends and then reads labels, title and
 * recorded callbacks. The parser and link tests need no engine or server and compare plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/HtmlPage.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/OpenURL.h"
#include "engine/WebView.h"
#include "support/EngineFixture.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class WebViews : public EngineFixture {
 protected:
  WebViews() {
    // The recorder answers true, so the result of openURL in these tests is false only when an
    // address is turned down before it gets here.
    setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The installed lambda holds this fixture's pointer, so it has to be removed before the fixture
  // is gone; a later openURL would otherwise push into a destroyed vector.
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
  // Two web addresses and one mail address make three; a refused address must not reach the opener
  // at all, which the return values alone would not show.
  EXPECT_EQ(opened.size(), 3u);
}

// Pages served by the local game server from a pack folder of the test's own.
class ServedPages : public WebViews {
 protected:
  // The web folder is made before the server starts on the pack. The start can yield null, so each
  // test asserts server before it calls url(), which dereferences it.
  ServedPages() {
    std::filesystem::create_directories(pack.path() + "web");
    server = startLocalGameServer(pack.path());
  }
  ~ServedPages() override {
    // Late completions are drained while the server and the pack folder still exist; the base
    // destructor then removes the opener after this body has run.
    drainLateCompletions();
    if (server) server->stop();
    GameConfig::reset();
  }
  void addPage(const std::string& name, const std::string& html) {
    // The temporary stream closes at the end of the statement, so the page is completely on disk
    // before a test asks for it.
    std::ofstream(pack.path() + "web/" + name) << html;
  }
  std::string url(const std::string& name) const { return server->baseUrl() + "/apps/zq_android/" + name; }
  WebView* showView() {
    Scene* scene = runScene();
    WebView* view = WebView::create();
    view->setAnchorPoint(Vec2());
    view->setContentSize(Size(600, 400));
    view->setPosition(100, 100);
    scene->addChild(view);
    return view;
  }
  // True means only that loading has ended, not that it went well: a missing page gives true too,
  // so tests check the title or the failure callback afterwards.
  bool waitLoaded(WebView* view) {
    return stepUntilWithin([view] { return !view->isLoading(); }, std::chrono::seconds(20));
  }
  static std::vector<std::string> texts(Node* root) {
    std::vector<std::string> out;
    for (Node* node : findNodes(root, [](Node* n) { return dynamic_cast<Label*>(n) != nullptr; })) {
      out.push_back(static_cast<Label*>(node)->getString());
    }
    return out;
  }
  // The result may be null when no label has exactly this text, so a caller that goes on to use
  // the node should assert it first.
  static Label* labelWithText(Node* root, const std::string& text) {
    return static_cast<Label*>(findNode(root, [&](Node* n) {
      auto* label = dynamic_cast<Label*>(n);
      return label && label->getString() == text;
    }));
  }

  // Declared before server so that it is destroyed after it: the folder outlives the server that
  // reads from it.
  TempDir pack;
  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace

TEST(HtmlPages, read_to_title_headings_paragraphs_and_links) {
  // One input covers entities (&#x41; and &#66; give "AB"), a line break inside a paragraph, and
  // markup inside a script or a comment, which must yield no block.
  const HtmlPage page = HtmlPage::parse(
      "<html><head><title> お知らせ &amp; 更新 </title><style>p{}</style><script>var a='<p>x</p>';</script></head>"
      "<body><h1>見出し</h1><p>一行目<br>二行目 &lt;b&gt; &#x41;&#66;</p><!-- <p>hidden</p> -->"
      "<ul><li>項目</li></ul><p>前 <a href='zq://host/a.html'>リンク</a> 後</p><a name=x>no href</a></body></html>");
  EXPECT_EQ(page.title, "お知らせ & 更新");
  std::vector<std::string> seen;
  for (const HtmlBlock& block : page.blocks) {
    seen.push_back(std::to_string(static_cast<int>(block.kind)) + ":" + block.text + ":" + block.href);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0:見出し:", "1:一行目\n二行目 <b> AB:", "2:項目:", "1:前:",
                                           "3:リンク:zq://host/a.html", "1:後:", "1:no href:"}));
}

TEST(HtmlPages, broken_input_reads_to_what_it_holds) {
  for (const char* html : {"<a href=", "<p>open", "&#xFFFFFFFF; &#0; &bogus; &", "<<<>>>", "<!-- never closed",
                           "<script>never closed", "<a href=\"x\">unclosed link", ""}) {
    const HtmlPage page = HtmlPage::parse(html);
    // The bound is loose on purpose of the input: an unclosed comment may give nothing, an open
    // paragraph its text. What matters is that parsing ends and does not multiply blocks.
    EXPECT_LE(page.blocks.size(), 2u) << html;
  }
  EXPECT_EQ(HtmlPage::parse("&#xFFFFFFFF;").blocks.size(), 1u);
  // The input is 3 * 1,048,576 = 3,145,728 letters, and the text must come out at exactly
  // kMaxInputBytes, so raising that limit above the input's length makes this line fail.
  EXPECT_EQ(HtmlPage::parse(std::string(3u << 20, 'a')).blocks[0].text.size(), HtmlPage::kMaxInputBytes);
}

TEST(HtmlPages, links_resolve_against_their_page) {
  const std::string pageUrl = "http://host:8/apps/zq_android/news.html";
  struct Case {
    const char* href;
    const char* resolved;
  };
  // Against the page address, "/root.html" replaces the whole path, "help.html" only the last
  // segment, and "//cdn/x" keeps nothing but the scheme. An href with its own scheme passes
  // unchanged.
  for (const Case& c : {Case{"zq://other/a.html", "zq://other/a.html"}, Case{"https://x/y", "https://x/y"},
                        Case{"/root.html", "http://host:8/root.html"}, Case{"help.html", "http://host:8/apps/zq_android/help.html"},
                        Case{"//cdn/x", "http://cdn/x"}, Case{"mailto:a@b", "mailto:a@b"}}) {
    EXPECT_EQ(resolveHref(pageUrl, c.href), c.resolved) << c.href;
  }
}

TEST_F(ServedPages, a_page_shows_its_text_and_a_tapped_link_asks_before_it_loads) {
  ASSERT_TRUE(server);
  addPage("a.html", "<title>ページA</title><h1>ページA</h1><h2>見出し</h2><p>本文です。</p><p><a href=\"b.html\">次へ</a></p>");
  addPage("b.html", "<title>ページB</title><p>二枚目</p>");
  WebView* view = showView();
  std::vector<std::string> asked;
  view->setOnShouldStartLoading([&asked](WebView*, const std::string& address) {
    asked.push_back(address);
    return true;
  });
  view->loadURL(url("a.html"));
  ASSERT_TRUE(waitLoaded(view));
  EXPECT_EQ(view->getTitle(), "ページA");
  // Title and h1 are the same text, yet it may appear only once, hence four labels and not five.
  EXPECT_EQ(texts(view), (std::vector<std::string>{"ページA", "見出し", "本文です。", "次へ"})) << "the title is not drawn over its heading";
  EXPECT_GT(labelWithText(view, "ページA")->getTTFConfig().fontSize, labelWithText(view, "見出し")->getTTFConfig().fontSize);
  Label* link = labelWithText(view, "次へ");
  ASSERT_NE(link, nullptr);
  const Rect box = link->getWorldBoundingBox();
  // The tap goes to the middle of the link's box in world coordinates, as the view itself sits at
  // an offset of 100, 100.
  backend.tap(Vec2(box.getMidX(), box.getMidY()));
  ASSERT_TRUE(waitLoaded(view));
  // The question is asked for the first load as well as for the tapped link, with "b.html" already
  // resolved to a full address.
  EXPECT_EQ(asked, (std::vector<std::string>{url("a.html"), url("b.html")}));
  EXPECT_EQ(view->getTitle(), "ページB");
  EXPECT_TRUE(opened.empty()) << "pages stay inside";
}

TEST_F(ServedPages, an_answer_that_loads_another_address_in_its_place_wins) {
  ASSERT_TRUE(server);
  addPage("real.html", "<title>本物</title>");
  WebView* view = showView();
  view->setOnShouldStartLoading([this](WebView* self, const std::string& address) {
    if (address.find("zq://") != std::string::npos) self->loadURL(url("real.html"));
    return true;
  });
  view->loadURL("zq://elsewhere/real.html");
  // Checked before any waiting: although the handler still answers true for the first address,
  // that address must not overwrite the one set inside it.
  EXPECT_EQ(view->getURL(), url("real.html"));
  ASSERT_TRUE(waitLoaded(view));
  EXPECT_EQ(view->getTitle(), "本物");
}

TEST_F(ServedPages, a_missing_page_fails_and_a_view_gone_before_its_answer_is_left_alone) {
  ASSERT_TRUE(server);
  WebView* view = showView();
  std::vector<std::string> failed;
  view->setOnDidFailLoading([&failed](WebView*, const std::string& address) { failed.push_back(address); });
  view->loadURL(url("none.html"));
  ASSERT_TRUE(waitLoaded(view));
  EXPECT_EQ(failed, std::vector<std::string>{url("none.html")});
  // A failed page shows its own address as the only text.
  EXPECT_EQ(texts(view), std::vector<std::string>{url("none.html")});
  view->loadURL("mailto:a@b");
  // The second failure is expected at once, with no stepping in between, since a mail address is
  // never requested.
  EXPECT_EQ(failed.size(), 2u) << "only web addresses load";

  addPage("slow.html", "<title>x</title>");
  server->setFault("/apps/zq_android/slow.html", {"delay", 1, 300});
  view->loadURL(url("slow.html"));
  // The view leaves the scene while its request is still open, so the pointer must not be used
  // from here on.
  view->removeFromParent();
  // The condition is never true, so the engine steps for the full 600 ms and a delayed answer can
  // arrive. No check follows; the test passes if that answer touches nothing that is gone.
  stepUntilWithin([] { return false; }, std::chrono::milliseconds(600));
}

