/*
 * Lets the player pick a song from a filtered carousel against a running clock and sends one
 * proposal to the room. initValues builds the song lists, addSelector turns them into the
 * carousel, and both run again when the filter changes. The arrows, the filter panel and the
 * carousel report back through eventFromView by name. The decide button, the random button and the
 * clock all end in onDiscSend, whose busy flag lets one proposal through. The server's answer then
 * stops the clock and starts the hide that leads to the waiting panel.
 */
#include "scenes/pvp/NodePvpMusicSelect.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/live/select/NodeGameLiveMusicFilter.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {

constexpr float kRowPadding = 34;
constexpr int kCountdownStyle = 4;
constexpr int kFilterZ = 4;

// Types other than 1 to 3 get the icon for all types; setUpUi asks for 0 because no disc has been
// picked yet.
const char* typeIconOf(int type) {
  switch (type) {
    case 1: return "image/live/icon_cute.png";
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_all.png";
  }
}

}  // namespace

NodePvpMusicSelect* NodePvpMusicSelect::createWithParent(Base* scene, std::string roomId) {
  return createForScene<NodePvpMusicSelect>(scene, std::move(roomId));
}

bool NodePvpMusicSelect::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  initValues();
  setUpUi();
  // Interval 0 calls countDown each frame; it adds up the frame times itself.
  schedule([this](float dt) { countDown(dt); }, 0, "countDown");
  return true;
}

namespace {

// The disc rows of the songs of the rows, each song once, in table order.
FieldMapList discsOf(const FieldMapList& rows) {
  FieldMapList discs;
  for (const FieldMap& row : rows) {
    const int id = fieldOf(row, "ID").asInt();
    // The first row of an ID supplies the title and type. Rows with IDs 5, 5, 8 give two discs,
    // the first one from the first row of 5.
    const bool known = std::any_of(discs.begin(), discs.end(), [id](const FieldMap& d) { return fieldOf(d, "ID").asInt() == id; });
    if (!known) {
      discs.push_back({{"ID", id}, {"TITLE", fieldOf(row, "TITLE")}, {"IS_NEAREST", 0}, {"TYPE", fieldOf(row, "TYPE")},
                       {"MUSIC", fieldOf(row, "MUSIC")}});
    }
  }
  return discs;
}

}  // namespace

// Safe to run repeatedly: it reloads the rows from the master data, so songs dropped by an earlier
// filter come back before the current one is applied.
void NodePvpMusicSelect::initValues() {
  pvpMusicRows = DataMaster::getInstance()->getMusicPvpAll();
  for (FieldMap& row : pvpMusicRows) {
    row["IS_NEAREST"] = 0;
    row["IS_OPEND"] = 1;
    row["PLAY_COUNT"] = 0;
  }
  // Built before the filter runs, so discList holds all the songs while shownDiscList holds those
  // that passed. Ten songs with four kept give lists of ten and four.
  discList = discsOf(pvpMusicRows);
  // Emptied first because the return below for an empty result leaves it so, and onDiscSend relies
  // on that to refuse sending.
  shownDiscList.clear();
  const DataUser* user = DataUser::getInstance();
  if (user->isTutorialEnd && user->isMusicFilterSeted() && !isFilterIgnored) {
    std::erase_if(pvpMusicRows, [](const FieldMap& row) { return !NodeGameLiveMusicFilter::passes(row); });
  }
  isNoMusic = pvpMusicRows.empty();
  if (isNoMusic) return NodeGameLiveMusicFilter::showNoSongPopup(parentScene);
  shownDiscList = discsOf(pvpMusicRows);
}

void NodePvpMusicSelect::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  engine::Node* bar = pvpui::picture("image/pvp/bar_title.png");
  slideLeftNodes.push_back(pvpui::placed(layer, bar, {w / 2, h / 2 - 185}, 2));
  typeIcon = pvpui::placed(bar, pvpui::picture(typeIconOf(0)), {18, 20});
  titleLabel = pvpui::outlinedLabel("", 26, "002e46", engine::TextHAlignment::LEFT, {500, 35});
  titleLabel->setAnchorPoint({0, 0});
  pvpui::placed(bar, titleLabel, {42, 1});
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::picture("image/pvp/txt_select.png"), {w / 2, h / 2 + 230}));
  addSelector();
  const char* filter = DataUser::getInstance()->isMusicFilterSeted() ? "image/live/btn_filter_on.png" : "image/live/btn_filter.png";
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::button(filter, [this](engine::Ref*) {
    // One filter panel at a time; the pointer is nulled when the panel closes.
    if (filterPanel) return;
    Manager::playSE(Manager::kSePositive, false);
    openFilter();
  }), {w - 87, h / 2 + 130}, 3));
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button("image/live/btn_left.png", [this](engine::Ref* s) {
    if (!selector || !selector->canAction()) return;
    Manager::playSE("se_swipe", false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    // The calls are crossed: this left-hand button calls onRight, the right-hand one onLeft.
    selector->onRight();
  }), {60, h / 2}, 3));
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::button("image/live/btn_right.png", [this](engine::Ref* s) {
    if (!selector || !selector->canAction()) return;
    Manager::playSE("se_swipe", false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    selector->onLeft();
  }), {w - 60, h / 2}, 3));
  countLabel = pvpui::label("あと 20秒", 26, "000000", engine::TextHAlignment::RIGHT, {160, 30});
  slideLeftNodes.push_back(pvpui::placed(layer, countLabel, {w / 2 - 408, h / 2 - 190}, 2));
  engine::Node* row = ui::imageButtonRow({Manager::getPathServerImage("image/pvp/btn_random.png"),
                                          Manager::getPathServerImage("image/pvp/btn_determine.png")},
                                         kRowPadding, [this](engine::Ref* s) {
                                           auto* item = dynamic_cast<engine::Node*>(s);
                                           // Tag 0 means a random song; another tag, or a sender
                                           // that is no node, means the centred disc.
                                           onDiscSend(item && item->getTag() == 0);
                                         });
  slideRightNodes.push_back(pvpui::placed(layer, row, {w / 2, h / 2 - 260}, 2));
}

void NodePvpMusicSelect::addSelector() {
  // The selector then stays null, which is why its users test it first.
  if (isNoMusic) return;
  selector = NodeMusicSelector::createWithParent(this, pvpMusicRows, shownDiscList, false);
  slideRightNodes.push_back(pvpui::placed(panelLayer, selector, {0, visibleSize.height / 2 - 130}, 1));
}

void NodePvpMusicSelect::openFilter() {
  filterPanel = NodeGameLiveMusicFilter::createWithParent(parentScene, this);
  addChild(filterPanel, kFilterZ);
}

void NodePvpMusicSelect::countDown(float dt) {
  timeCount += dt;
  // The clamp keeps the text from going below zero: at 19.4 seconds it formats 0.6, at 20.1 it
  // formats 0 and the random send follows.
  countLabel->setString("あと " + Manager::getShortTimeFormat(std::max(0.0f, kChoiceSeconds - timeCount), kCountdownStyle));
  if (timeCount <= kChoiceSeconds) return;
  parentScene->closePopup();
  // The clock keeps running until the server answers, so this is called again on later frames;
  // isAnimating makes those calls return at once.
  onDiscSend(true);
}

// The last row with the selected ID is used, and an ID found in no row leaves the bar as it was.
void NodePvpMusicSelect::setSelectedMusicInfo() {
  const FieldMap* shown = nullptr;
  for (const FieldMap& row : pvpMusicRows) {
    if (fieldOf(row, "ID").asInt() == selectMusicId) shown = &row;
  }
  if (!shown) return;
  ui::setSpriteImage(typeIcon, Manager::getPathServerImage(typeIconOf(fieldOf(*shown, "TYPE").asInt())));
  titleLabel->setString(fieldOf(*shown, "TITLE").asString());
}

// Sent once: the busy flag stays set until the panel leaves.
void NodePvpMusicSelect::onDiscSend(bool random) {
  if (isAnimating) return;
  // Only a random request may lift the filter. The rebuild must come before the draw, and the flag
  // stays set, so later calls of initValues skip the filter too.
  if (random && shownDiscList.empty()) {
    isFilterIgnored = true;
    initValues();
  }
  // Also protects the remainder below from a division by zero.
  if (shownDiscList.empty()) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  FieldMap map{{"rid", roomId}, {"rst", pvp::kSongProposed}, {"orst", pvp::kChoosingSong}};
  if (random) {
    // With 7 discs a drawn value of 23 gives index 2.
    const FieldMap& drawn = shownDiscList[engine::Random::next() % shownDiscList.size()];
    map["uv1"] = fieldOf(drawn, "ID").asInt();
    map["uv2"] = pvp::kRandomSong;
  } else {
    // Asks the carousel itself, so the disc centred at the tap counts rather than the last one
    // reported through "onDiscSelect".
    map["uv1"] = selector ? selector->centredMusicId : selectMusicId;
    map["uv2"] = 0;
  }
  DataServer::getInstance()->pvpRoomUpdate(map, true);
}

void NodePvpMusicSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPvpRoomUpdateComplete") {
    // Stopped before the hide, or time could run out while the panel slides away.
    unschedule("countDown");
    hideNodes("onGotoMusicSelectWaiting");
  } else if (name == "onGotoMusicSelectWaiting") {
    parentScene->eventFromView(name, this);
  } else if (name == "musicFilterChanged") {
    initValues();
    // initValues has already shown the popup; the old carousel stays up, but the empty
    // shownDiscList blocks a decision from it.
    if (isNoMusic) return;
    if (selector) {
      // The list holds plain pointers, so the entry must go before the node is removed and
      // possibly freed.
      slideRightNodes.erase(std::remove(slideRightNodes.begin(), slideRightNodes.end(), selector), slideRightNodes.end());
      selector->removeFromParent();
      selector = nullptr;
    }
    addSelector();
  } else if (name == "musicFilterClosed" && filterPanel) {
    // It is closing from its own button's tap: it goes after the tap is done.
    filterPanel->runAction(engine::RemoveSelf::create());
    filterPanel = nullptr;
  } else if (name == "musicFilterNoChanged" && isNoMusic) {
    // Closing the filter unchanged with no song left shows the popup again, and closing that popup
    // reopens the filter.
    NodeGameLiveMusicFilter::showNoSongPopup(parentScene);
  } else if (name == "onCloseNoMusicError") {
    openFilter();
  } else if (name == "onDiscSelect") {
    selectMusicId = selector ? selector->centredMusicId : 0;
    setSelectedMusicInfo();
    // The scene is told before pvpSelectedMusicId is written, so during this call the new ID is
    // found in selectMusicId.
    parentScene->eventFromView("onPlaySampleMusic", this);
    DataUser::getInstance()->pvpSelectedMusicId = selectMusicId;
  }
}
