// The popups that hold a panel: news, terms, help, present code and the review prompt.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/OpenURL.h"
#include "engine/WebView.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "support/ScreenFixture.h"
#include "widgets/NodeCommonAgreement.h"
#include "widgets/NodeCommonCodeInput.h"
#include "widgets/NodeCommonHelp.h"
#include "widgets/NodeCommonInfo.h"
#include "widgets/NodeCommonReviewPop.h"
#include "widgets/WebLinks.h"

namespace {

// Works out to (1076, 600): 508 right of and 280 above the centre (568, 320) of the 1136 by 640
// layout. The halves divide exactly, so integer division loses nothing.
constexpr engine::Vec2 kClose{1136 / 2 + 508, 640 / 2 + 280};

// The fixture puts its own opener and log sink in place before the screen exists, so whatever the
// screen does from its first moment is recorded. Both hooks capture the fixture, which makes
// TearDown part of the contract: they must be gone before the fixture is.
class PanelPopup : public ScreenFixture {
 protected:
  void SetUp() override {
    // Nothing answers here: requests fail at once instead of waiting on a name lookup.
    GameConfig::overrideServer("http://127.0.0.1:1");
    // Returning true reports the address as opened while it is only stored, so a test never starts
    // a real browser.
    engine::setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Setting a sink hands back the one it replaces. It is kept so TearDown can put it back; until
    // then log lines go to the list and are not forwarded.
    previousSink = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    screen = runRecordingScreen();
  }
  void TearDown() override {
    // The earlier sink returns here, because a log line written after the fixture is destroyed
    // would otherwise push into a dead vector.
    engine::setLogSink(previousSink);
    engine::setURLOpener(nullptr);
    GameConfig::reset();
  }

  // A popup is two levels deep: the layer carries the overlay tag and the panel inside it carries
  // tag 1. Null comes back both when the popup is not open and when the panel is of another type,
  // so a test that uses the result unchecked relies on having just opened that popup.
  template <typename Panel>
  Panel* panelOf(int tag) {
    engine::Node* layer = screen->getChildByTag(tag);
    return layer ? dynamic_cast<Panel*>(layer->getChildByTag(1)) : nullptr;
  }
  // Looks at the screen's direct children and counts them, since getChildByTag alone could not
  // tell one layer from two stacked ones.
  int layersWithTag(int tag) const {
    int count = 0;
    for (engine::Node* child : screen->getChildren()) count += child->getTag() == tag;
    return count;
  }
  // Compares whole lines, so a prefix such as "NEW URL " has to be given together with the address
  // that follows it.
  int logged(const std::string& line) const {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
  }
  int events(const std::string& name) const {
    return static_cast<int>(std::count(screen->events.begin(), screen->events.end(), name));
  }
  // Opens the review prompt (asked twice, shown once), gives the stars and taps the second
  // page's right button: review (good) or support mail (bad).
  void rateAndGoOn(int star) {
    screen->showReviewPopup();
    screen->showReviewPopup();
    EXPECT_EQ(layersWithTag(overlay::kReviewTag), 1);
    // The layer and the prompt inside it carry the same tag, hence the same lookup twice.
    auto* prompt = dynamic_cast<NodeCommonReviewPop*>(
        screen->getChildByTag(overlay::kReviewTag)->getChildByTag(overlay::kReviewTag));
    // A fatal assertion in a helper leaves only the helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops too.
    ASSERT_NE(prompt, nullptr);
    backend.stepFrames(1);
    engine::Node* evaluate = ui::buttonItem(prompt->evaluateButton);
    dynamic_cast<engine::MenuItem*>(evaluate)->activate();
    // Zero means no star has been chosen yet; real ratings start at 1.
    EXPECT_EQ(prompt->currentStar, 0);
    ASSERT_NE(prompt->pageLayer->getParent(), nullptr) << "evaluate before a star does nothing";
    // The argument counts from zero and the rating from one: star 3 presses the fourth button and
    // gives a currentStar of 4.
    prompt->setBtns(ui::buttonItem(prompt->starButtons[static_cast<size_t>(star)]));
    EXPECT_EQ(prompt->currentStar, star + 1);
    dynamic_cast<engine::MenuItem*>(evaluate)->activate();
    // Searched only after the second activate(), because by then pageLayer holds the second page,
    // whose buttons are the ones to press.
    auto buttons =
        engine::findNodes(prompt->pageLayer, [](engine::Node* n) { return n->getTag() == overlay::kPopupButtonTag; });
    ASSERT_EQ(buttons.size(), 2u);
    dynamic_cast<engine::MenuItem*>(ui::buttonItem(buttons[1]))->activate();
  }
  // The path brings its own leading slash, so "/help.html" lands directly behind the zq_android
  // folder. The host must match the one given to overrideServer in SetUp.
  static std::string page(const std::string& path) { return "http://127.0.0.1:1/apps/zq_android" + path; }

  RecordingScreen* screen = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> logLines;
  engine::LogSink previousSink;
};

}  // namespace

// Calls the routing function directly, with no screen or web view. The current page stays the same
// for each case, so just the first one, which asks for that very page, may load unchanged.
TEST(WebLinkRule, the_games_schemes_load_in_the_panel_and_everything_else_leaves) {
  using A = WebLinkRoute::Action;
  struct Case {
    const char* url;
    A action;
    const char* loaded;
  };
  // The fourth case has text before its scheme: the scheme is found inside the string, what
  // precedes it is dropped and zq becomes http. A plain https address that is not the current page
  // goes outside, and mailto gets the same route here; the panel narrows that further when it
  // opens links.
  for (const Case& c : {Case{"http://host/page.html", A::Load, "http://host/page.html"},
                        Case{"zq://host/a.html", A::LoadRewritten, "http://host/a.html"},
                        Case{"zqs://host/a.html", A::LoadRewritten, "https://host/a.html"},
                        Case{"about:blank#zq://host/b.html", A::LoadRewritten, "http://host/b.html"},
                        Case{"https://elsewhere/", A::OpenOutside, "https://elsewhere/"},
                        Case{"mailto:a@b", A::OpenOutside, "mailto:a@b"}}) {
    const WebLinkRoute route = routeWebLink("http://host/page.html", c.url);
    EXPECT_EQ(route.action, c.action) << c.url;
    EXPECT_EQ(route.url, c.loaded) << c.url;
  }
}

// A page counts as changed when its local version differs from the server's, and the first changed
// one in the order news, update, sorry is shown. With local {4, 2, 2} against server {5, 3, 2},
// news and update both get a mark and news opens. With no difference it is news again, without
// marks.
TEST_F(PanelPopup, the_news_opens_on_the_newest_page_and_marks_what_changed) {
  struct Case {
    std::array<int, 3> local, server;
    const char* path;
    int background;
    std::array<bool, 3> marks;
  };
  for (const Case& c : {Case{{5, 2, 2}, {5, 3, 2}, "/update.html", 1, {false, true, false}},
                        Case{{4, 2, 2}, {5, 3, 2}, "/news.html", 0, {true, true, false}},
                        Case{{5, 3, 1}, {5, 3, 2}, "/sorry.html", 2, {false, false, true}},
                        Case{{1, 1, 1}, {1, 1, 1}, "/news.html", 0, {false, false, false}}}) {
    // The rows follow the same order as the arrays in Case and as the panel's backgrounds and
    // newMarks, so one index serves them all.
    const char* keys[3][2] = {{"localNewsVersion", "server_news_version"},
                              {"localUpdateVersion", "server_update_version"},
                              {"localSorryVersion", "server_sorry_version"}};
    for (int i = 0; i < 3; ++i) {
      AppData::setInt(keys[i][0], c.local[i]);
      AppData::setInt(keys[i][1], c.server[i]);
    }
    // Takes away the popup of the previous case, since a second open is ignored while one is up.
    // In the first round there is nothing to close.
    screen->closeInfoPopup();
    screen->showInfoPopup();
    NodeCommonInfo* news = panelOf<NodeCommonInfo>(overlay::kInfoTag);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->webView, nullptr) << "the content waits for the versions";
    // Delivers the completion event by hand, because the server address set in SetUp never
    // answers. The web view is built in response to it.
    news->eventFromView("onGetInfoWebVersionComplete", nullptr);
    ASSERT_NE(news->webView, nullptr);
    EXPECT_EQ(news->webView->getURL(), page(c.path)) << c.path;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(news->backgrounds[i]->isVisible(), i == c.background) << c.path << i;
      EXPECT_EQ(news->newMarks[i]->isVisible(), c.marks[i]) << c.path << i;
      // Opening stores the server's version for all three pages, not just the one on show: in the
      // second case update goes from 2 to 3 while the news page is up. The marks still show, so
      // they reflect the versions from before the store.
      EXPECT_EQ(AppData::getInt(keys[i][0]), c.server[i]) << "seen once opened";
    }
  }
}

TEST_F(PanelPopup, news_tabs_switch_pages_the_first_tap_silently_and_close_once) {
  AppData::setInt("server_sorry_version", 4);
  screen->showInfoPopup();
  NodeCommonInfo* news = panelOf<NodeCommonInfo>(overlay::kInfoTag);
  news->eventFromView("onGetInfoWebVersionComplete", nullptr);
  // Opening has already stored the server's 4 here. Setting it back to 0 means that the 4 expected
  // below can come only from the tap on the tab.
  AppData::setInt("localSorryVersion", 0);
  engine::Node* sorryTab = ui::buttonItem(news->tabs, NodeCommonInfo::kSorry);
  news->onTab(sorryTab);
  EXPECT_EQ(news->webView->getURL(), page("/sorry.html"));
  EXPECT_TRUE(news->backgrounds[NodeCommonInfo::kSorry]->isVisible());
  EXPECT_EQ(AppData::getInt("localSorryVersion"), 4);
  EXPECT_TRUE(played("sound/se/").empty()) << "the first tap is silent";
  news->onTab(sorryTab);
  EXPECT_TRUE(played("sound/se/").empty()) << "the tab on show does nothing";
  // The third tap is the first to change the page after the silent one, so it is the one that
  // sounds.
  news->onTab(ui::buttonItem(news->tabs, NodeCommonInfo::kNews));
  EXPECT_EQ(played("sound/se/").size(), 1u);

  settle();
  backend.tap(kClose);
  // Comes while the close begun by the tap is still running. It is turned away with the log line,
  // so the screen hears of a single close.
  news->onBack(nullptr);
  settle();
  EXPECT_EQ(logged("Animating!!!!"), 1);
  EXPECT_EQ(events("onCloseInfo"), 1);
}

TEST_F(PanelPopup, links_in_a_page_load_in_the_panel_or_open_outside) {
  screen->showHelpPopup();
  NodeCommonHelp* help = panelOf<NodeCommonHelp>(overlay::kHelpTag);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->webView->getURL(), page("/help.html"));
  // The address is cut out from behind the leading text and its scheme rewritten to http. The
  // panel then remembers it in pageUrl, which is why loading pageUrl next is taken as the page
  // itself and not sent outside.
  help->webView->loadURL("leading text zq://127.0.0.1:1/apps/zq_android/help_lesson.html");
  EXPECT_EQ(help->webView->getURL(), page("/help_lesson.html"));
  EXPECT_EQ(help->pageUrl, page("/help_lesson.html"));
  help->webView->loadURL(help->pageUrl);
  EXPECT_EQ(help->webView->getURL(), page("/help_lesson.html")) << "the page itself reloads as it is";
  // Three addresses that are not the current page: none of them may replace it, and only the https
  // one reaches the opener. The routing rule alone would send mailto outside as well, so the panel
  // filters by scheme before it opens anything.
  help->webView->loadURL("https://elsewhere.example/");
  help->webView->loadURL("mailto:someone@example.com");
  help->webView->loadURL("file:///etc/passwd");
  EXPECT_EQ(help->webView->getURL(), page("/help_lesson.html"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://elsewhere.example/"}) << "only web pages leave the game";
  EXPECT_EQ(logged("NEW URL " + page("/help_lesson.html")), 0) << "the help panel logs no links";
}

TEST_F(PanelPopup, a_second_open_lays_nothing_so_one_close_clears_the_screen) {
  for (int tag : {overlay::kHelpTag, overlay::kInfoTag, overlay::kCodeInputTag, overlay::kAgreementTag}) {
    for (int i = 0; i < 2; ++i) {
      if (tag == overlay::kHelpTag) screen->showHelpPopup();
      if (tag == overlay::kInfoTag) screen->showInfoPopup();
      if (tag == overlay::kCodeInputTag) screen->showCodeInputPopup();
      if (tag == overlay::kAgreementTag) screen->showAgreementPopup();
    }
    EXPECT_EQ(layersWithTag(tag), 1) << tag;
  }
  screen->closeHelpPopup();
  screen->closeInfoPopup();
  screen->closeCodeInputPopup();
  screen->closeAgreementPopup();
  // Info was closed three calls earlier; closing it again has to do nothing.
  screen->closeInfoPopup();
  for (int tag : {overlay::kHelpTag, overlay::kInfoTag, overlay::kCodeInputTag, overlay::kAgreementTag}) {
    EXPECT_EQ(layersWithTag(tag), 0) << tag;
  }
}

TEST_F(PanelPopup, terms_tabs_load_their_pages_and_rewrite_secure_links) {
  screen->showAgreementPopup();
  NodeCommonAgreement* terms = panelOf<NodeCommonAgreement>(overlay::kAgreementTag);
  EXPECT_EQ(terms->webView->getURL(), page("/agree1.html"));
  // Tab 0 is the page already on show, so the tap makes no sound. The switch to tab 2 then gives
  // the single sound counted below.
  terms->onTab(ui::buttonItem(terms->tabs, 0));
  EXPECT_TRUE(played("sound/se/").empty());
  terms->onTab(ui::buttonItem(terms->tabs, 2));
  EXPECT_EQ(played("sound/se/").size(), 1u);
  EXPECT_EQ(terms->webView->getURL(), page("/agree3.html"));
  EXPECT_TRUE(terms->backgrounds[2]->isVisible());
  EXPECT_FALSE(terms->backgrounds[0]->isVisible());
  // Here zqs turns into https, and unlike the help panel this one logs the link, under its own
  // "NEW URL2" prefix.
  terms->webView->loadURL("zqs://secure.example/a.html");
  EXPECT_EQ(terms->pageUrl, "https://secure.example/a.html");
  EXPECT_EQ(logged("NEW URL2 https://secure.example/a.html"), 1);
}

TEST_F(PanelPopup, the_code_box_trims_and_refuses_a_code_already_used_without_asking) {
  screen->showCodeInputPopup();
  NodeCommonCodeInput* box = panelOf<NodeCommonCodeInput>(overlay::kCodeInputTag);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->codeEditBox->isEditing()) << "the keyboard opens at once";
  EXPECT_EQ(box->codeEditBox->getMaxLength(), 20);
  // Space, tab and newline all count as blank, so trimming leaves nothing and onSend returns
  // before the sound and before the loading layer.
  box->codeEditBox->setText(" \t \n");
  box->onSend(nullptr);
  EXPECT_TRUE(played("sound/se/").empty()) << "blanks only: nothing at all";
  EXPECT_EQ(screen->getChildByTag(overlay::kLoadingTag), nullptr);

  // Puts a present for the code USED among the user's records, which is where the box looks before
  // it would ask the server.
  DataUser::getInstance()->userPresent_insert({{"EVENT", "CODE"},
                                               {"EVENT_ID", "USED"},
                                               {"TITLE", "t"},
                                               {"MESSAGE", "m"},
                                               {"ITEM_TYPE", "0"},
                                               {"ITEM_ID", "1"},
                                               {"ITEM_NUM", "1"},
                                               {"STATUS", "9"},
                                               {"SYSTEM_FIRST_TIME", "0"},
                                               {"SYSTEM_ACCESS_TIME", "0"}});
  // The padding has to be trimmed before the lookup, otherwise the text would not equal the stored
  // EVENT_ID.
  box->codeEditBox->setText("  USED\t");
  box->onSend(nullptr);
  ASSERT_TRUE(screen->isPopupOpen);
  EXPECT_EQ(fieldOf(screen->popupParams, "message").asString(), "合言葉が正しくありません");
  EXPECT_EQ(fieldOf(screen->popupParams, "positiveSelector").asString(), "onPresentCodeReceived");
  EXPECT_EQ(screen->getChildByTag(overlay::kLoadingTag), nullptr) << "no request";
}

TEST_F(PanelPopup, the_review_prompt_leads_by_stars_and_grants_its_present_once) {
  struct Case {
    int star;
    int reviewSwitch;
    int presents;
  };
  // The star is an index: 2 is three stars and leads to the mail, 3 is four stars and grants a
  // present with the switch at 2, and 4 is five stars but grants none with the switch at 1. That
  // makes one mail and two store pages in total.
  for (const Case& c : {Case{2, 2, 0}, Case{3, 2, 1}, Case{4, 1, 0}}) {
    DataUser::getInstance()->storeReviewPop = c.reviewSwitch;
    // Compares growth instead of totals, so presents from earlier rounds do not disturb the count.
    const size_t before = DataUser::getInstance()->userPresent_get("STORE_REVIEW", "1").size();
    ASSERT_NO_FATAL_FAILURE(rateAndGoOn(c.star));
    const bool good = c.star + 1 > 3;
    EXPECT_EQ(screen->isReviewPopupOpen, !good) << "the support mail leaves the page open";
    EXPECT_EQ(DataUser::getInstance()->userPresent_get("STORE_REVIEW", "1").size() - before,
              static_cast<size_t>(c.presents));
    // Needed after the three-star round, which leaves the prompt open and would block the next
    // one. After a good rating it is already closed and the call changes nothing.
    screen->closeReviewPopup();
  }
  const std::vector<HostCommand> commands = HostActivity::getInstance().record();
  const auto mails = std::count_if(commands.begin(), commands.end(),
                                   [](const HostCommand& command) { return command.name == "onMail"; });
  EXPECT_EQ(mails, 1);
  // Each good review opened the application's own store page, in the web form a desktop opens.
  EXPECT_EQ(opened, std::vector<std::string>(2, "https://play.google.com/store/apps/details?id=example.vivlune.game"));
}

// The review's present and the mark that the prompt is done are one change: refused, the
// prompt stays due and gives its present once when it comes again.
TEST_F(PanelPopup, a_review_present_the_store_refuses_comes_once_with_the_prompt_again) {
  constexpr int kReviewSlot = 1;
  constexpr int kPresentSwitch = 2;
  // An index for rateAndGoOn, counted from zero, so 3 gives a rating of 4.
  constexpr int kFourStars = 3;
  DataUser* user = DataUser::getInstance();
  user->storeReviewPop = kPresentSwitch;
  const size_t before = user->userPresent_get("STORE_REVIEW", "1").size();
  user->setReviewSuspend();
  userdb::Connection db;
  // A trigger made without TEMP belongs to the database, so it also meets updates that arrive over
  // other connections. ABORT undoes just the failing statement; a present inserted earlier in the
  // same transaction goes away only if the game rolls the whole change back, which the next count
  // checks.
  ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON userLogData BEGIN SELECT RAISE(ABORT, 'full'); END"));
  ASSERT_NO_FATAL_FAILURE(rateAndGoOn(kFourStars));
  EXPECT_EQ(user->userPresent_get("STORE_REVIEW", "1").size(), before);
  EXPECT_NE(fieldOf(user->userLogData_get(kReviewSlot), "VALUE_1").asInt(), 1) << "the prompt stays due";
  // The prompt must be gone before the second round, because showReviewPopup opens it once and the
  // helper expects a fresh first page.
  screen->closeReviewPopup();

  ASSERT_TRUE(db.exec("DROP TRIGGER refuse"));
  ASSERT_NO_FATAL_FAILURE(rateAndGoOn(kFourStars));
  // One more than at the start, not two: the refused attempt left nothing behind, and the mark is
  // now set along with the present.
  EXPECT_EQ(user->userPresent_get("STORE_REVIEW", "1").size(), before + 1);
  EXPECT_EQ(fieldOf(user->userLogData_get(kReviewSlot), "VALUE_1").asInt(), 1);
}
