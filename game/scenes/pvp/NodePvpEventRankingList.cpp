/*
 * Shows the ranking page that DataServer currently holds. init builds the frame once, and
 * setUpEventPointRankingList fills it then and again on each "onPointRankingUpdate". That event
 * carries no data, so the server's rows and page details must be up to date before it is sent.
 */
#include "scenes/pvp/NodePvpEventRankingList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpListFrame.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/event/RankingPage.h"

NodePvpEventRankingList* NodePvpEventRankingList::createWithParent(Base* scene) {
  return createForScene<NodePvpEventRankingList>(scene);
}

bool NodePvpEventRankingList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  pvpEvent = DataMaster::getInstance()->getPvpEvent(DataUser::getInstance()->eventId);
  listLayer = pvpui::listFrame(*this, "image/event/header_ranking.png",
                               [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); });
  setUpEventPointRankingList();
  parentScene->closeLoading();
  setOutPosition();
  showNodes("onEndShowNodes");
  return true;
}

void NodePvpEventRankingList::setUpEventPointRankingList() {
  // Empties the layer first, or a page change would stack new entries and pager buttons on the old
  // ones.
  listLayer->removeAllChildren();
  DataServer* server = DataServer::getInstance();
  pvpui::placed(listLayer, pvpui::picture("image/event/frame_ranking.png"), {visibleSize.width / 2, visibleSize.height / 2 - 40});
  rankingpage::addEntries(*this, listLayer, server->getPvpEventPointRankings(), kViewHeight, rankingpage::kPoints);
  // Works out the current page and whether it is the player's own, which the pager needs.
  const rankingpage::Position page =
      rankingpage::positionOf(server->getPvpEventPointRankingMetaData(), rankingpage::kPoints.ownKey);
  rankingpage::addPager(*this, listLayer, rankingpage::kPoints, page.current, page.isOwnPage);
}

void NodePvpEventRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPointRankingUpdate") {
    setUpEventPointRankingList();
  } else if (name == "onBack") {
    parentScene->eventFromView("backToTopFromRankingList", nullptr);
  }
}
