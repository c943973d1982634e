#include "scenes/pvp/NodePvpMusicSelect.h"

#include <algorithm>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {

constexpr float kRowPadding = 34;
constexpr int kCountdownStyle = 4;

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
  schedule([this](float dt) { countDown(dt); }, 0, "countDown");
  return true;
}

void NodePvpMusicSelect::initValues() {
  pvpMusicRows = DataMaster::getInstance()->getMusicPvpAll();
  discList.clear();
  for (FieldMap& row : pvpMusicRows) {
    row["IS_NEAREST"] = 0;
    row["IS_OPEND"] = 1;
    row["PLAY_COUNT"] = 0;
    const int id = fieldOf(row, "ID").asInt();
    const bool known = std::any_of(discList.begin(), discList.end(), [id](const FieldMap& d) { return fieldOf(d, "ID").asInt() == id; });
    if (!known) {
      discList.push_back({{"ID", id}, {"TITLE", fieldOf(row, "TITLE")}, {"IS_NEAREST", 0}, {"TYPE", fieldOf(row, "TYPE")},
                          {"MUSIC", fieldOf(row, "MUSIC")}});
    }
  }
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
  if (!discList.empty()) {
    selector = NodeMusicSelector::createWithParent(this, pvpMusicRows, discList, false);
    slideRightNodes.push_back(pvpui::placed(layer, selector, {0, h / 2 - 130}, 1));
  }
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button("image/live/btn_left.png", [this](engine::Ref* s) {
    if (!selector || !selector->canAction()) return;
    Manager::playSE("se_swipe", false);
    btnEffect(dynamic_cast<engine::Node*>(s));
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
                                           onDiscSend(item && item->getTag() == 0);
                                         });
  slideRightNodes.push_back(pvpui::placed(layer, row, {w / 2, h / 2 - 260}, 2));
}

void NodePvpMusicSelect::countDown(float dt) {
  timeCount += dt;
  countLabel->setString("あと " + Manager::getShortTimeFormat(std::max(0.0f, kChoiceSeconds - timeCount), kCountdownStyle));
  if (timeCount <= kChoiceSeconds) return;
  parentScene->closePopup();
  onDiscSend(true);
}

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
  if (isAnimating || discList.empty()) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  FieldMap map{{"rid", roomId}, {"rst", pvp::kSongProposed}, {"orst", pvp::kChoosingSong}};
  if (random) {
    const FieldMap& drawn = discList[engine::Random::next() % discList.size()];
    map["uv1"] = fieldOf(drawn, "ID").asInt();
    map["uv2"] = pvp::kRandomSong;
  } else {
    map["uv1"] = selector ? selector->centredMusicId : selectMusicId;
    map["uv2"] = 0;
  }
  DataServer::getInstance()->pvpRoomUpdate(map, true);
}

void NodePvpMusicSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPvpRoomUpdateComplete") {
    unschedule("countDown");
    hideNodes("onGotoMusicSelectWaiting");
  } else if (name == "onGotoMusicSelectWaiting") {
    parentScene->eventFromView(name, this);
  } else if (name == "onDiscSelect") {
    selectMusicId = selector ? selector->centredMusicId : 0;
    setSelectedMusicInfo();
    parentScene->eventFromView("onPlaySampleMusic", this);
    DataUser::getInstance()->pvpSelectedMusicId = selectMusicId;
  }
}
