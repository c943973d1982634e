/*
 * Works in two phases: init asks the server for the page versions and setUpUi leaves the panel
 * empty, then the answering event makes setUpUiLater build tabs, web view, marks and close button.
 * Each tab has a stored version compared with the server's, and markSeen both reports and records
 * the difference. The first page shown is picked from those results; later taps go through onTab,
 * which switches the page.
 */
#include "widgets/NodeCommonInfo.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/WebView.h"
#include "framework/Ui.h"
#include "net/DataServer.h"

namespace {

// The order here must match the Tab enum and kVersions, because one index picks the page, its
// version keys and its mark position.
const std::vector<NodeCommonWebPanel::Tab>& newsTabs() {
  static const std::vector<NodeCommonWebPanel::Tab> tabs = {
      {"/news.html", "image/another/txt_news1_on.png", "image/another/txt_news1_off.png",
       "image/another/popup_news1.png"},
      {"/update.html", "image/another/txt_news2_on.png", "image/another/txt_news2_off.png",
       "image/another/popup_news2.png"},
      {"/sorry.html", "image/another/txt_news3_on.png", "image/another/txt_news3_off.png",
       "image/another/popup_news3.png"},
  };
  return tabs;
}

// The settings of each tab's page versions and where its new-page mark sits.
struct TabVersion {
  const char* localKey;
  const char* serverKey;
  float markX;
};

constexpr TabVersion kVersions[NodeCommonInfo::kTabCount] = {
    {"localNewsVersion", "server_news_version", -236},
    {"localUpdateVersion", "server_update_version", 34},
    {"localSorryVersion", "server_sorry_version", 304},
};

constexpr const char* kNewMark = "image/another/icon_new.png";
constexpr engine::Size kPageSize{900, 420};
constexpr float kPageDrop = 240;
constexpr float kTabPadding = 18;
constexpr engine::Vec2 kTabsOffset{-66, 220};
constexpr float kMarkRise = 240;
constexpr int kTopZ = 3;

}  // namespace

NodeCommonInfo* NodeCommonInfo::createWithParent(Base* parent) { return createForScene<NodeCommonInfo>(parent); }

bool NodeCommonInfo::init() {
  if (!NodeCommonWebPanel::init()) return false;
  DataServer::getInstance()->getInfoWebVersion();
  return true;
}

// The shell only: the content comes with the versions.
void NodeCommonInfo::setUpUi() {}

// This event is consumed here; other names go on to the base panel.
void NodeCommonInfo::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetInfoWebVersionComplete") {
    setUpUiLater();
    return;
  }
  NodeCommonWebPanel::eventFromView(std::move(name), sender);
}

void NodeCommonInfo::readVersions() {
  for (int i = 0; i < kTabCount; ++i) {
    localVersions[i] = AppData::getInt(kVersions[i].localKey);
    serverVersions[i] = AppData::getInt(kVersions[i].serverKey);
  }
  engine::log(" %d vs %d   %d vs %d   %d vs %d  ", localVersions[kNews], serverVersions[kNews], localVersions[kUpdate],
              serverVersions[kUpdate], localVersions[kSorry], serverVersions[kSorry]);
}

// With 3 stored and 5 on the server it stores 5 and returns true; with 5 and 5 it stores nothing.
// localVersions keeps the value read at the start, so a repeated call for a newer tab returns true
// again and rewrites the same number.
bool NodeCommonInfo::markSeen(int tab) {
  if (localVersions[tab] >= serverVersions[tab]) return false;
  AppData::setInt(kVersions[tab].localKey, serverVersions[tab]);
  return true;
}

void NodeCommonInfo::setUpUiLater() {
  // A second answer (the screen may pass on more than one) finds the content built.
  if (webView) return;
  readVersions();
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  addTabs(newsTabs(), kNews, kTabPadding, centre + kTabsOffset, [this](engine::Ref* sender) { onTab(sender); });
  addWebView({0.5f, 0}, kPageSize, {centre.x, centre.y - kPageDrop});
  // Equal to no tab index, so the first tap gets past the same-tab check in onTab even when it
  // hits the page already on show.
  currentTab = -1;
  for (int i = 0; i < kTabCount; ++i) {
    newMarks[i] = ui::sprite(Manager::getPathServerImage(kNewMark));
    newMarks[i]->setPosition(centre.x + kVersions[i].markX, centre.y + kMarkRise);
    container->addChild(newMarks[i], kTopZ);
  }
  // Apologies, then update notes, then news: the later newer page wins.
  int first = kNews;
  // If sorry and news are newer but update is not, first goes to 2, the update mark is hidden, and
  // the news check below sets first back to 0. Every tab's version is stored in this pass, not
  // just that of the page shown.
  for (const int tab : {kSorry, kUpdate}) {
    if (markSeen(tab)) {
      first = tab;
    } else {
      newMarks[tab]->setVisible(false);
    }
  }
  if (markSeen(kNews)) {
    first = kNews;
  } else {
    newMarks[kNews]->setVisible(false);
  }
  // Indexes backgrounds by tab, so addTabs has to run earlier.
  for (int i = 0; i < kTabCount; ++i) backgrounds[static_cast<size_t>(i)]->setVisible(i == first);
  showPage(newsTabs()[static_cast<size_t>(first)].page);
  addCloseButton();
}

void NodeCommonInfo::onTab(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  // A sender that is no node, or a tap on the current tab, changes nothing.
  if (!item || item->getTag() == currentTab) return;
  // The first tab tap after opening is silent.
  if (currentTab != -1) Manager::playSE(Manager::kSePositive, false);
  currentTab = item->getTag();
  selectTab(newsTabs(), currentTab);
  if (currentTab != kNews) markSeen(currentTab);
}

bool NodeCommonInfo::onShouldStartLoading(engine::WebView* view, const std::string& url) {
  engine::log("URL %s", url.c_str());
  return NodeCommonWebPanel::onShouldStartLoading(view, url);
}
