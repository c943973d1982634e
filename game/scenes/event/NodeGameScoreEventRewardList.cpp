/*
 * Builds the reward screen: four tabbed pages of rewards beside a showcase of the main rewards
 * with a card view. onEnter() fixes the event's phase and reads the player's standing before
 * setUpUi() lays out the pages, because the lists are drawn from those values. All four pages are
 * built once, and a tab press just changes which is visible. Virtual methods supply the data and
 * pictures, so a subclass can reuse the layout for another kind of event.
 */
#include "scenes/event/NodeGameScoreEventRewardList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/event/RewardPages.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace {

constexpr int kHomeScene = 0;
constexpr std::array kTabX = {53.0f, 152.0f, 249.0f, 349.0f};

}  // namespace

NodeGameScoreEventRewardList* NodeGameScoreEventRewardList::createWithParent(Base* scene) {
  return createForScene<NodeGameScoreEventRewardList>(scene);
}

void NodeGameScoreEventRewardList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  DataUser* user = DataUser::getInstance();
  phase = eventrules::phaseOf(DataMaster::getInstance()->getEvent(user->eventListId), usertime::now());
  // Outside the event there is nothing to list, so the player goes home before any summary is read
  // or page built.
  if (phase == eventrules::kOutside) return Manager::gotoScene(kHomeScene);
  readSummary();
  setUpUi();
  parentScene->closeLoading();
  // An interval of 0 steps the showcase every frame, so its timing is counted in frames.
  schedule([this](float) { showcase.step(); }, 0, "showcase");
}

void NodeGameScoreEventRewardList::readSummary() {
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  points = fieldOf(summary, "totaleventpoint").asInt();
  pointRank = fieldOf(summary, "pointranking").asInt();
  highScoreRank = fieldOf(summary, "highscoreranking").asInt();
}

FieldMap NodeGameScoreEventRewardList::eventRowOf(int eventId) const {
  return DataMaster::getInstance()->getScoreEvent(eventId);
}

std::string NodeGameScoreEventRewardList::tabPicture(int tab, bool on) const {
  return engine::formatText("image/event/btn_reward_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

std::string NodeGameScoreEventRewardList::pageFrame(int tab) const {
  return engine::formatText("image/event/frame_reward_right_%d.png", tab + 1);
}

FieldMapList NodeGameScoreEventRewardList::mainRewards() const {
  return DataMaster::getInstance()->getScoreEventRewardMain(DataUser::getInstance()->eventId);
}

// While results are being tallied the rank isn't final, so both rank pages show the tallying text
// in place of a number.
std::string NodeGameScoreEventRewardList::rankText(int rank) const {
  return phase == eventrules::kTallying ? std::string(ep::kTallying) : Manager::getCommaFormat(rank);
}

// Page numbers match the tab pictures, which count from 1: pages[1], the point ranks, belongs to
// btn_reward_top_2. A subclass that overrides this must fill the same four slots.
void NodeGameScoreEventRewardList::fillPages() {
  DataMaster* master = DataMaster::getInstance();
  const int eventId = DataUser::getInstance()->eventId;
  rewardpages::addPointList(*this, pages[0], master->getScoreEventRewardPersonal(eventId), points, true);
  rewardpages::addRankList(*this, pages[1], master->getScoreEventRewardPointRank(eventId), rankText(pointRank));
  rewardpages::addRankList(*this, pages[2], master->getScoreEventRewardScoreRank(eventId), rankText(highScoreRank));
  rewardpages::addPointList(*this, pages[3], master->getScoreEventRewardSum(eventId), points, false);
}

void NodeGameScoreEventRewardList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer =
      ep::addScreenLayer(*this, fieldOf(eventRowOf(DataUser::getInstance()->eventId), "BG").asString());
  ep::addHeader(*this, layer, "image/event/header_reward.png");
  engine::Node* tabFrame = ep::addPicture(layer, tabBar(), {cx + tabBarX(), cy + 270.5f}, 2);
  slideRightNodes.push_back(tabFrame);
  for (int tab = 0; tab < 4; ++tab) {
    // The tab's number travels as the button's tag, and onTabBtn() reads it back to know which
    // page to show.
    tabs[static_cast<size_t>(tab)] = ep::addButton(tabFrame, tabPicture(tab, tab == 0),
                                                   {kTabX[static_cast<size_t>(tab)], tabFrame->getContentSize().height / 2}, 2,
                                                   [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* page = engine::Layer::create();
    page->setContentSize(visibleSize);
    page->setVisible(tab == 0);
    layer->addChild(page, 1);
    slideRightNodes.push_back(page);
    engine::Node* frame = ep::addPicture(page, pageFrame(tab), {cx - 67, cy + 214}, 0);
    // Anchored at its top left corner, so frames of different heights keep the same top edge.
    frame->setAnchorPoint({0, 1});
    pages[static_cast<size_t>(tab)] = page;
  }
  // The pages must exist by now, as the lists are added to them.
  fillPages();
  showcase.build(*this, layer, mainRewards());
  cardInfo.build(*this, layer);
  // The first card is shown by hand, since onTurn is set afterwards and reports later turns. The
  // check matters because front() on an empty list is undefined.
  if (!showcase.rewards.empty()) cardInfo.show(fieldOf(showcase.rewards.front(), "IMG").asInt());
  showcase.onTurn = [this](int charaId) { cardInfo.show(charaId); };
  // Comes after the last sliding node has been registered, so that the whole screen slides in
  // together.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameScoreEventRewardList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  // A sender that isn't a node counts as the first tab.
  const int chosen = item ? item->getTag() : 0;
  for (int tab = 0; tab < 4; ++tab) {
    ui::setButtonImage(ui::buttonItem(tabs[static_cast<size_t>(tab)]), Manager::getPathServerImage(tabPicture(tab, tab == chosen)));
    pages[static_cast<size_t>(tab)]->setVisible(tab == chosen);
  }
}

// Leaving is the scene's decision, so the back event is passed on under the name the scene knows;
// other names are ignored.
void NodeGameScoreEventRewardList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") parentScene->eventFromView("backToTopFromRewardList", nullptr);
}
