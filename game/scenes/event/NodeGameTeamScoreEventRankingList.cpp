/*
 * Keeps three full-screen pages in one layer and shows the one whose tab is chosen. Entering reads
 * the event's master rows and draws the team page at once from the summaries DataServer holds. The
 * points and high-score pages stay empty until an update event arrives; the first tap on their tab
 * sends the scene the event that asks for the data. Each page is emptied before it is redrawn, so
 * an update may come any number of times. The team whose players are listed follows the scene's
 * teamIndex, read anew at each redraw of the points page.
 */
#include "scenes/event/NodeGameTeamScoreEventRankingList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/event/GameTeamScoreEventTopScene.h"
#include "scenes/event/TeamStanding.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/RankingPage.h"

namespace ep = eventparts;

namespace {

constexpr int kTopZ = 3;
constexpr float kTeamRowPitch = 118;
constexpr engine::Size kTeamWindow{1620, 354};
// The points window is 70 lower than the high-score one, because its page also carries the team's
// name and the team arrows above the list.
constexpr float kPointWindowHeight = 354;
constexpr float kHighScoreWindowHeight = 424;
constexpr float kTeamArrowSpan = 318;
constexpr std::array kTabX = {69.0f, 201.0f, 333.0f};

// Tabs count from 0 and their pictures from 1: tab 0 switched on gives
// btn_team_ranking_top_1_on.png.
std::string tabPicture(int tab, bool on) {
  return engine::formatText("image/event/team_score/btn_team_ranking_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

}  // namespace

NodeGameTeamScoreEventRankingList* NodeGameTeamScoreEventRankingList::createWithParent(Base* scene) {
  return createForScene<NodeGameTeamScoreEventRankingList>(scene);
}

// A node can enter a scene more than once, so isSetUp_ keeps the pages from being built twice; the
// base's onEnter still runs at each entry. The master rows are read before setUpUi, which takes
// the background from teamScoreEvent. The loading cover is closed last, when the team page is
// already drawn.
void NodeGameTeamScoreEventRankingList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  const int eventId = DataUser::getInstance()->eventId;
  teams = DataMaster::getInstance()->getTeamScoreEventTeam(eventId);
  teamScoreEvent = DataMaster::getInstance()->getTeamScoreEvent(eventId);
  isFirstPointTab = true;
  isFirstHighScoreTab = true;
  setUpUi();
  parentScene->closeLoading();
}

void NodeGameTeamScoreEventRankingList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer = ep::addScreenLayer(*this, fieldOf(teamScoreEvent, "BG").asString());
  ep::addHeader(*this, layer, "image/event/header_ranking.png");
  engine::Node* tabFrame =
      ep::addPicture(layer, "image/event/team_score/frame_team_ranking_top.png", {cx + 129.5f, cy + 270.5f}, kTopZ);
  slideRightNodes.push_back(tabFrame);
  const float h = tabFrame->getContentSize().height / 2;
  for (int tab = 0; tab < kTabCount; ++tab) {
    // The tab number goes along as the button's tag, which is how onTabBtn learns which of the
    // three buttons was tapped.
    tabs[static_cast<size_t>(tab)] = ep::addButton(tabFrame, tabPicture(tab, tab == 0), {kTabX[static_cast<size_t>(tab)], h}, 1,
                                                   [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* page = engine::Layer::create();
    page->setContentSize(visibleSize);
    page->setVisible(tab == 0);
    // Pages not chosen wait one screen width to the right as well as hidden, the same state
    // onTabBtn gives them later.
    if (tab != 0) page->setPositionX(visibleSize.width);
    layer->addChild(page, 1);
    pages[static_cast<size_t>(tab)] = page;
  }
  // The tab frame and the first page are put in the slide list before setOutPosition and showNodes
  // run. The other two pages stay out of it, since onTabBtn places them directly.
  slideRightNodes.push_back(pages[0]);
  setUpTeamRankingList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameTeamScoreEventRankingList::setUpTeamRankingList() {
  engine::Node* page = pages[0];
  page->removeAllChildren();
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const int eventId = DataUser::getInstance()->eventId;
  ep::addPicture(page, "image/event/team_score/frame_team_ranking.png", {cx, cy - 40}, 0);
  engine::Node* banner =
      ep::addPicture(page, engine::formatText("image/event/team_score/%d/banner_rank.png", eventId), {cx, cy + 193}, 0);
  banner->setAnchorPoint({0.5f, 1});
  const FieldMapList rows = DataServer::getInstance()->getTeamScoreEventSummaryDatas();
  // Three rows fill the window exactly, 3 * 118 = 354, and fewer rows keep that height so that
  // they still start at the top. Four rows make the content 472 high, and the list scrolls.
  const float height = std::max(kTeamWindow.height, kTeamRowPitch * static_cast<float>(rows.size()));
  engine::ScrollView* view =
      ep::addListWindow(*this, page, kTeamWindow, height, {(visibleSize.width - kTeamWindow.width) / 2, cy - 270});
  const int ownTeam = teamstanding::ownTeam().id;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int teamId = fieldOf(rows[i], "teamid").asInt();
    // Heights count from the bottom, so the first row is the highest. With three rows the centres
    // lie at 354 - 59 = 295, then 177, then 59.
    engine::Node* row = ep::addPicture(view->getInnerContainer(),
                                       engine::formatText("image/event/team_score/frame_team_ranking_%zu.png", i + 1),
                                       {808, height - kTeamRowPitch * static_cast<float>(i) - kTeamRowPitch / 2}, 1);
    const float width = row->getContentSize().width;
    ep::addLabel(row, teamstanding::nameOf(teamId), 32, "001960", {width, 50}, engine::TextHAlignment::CENTER, {0, 20})
        ->setAdditionalKerning(-1);
    ep::addLabel(row, Manager::getCommaFormat(fieldOf(rows[i], "totalusereventpoint").asInt()) + " Pt", 20, ep::kInk,
                 {width - 30, 30}, engine::TextHAlignment::RIGHT, {0, 10});
    if (teamId == ownTeam) ep::addPicture(row, "image/event/team_score/img_my_team.png", {width - 80, 76}, 2);
  }
}

// The id 0 stands for the ranking of all teams. It comes from a master row with that id, or from
// an index outside the list; a negative teamIndex turns into a huge size_t and ends there too.
// Under a scene of another type the first team of the list is taken.
int NodeGameTeamScoreEventRankingList::shownTeamId() const {
  auto* scene = dynamic_cast<GameTeamScoreEventTopScene*>(parentScene);
  const size_t index = scene ? static_cast<size_t>(scene->teamIndex) : 0;
  return index < teams.size() ? fieldOf(teams[index], "TEAM_ID").asInt() : 0;
}

// Redraws the whole points page, including the team's name and the arrows, because all of it may
// change when another team is chosen. The team id is read here, so the scene must have moved
// teamIndex before it sends "onPointRankingUpdate", or the name would not match the rows.
void NodeGameTeamScoreEventRankingList::setUpEventPointRankingList() {
  engine::Node* page = pages[1];
  page->removeAllChildren();
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const int eventId = DataUser::getInstance()->eventId;
  const int shown = shownTeamId();
  engine::Node* back = ep::addPicture(page, "image/event/team_score/frame_team_ranking_back.png", {cx, cy - 40}, 0);
  const engine::Size backSize = back->getContentSize();
  ep::addLabel(back, teamstanding::nameOf(shown), 16, ep::kInk, {backSize.width, 30}, engine::TextHAlignment::CENTER,
               {0, backSize.height - 83 - 15});
  DataServer* server = DataServer::getInstance();
  const FieldMapList rows = server->getTeamScoreEventPointRankings();
  // The loop below pairs cells[k] with rows[k], so the cells have to come back in the order of the
  // rows and not outnumber them.
  const std::vector<engine::Node*> cells = rankingpage::addEntries(*this, page, rows, kPointWindowHeight, rankingpage::kPoints);
  // The ranking of every team shows each player's team.
  for (size_t k = 0; shown == 0 && k < cells.size(); ++k) {
    const std::string icon = engine::formatText("image/event/team_score/%d/icon_team%d.png", eventId,
                                                fieldOf(rows[k], "teamid").asInt());
    // A team whose icon file is not on the device gets no icon, and its entry is otherwise drawn
    // as usual.
    if (engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(icon))) {
      ep::addPicture(cells[k], icon, {456, 77}, kTopZ);
    }
  }
  const rankingpage::Position position = rankingpage::positionOf(server->getTeamScoreEventPointRankingMetaData(), "pointranking");
  // The player has a place in the ranking of all teams and in that of the own team, but not in
  // another team's. With own team 2 and team 3 shown, ownTeamShown is false, and the pager is told
  // the same as when the own page is already open.
  const bool ownTeamShown = shown == 0 || shown == teamstanding::ownTeam().id;
  rankingpage::addPager(*this, page, rankingpage::kPoints, position.current, position.isOwnPage || !ownTeamShown);
  // The arrows change nothing here: they send an event name, and the page follows when the update
  // event comes back. As children of the page they go with removeAllChildren and are made anew at
  // each redraw.
  engine::Node* arrows = ui::arrowPair(
      Manager::getPathServerImage("image/event/team_score/btn_team_left.png"),
      Manager::getPathServerImage("image/event/team_score/btn_team_right.png"), kTeamArrowSpan,
      [this](engine::Ref* s) { rankingpage::send(*this, s, "onPointRankingLeft3"); },
      [this](engine::Ref* s) { rankingpage::send(*this, s, "onPointRankingRight3"); });
  arrows->setPosition(cx, cy + 166);
  page->addChild(arrows, kTopZ);
}

// This ranking has no team filter, so the position's isOwnPage goes to the pager as it is, unlike
// on the points page.
void NodeGameTeamScoreEventRankingList::setUpHighScoreRankingList() {
  engine::Node* page = pages[2];
  page->removeAllChildren();
  ep::addPicture(page, "image/event/frame_ranking.png", {visibleSize.width / 2, visibleSize.height / 2 - 40}, 0);
  DataServer* server = DataServer::getInstance();
  rankingpage::addEntries(*this, page, server->getTeamScoreEventHighScoreRankings(), kHighScoreWindowHeight,
                          rankingpage::kHighScores);
  const rankingpage::Position position =
      rankingpage::positionOf(server->getTeamScoreEventHighScoreRankingMetaData(), "highscoreranking");
  rankingpage::addPager(*this, page, rankingpage::kHighScores, position.current, position.isOwnPage);
}

// Every tab is set on each tap, not just the old and the new one, so no record of the previous tab
// is needed. A sender that is not a node counts as the first tab.
void NodeGameTeamScoreEventRankingList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  const int chosen = item ? item->getTag() : 0;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const bool on = tab == chosen;
    ui::setButtonImage(ui::buttonItem(tabs[static_cast<size_t>(tab)]), Manager::getPathServerImage(tabPicture(tab, on)));
    engine::Node* page = pages[static_cast<size_t>(tab)];
    page->setVisible(on);
    page->setPositionX(on ? 0 : visibleSize.width);
  }
  // The flag falls before the request goes out, so tapping back and forth while the answer is
  // pending does not ask again. Later visits to the tab show the page as it was last drawn.
  if (chosen == 1 && isFirstPointTab) {
    isFirstPointTab = false;
    parentScene->eventFromView("onEventPointRankingList", nullptr);
  } else if (chosen == 2 && isFirstHighScoreTab) {
    isFirstHighScoreTab = false;
    parentScene->eventFromView("onHighScoreRankingList", nullptr);
  }
}

// Update events redraw their page whether or not its tab is showing, so an answer that comes after
// the player has changed tabs is not lost. Names not listed here are ignored.
void NodeGameTeamScoreEventRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("backToTopFromRankingList", nullptr);
  } else if (name == "onTeamRankingUpdate") {
    setUpTeamRankingList();
  } else if (name == "onPointRankingUpdate") {
    setUpEventPointRankingList();
  } else if (name == "onHighScoreRankingUpdate") {
    setUpHighScoreRankingList();
  }
}
