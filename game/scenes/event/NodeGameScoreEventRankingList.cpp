/*
 * Shows a score event's two rankings, points and high scores, as tabs over two pages that share
 * one builder. The point page is filled during set-up; the high-score page stays empty until the
 * first tab tap has made the scene ask for it and "onHighScoreRankingUpdate" comes back. Rows and
 * paging data are read from DataServer at each build, so they must be stored there before an
 * update event is sent. Tab index 0 means points and 1 high scores throughout.
 */
#include "scenes/event/NodeGameScoreEventRankingList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"
#include "widgets/event/RankingPage.h"

namespace ep = eventparts;

namespace {

constexpr float kWindowHeight = 424;
constexpr int kTopZ = 3;
// The order must match the indexes passed to buildPage, which picks the names and the page with
// the same number.
constexpr std::array<const rankingpage::Names*, 2> kTabs = {&rankingpage::kPoints, &rankingpage::kHighScores};

std::string tabPicture(int tab, bool on) {
  // Picture names count from 1, so tab 0 when selected gives "btn_ranking_top_1_on.png".
  return engine::formatText("image/event/btn_ranking_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

}  // namespace

NodeGameScoreEventRankingList* NodeGameScoreEventRankingList::createWithParent(Base* scene) {
  return createForScene<NodeGameScoreEventRankingList>(scene);
}

void NodeGameScoreEventRankingList::onEnter() {
  BaseNode::onEnter();
  // Entering again stops here; otherwise a second set of layers and buttons would be added.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  isFirstTabChange = true;
  scoreEvent = DataMaster::getInstance()->getScoreEvent(DataUser::getInstance()->eventId);
  setUpUi();
  parentScene->closeLoading();
}

void NodeGameScoreEventRankingList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer = ep::addScreenLayer(*this, fieldOf(scoreEvent, "BG").asString());
  ep::addHeader(*this, layer, "image/event/header_ranking.png");
  engine::Node* tabFrame = ep::addPicture(layer, "image/event/frame_ranking_top.png", {cx + 129.5f, cy + 270.5f}, kTopZ);
  slideRightNodes.push_back(tabFrame);
  const float h = tabFrame->getContentSize().height / 2;
  for (int tab = 0; tab < 2; ++tab) {
    tabs[static_cast<size_t>(tab)] = ep::addButton(tabFrame, tabPicture(tab, tab == 0), {tab == 0 ? 102.0f : 300.0f, h}, 1,
                                                   [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* page = engine::Layer::create();
    page->setContentSize(visibleSize);
    page->setVisible(tab == 0);
    // The hidden page waits one screen width to the right, until onTabBtn moves it to 0.
    if (tab == 1) page->setPositionX(visibleSize.width);
    layer->addChild(page, 1);
    pages[static_cast<size_t>(tab)] = page;
  }
  slideRightNodes.push_back(pages[0]);
  // buildPage uses pages[0] directly, so the loop above has to create the pages first.
  setUpEventPointRankingList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameScoreEventRankingList::setUpEventPointRankingList() {
  DataServer* server = DataServer::getInstance();
  buildPage(0, server->getScoreEventPointRankingMetaData(), server->getScoreEventPointRankings());
}

void NodeGameScoreEventRankingList::setUpHighScoreRankingList() {
  DataServer* server = DataServer::getInstance();
  buildPage(1, server->getScoreEventHighScoreRankingMetaData(), server->getScoreEventHighScoreRankings());
}

void NodeGameScoreEventRankingList::buildPage(int tab, const FieldMap& header, const FieldMapList& rows) {
  const rankingpage::Names& names = *kTabs[static_cast<size_t>(tab)];
  engine::Node* page = pages[static_cast<size_t>(tab)];
  // Clearing the page lets the same call serve the first build and every update. The frame goes
  // too, which is why it is added again next.
  page->removeAllChildren();
  ep::addPicture(page, "image/event/frame_ranking.png", {visibleSize.width / 2, visibleSize.height / 2 - 40}, 0);
  rankingpage::addEntries(*this, page, rows, kWindowHeight, names);
  const rankingpage::Position position = rankingpage::positionOf(header, names.ownKey);
  rankingpage::addPager(*this, page, names, position.current, position.isOwnPage);
}

void NodeGameScoreEventRankingList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  // The tag is the tab index given when the button was made; a sender that is not a node counts as
  // tab 0.
  const int chosen = item ? item->getTag() : 0;
  for (int tab = 0; tab < 2; ++tab) {
    const bool on = tab == chosen;
    ui::setButtonImage(ui::buttonItem(tabs[static_cast<size_t>(tab)]), Manager::getPathServerImage(tabPicture(tab, on)));
    engine::Node* page = pages[static_cast<size_t>(tab)];
    page->setVisible(on);
    page->setPositionX(on ? 0 : visibleSize.width);
  }
  // Only the first tap, on whichever tab, requests the high scores. Later taps just switch between
  // the pages already built.
  if (!isFirstTabChange) return;
  isFirstTabChange = false;
  parentScene->eventFromView("onHighScoreRankingList", nullptr);
}

void NodeGameScoreEventRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("backToTopFromRankingList", nullptr);
  } else if (name == "onPointRankingUpdate") {
    // Only the page whose data changed is rebuilt; the selected tab and the other page stay as
    // they are.
    setUpEventPointRankingList();
  } else if (name == "onHighScoreRankingUpdate") {
    setUpHighScoreRankingList();
  }
}
