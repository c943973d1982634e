#include "scenes/pvp/NodePvpMemberWaiting.h"

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr const char* kSearching[] = {"対戦相手を検索中.", "対戦相手を検索中..", "対戦相手を検索中..."};
constexpr pvpui::RoomLines kRoomLines{22, {123, 16}, {148, -27}};
}  // namespace

NodePvpMemberWaiting* NodePvpMemberWaiting::createWithParent(Base* scene, std::string roomId) {
  return createForScene<NodePvpMemberWaiting>(scene, std::move(roomId));
}

bool NodePvpMemberWaiting::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  dotState = 0;
  setUpUi();
  return true;
}

void NodePvpMemberWaiting::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::picture("image/event/pvp/common/0/header_livebattle.png"),
                                         {w / 2 - 328, h / 2 + 270}));
  backButton = pvpui::placed(layer, pvpui::button("image/system/btn_back.png", [this](engine::Ref* s) { onBack(s); }),
                             {w / 2 - 488, h / 2 + 270});
  slideLeftNodes.push_back(backButton);
  if (DataServer::getInstance()->isPrivate() == 1) {
    engine::Node* plate = pvpui::picture("image/pvp/frame_private.png");
    slideLeftNodes.push_back(pvpui::placed(layer, plate, {w / 2 - 328, h / 2 + 180}));
    pvpui::addRoomLines(plate, kRoomLines, DataUser::getInstance()->pvpRoomName, roomId);
  }
  statusLabel = pvpui::label(kSearching[2], 28, "000000", engine::TextHAlignment::RIGHT, {w - 30, 40});
  statusLabel->setAnchorPoint({0, 0.5f});
  slideRightNodes.push_back(pvpui::placed(layer, statusLabel, {0, h / 2 - 320}));
  engine::Node* memberLayer = engine::Node::create();
  slideRightNodes.push_back(pvpui::placed(layer, memberLayer, {0, 0}, 1));
  const int size = fieldOf(DataMaster::getInstance()->getPvpData(DataUser::getInstance()->eventId), "ROOM_NUM").asInt();
  boxes = std::make_unique<PvpMemberBoxes>(memberLayer, w, h / 2, size);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodePvpMemberWaiting::onRoomAnswer() {
  if (dotState == kCompleteState) return;
  dotState = dotState <= 0 ? 1 : dotState == 1 ? 2 : 0;
  statusLabel->setString(kSearching[(dotState + 2) % 3]);
  keptRows = pvp::keptRows(DataServer::getInstance()->getSavedPvpRoom(), {pvp::kWaiting, pvp::kChoosingSong});
  const bool alone = keptRows.size() <= 1;
  backButton->setVisible(alone);
  ui::setButtonEnabled(backButton, alone);
  const bool first = boxes->shownRows().empty();
  boxes->show(keptRows);
  if (first) return;
  const bool complete = std::none_of(keptRows.begin(), keptRows.end(),
                                     [](const FieldMap& row) { return pvp::statusOf(row) < pvp::kChoosingSong; });
  if (!complete) return;
  dotState = kCompleteState;
  statusLabel->setString("対戦相手が決定しました...");
  runAction(engine::Sequence::create(engine::DelayTime::create(kCompleteSeconds),
                                     engine::CallFunc::create([this] { hideNodes("gotoMusicSelect"); })));
}

void NodePvpMemberWaiting::onBack(engine::Ref* sender) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->eventFromView("stopRoomCheck", this);
  DataServer::getInstance()->cancelPvpRoom({{"rid", roomId}});
  hideNodes("backToTop");
}

void NodePvpMemberWaiting::eventFromView(std::string name, engine::Ref*) {
  if (name == "onGetPvpRoomComplete") {
    onRoomAnswer();
  } else if (name == "gotoMusicSelect") {
    parentScene->eventFromView(name, this);
  } else if (name == "backToTop") {
    Manager::gotoScene(pvp::kTopSceneId);
  }
}
