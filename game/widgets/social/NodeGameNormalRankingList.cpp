/*
 * Shows two ranking pages for the song in DataUser's rankingRequest, which must be set before the
 * panel enters. onEnter builds the tabs with one layer each and draws the high-score page from
 * what DataServer already holds, while the clear-count page is asked for on the first tap of its
 * tab. Update events arrive through eventFromView and make buildPage draw that tab's layer anew.
 */
#include "widgets/social/NodeGameNormalRankingList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/event/EventParts.h"
#include "widgets/event/RankingPage.h"
#include "widgets/live/SelectParts.h"

namespace ep = eventparts;

namespace {

constexpr float kWindowHeight = 408;
constexpr int kTopZ = 3;
constexpr engine::Color4B kShade{30, 30, 30, 170};
constexpr engine::Color4B kTitleOutline{0, 46, 70, 255};
constexpr engine::Color4B kTitleShadow{0, 36, 53, 255};
// Indexed by tab, so the order must match kClearCountTab (0) and kHighScoreTab (1).
constexpr std::array<const rankingpage::Names*, 2> kTabs = {&rankingpage::kSongClearCounts, &rankingpage::kSongHighScores};

// Picture numbers start at 1: tab 0 when on gives btn_ranking_top_1_on.png, tab 1 when off
// btn_ranking_top_2_off.png.
std::string tabPicture(int tab, bool on) {
  return engine::formatText("image/live/btn_ranking_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

}  // namespace

NodeGameNormalRankingList* NodeGameNormalRankingList::createWithParent(Base* scene) {
  return createForScene<NodeGameNormalRankingList>(scene);
}

void NodeGameNormalRankingList::onEnter() {
  BaseNode::onEnter();
  // Entering a second time must not lay a second set of nodes over the first.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // Must run before setUpUi, which reads songRow when addSongFrame draws the title.
  initValues();
  setUpUi();
}

void NodeGameNormalRankingList::initValues() {
  clearTabFirstUse = true;
  songRow = DataMaster::getInstance()->getMusic(fieldOf(DataUser::getInstance()->rankingRequest, "MUSIC_ID").asInt());
}

void NodeGameNormalRankingList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::LayerColor* shade = engine::LayerColor::create(kShade, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(shade);
  addChild(shade);
  ep::addHeader(*this, shade, "image/event/header_ranking.png");
  engine::Node* tabFrame = ep::addPicture(shade, "image/event/frame_ranking_top.png", {cx + 129.5f, cy + 270.5f}, kTopZ);
  slideRightNodes.push_back(tabFrame);
  const float h = tabFrame->getContentSize().height / 2;
  for (int tab = 0; tab < 2; ++tab) {
    const size_t i = static_cast<size_t>(tab);
    // Both buttons share one handler; the tab number passed last is what onTabBtn reads back as
    // the sender's tag.
    tabButtons[i] = ep::addButton(tabFrame, tabPicture(tab, tab == kHighScoreTab), {tab == 0 ? 102.0f : 300.0f, h}, kTopZ,
                                  [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* layer = engine::Layer::create();
    layer->setContentSize(visibleSize);
    layer->setVisible(tab == kHighScoreTab);
    // The page not shown is parked one screen width to the right as well as hidden; onTabBtn moves
    // it to x 0 when it is chosen.
    if (tab == kClearCountTab) layer->setPositionX(visibleSize.width);
    shade->addChild(layer, 1);
    tabLayers[i] = layer;
  }
  // Only the page visible at the start slides in with the frame; the other gets its place from
  // onTabBtn.
  slideRightNodes.push_back(tabLayers[kHighScoreTab]);
  setUpHighScoreRankingList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameNormalRankingList::setUpClearCountRankingList() {
  // Reads the answer DataServer has stored, so it belongs after onClearCountRankingUpdate and not
  // directly after the request.
  DataServer* server = DataServer::getInstance();
  buildPage(kClearCountTab, server->getNormalClearCountRankingMetaData(), server->getNormalClearCountRankings());
}

void NodeGameNormalRankingList::setUpHighScoreRankingList() {
  DataServer* server = DataServer::getInstance();
  buildPage(kHighScoreTab, server->getNormalHighScoreRankingMetaData(), server->getNormalHighScoreRankings());
}

void NodeGameNormalRankingList::buildPage(int tab, const FieldMap& header, const FieldMapList& rows) {
  const rankingpage::Names& names = *kTabs[static_cast<size_t>(tab)];
  engine::Node* layer = tabLayers[static_cast<size_t>(tab)];
  // Each new page goes into the same layer, so the old song frame, entries and pager are removed
  // first or they would show through.
  layer->removeAllChildren();
  addSongFrame(layer);
  rankingpage::addEntries(*this, layer, rows, kWindowHeight, names);
  // The pager's state comes from the header, not from a counter in the panel, so header and rows
  // must belong to the same answer.
  const rankingpage::Position position = rankingpage::positionOf(header, names.ownKey);
  rankingpage::addPager(*this, layer, names, position.current, position.isOwnPage);
}

// The song's difficulty, attribute and title over the list.
void NodeGameNormalRankingList::addSongFrame(engine::Node* page) {
  engine::Node* frame =
      ep::addPicture(page, "image/live/frame_ranking_music.png", {visibleSize.width / 2, visibleSize.height / 2 - 40}, 0);
  const int difficulty = fieldOf(DataUser::getInstance()->rankingRequest, "DIFFICULTY").asInt();
  ep::addPicture(frame, engine::formatText("image/live/img_diff_%d.png", difficulty), {86, 522}, 1);
  ep::addPicture(frame, selectparts::typeIcon(fieldOf(songRow, "TYPE").asInt()), {166, 515}, 1);
  engine::Label* title = ep::addLabel(frame, fieldOf(songRow, "TITLE").asString(), 26, "ffffff", {500, 35},
                                      engine::TextHAlignment::LEFT, {190, 498});
  title->enableOutline(kTitleOutline, 2);
  title->enableShadow(kTitleShadow, {1, -1}, 2);
}

void NodeGameNormalRankingList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  // A sender that is no node falls back to the high-score tab.
  const int chosen = item ? item->getTag() : kHighScoreTab;
  for (int tab = 0; tab < 2; ++tab) {
    const bool on = tab == chosen;
    const size_t i = static_cast<size_t>(tab);
    ui::setButtonImage(ui::buttonItem(tabButtons[i]), Manager::getPathServerImage(tabPicture(tab, on)));
    tabLayers[i]->setVisible(on);
    tabLayers[i]->setPositionX(on ? 0 : visibleSize.width);
  }
  // High scores were drawn on opening, so only the first tap on clear counts sends a request.
  // Later taps just show the layer as it was last drawn.
  if (chosen != kClearCountTab || !clearTabFirstUse) return;
  clearTabFirstUse = false;
  parentScene->normalRankingEvent("onClearCountRankingList", nullptr);
}

// An update for the tab that is not showing redraws its layer but leaves it hidden, as buildPage
// does not touch visibility. Other names are ignored.
void NodeGameNormalRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->normalRankingEvent("backToLiveSelectFromRanking", nullptr);
  } else if (name == "onClearCountRankingUpdate") {
    setUpClearCountRankingList();
  } else if (name == "onHighScoreRankingUpdate") {
    setUpHighScoreRankingList();
  }
}
