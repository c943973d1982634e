/*
 * Draws one box per kept member and turns the room answers into a redraw, a leave button or the
 * move to the song choice. The scene drives it: "onGetPvpRoomComplete" leads to onRoomAnswer,
 * which compares the saved rows with what the boxes already show. Once complete, the panel locks
 * itself in kCompleteState, waits and hides under the name that eventFromView passes on to the
 * scene. Leaving takes the same route through hideNodes, but ends in a change of scene.
 */
#include "scenes/pvp/NodePvpMemberWaiting.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr PvpWaitingPanel::DotTexts kSearching = {"対戦相手を検索中.", "対戦相手を検索中..", "対戦相手を検索中..."};
constexpr pvpui::RoomLines kRoomLines{22, {123, 16}, {148, -27}};
}  // namespace

NodePvpMemberWaiting::NodePvpMemberWaiting(std::string room) : PvpWaitingPanel(std::move(room), kSearching) {}

NodePvpMemberWaiting* NodePvpMemberWaiting::createWithParent(Base* scene, std::string roomId) {
  return createForScene<NodePvpMemberWaiting>(scene, std::move(roomId));
}

bool NodePvpMemberWaiting::init() {
  if (!PvpWaitingPanel::init()) return false;
  getSize();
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
  // The plate with the room's name and id is added for private rooms alone.
  if (DataServer::getInstance()->isPrivate() == 1) {
    engine::Node* plate = pvpui::picture("image/pvp/frame_private.png");
    slideLeftNodes.push_back(pvpui::placed(layer, plate, {w / 2 - 328, h / 2 + 180}));
    pvpui::addRoomLines(plate, kRoomLines, DataUser::getInstance()->pvpRoomName, roomId);
  }
  addStatusLine(layer, 0);
  addMemberBoxes(layer, h / 2);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodePvpMemberWaiting::onRoomAnswer() {
  // Answers may still come in during the closing delay; without this check a second one would
  // start another delayed hide.
  if (dotState == kCompleteState) return;
  stepDots();
  keptRows = pvp::keptRows(DataServer::getInstance()->getSavedPvpRoom(), {pvp::kWaiting, pvp::kChoosingSong});
  // No kept row counts as alone too, so the player is not locked in when the list comes back
  // empty.
  const bool alone = keptRows.size() <= 1;
  backButton->setVisible(alone);
  ui::setButtonEnabled(backButton, alone);
  // Read before show() fills the boxes. An answer that finds none shown just draws them, and
  // completeness is judged from a later one.
  const bool first = boxes->shownRows().empty();
  boxes->show(keptRows);
  if (first) return;
  // One member still below kChoosingSong keeps the room open: with three members choosing and one
  // waiting, nothing happens yet.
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
  // Not cleared again here, so further taps do nothing while the panel leaves.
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
