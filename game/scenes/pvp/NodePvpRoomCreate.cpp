/*
 * The room is requested in init, but the panel's nodes are built only when
 * "onPvpRoomCreateComplete" arrives, because the number label needs the new roomId. The make
 * button then sends name and status in one update. Its completion event hides the nodes under the
 * name "gotoMemberWaiting", and that event, coming back through eventFromView, is passed to the
 * parent scene.
 */
#include "scenes/pvp/NodePvpRoomCreate.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpEditBox.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr int kFrameZ = 3;
}  // namespace

NodePvpRoomCreate* NodePvpRoomCreate::createWithParent(Base* scene) { return createForScene<NodePvpRoomCreate>(scene); }

bool NodePvpRoomCreate::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  initValues();
  parentScene->closeLoading();
  return true;
}

// Clears the old number and sends the request; roomId stays empty until the answer fills it in
// eventFromView.
void NodePvpRoomCreate::initValues() {
  roomId.clear();
  roomName = pvp::kDefaultRoomName;
  const int eventId = DataUser::getInstance()->eventId;
  DataServer::getInstance()->pvpRoomCreate(pvp::createMap(DataMaster::getInstance()->getPvpData(eventId), true, eventId));
}

// Runs from eventFromView and not from init: the label copies roomId as it is at this moment and
// is not updated later. Nodes that slide must be in slideRightNodes before setOutPosition and
// showNodes at the end.
void NodePvpRoomCreate::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this, {0, 0, 0, 153});
  engine::Node* frame = pvpui::picture("image/pvp/frame_make.png");
  slideRightNodes.push_back(pvpui::placed(layer, frame, {w / 2, h / 2}, kFrameZ));
  nameBox = pvpui::editBox({240, 50}, 24, kMaxNameLength, "ルーム名", "000000", this);
  nameBox->setText(roomName);
  pvpui::placed(frame, nameBox, {354, 195});
  pvpui::placed(frame, pvpui::label(roomId, 26, "ffffff", engine::TextHAlignment::CENTER, {300, 60}), {150, 68});
  // Placed inside the frame, so it slides along without its own entry in slideRightNodes. The x
  // follows the picture's width: a frame 400 wide gives 150 + 200 = 350.
  pvpui::placed(frame, pvpui::button("image/pvp/btn_copy.png", [this](engine::Ref*) { onCopy(); }),
                {150 + frame->getContentSize().width / 2, 115});
  slideRightNodes.push_back(pvpui::placed(
      layer, pvpui::button("image/pvp/btn_back.png", [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); }),
      {w / 2 - 110, h / 2 - 240}));
  slideRightNodes.push_back(pvpui::placed(
      layer, pvpui::button("image/pvp/btn_make.png", [this](engine::Ref* s) { onRoomCreate(s); }), {w / 2 + 110, h / 2 - 240}));
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodePvpRoomCreate::onCopy() { pvpui::copyToClipboard(parentScene, roomId); }

void NodePvpRoomCreate::onRoomCreate(engine::Ref* sender) {
  const std::string typed = nameBox->getText();
  // An empty name ends the tap without sound or request. A name typed during an animation is still
  // kept in roomName, though nothing is sent.
  if (typed.empty()) return;
  roomName = typed;
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Set before the request goes out, so a second tap while the answer is pending stops at the
  // check above and sends no second update.
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataServer::getInstance()->pvpRoomUpdate(
      {{"rid", roomId}, {"rn", roomName}, {"rst", pvp::kWaiting}, {"orst", pvp::kCreated}}, true);
}

void NodePvpRoomCreate::editBoxReturn(engine::EditBox* box) {
  if (box->getText().empty()) box->setText("");
}

void NodePvpRoomCreate::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPvpRoomCreateComplete") {
    // The number must be stored before setUpUi, which puts it into the label.
    roomId = DataServer::getInstance()->getCreatedPvpRoomId();
    roomName = pvp::kDefaultRoomName;
    setUpUi();
  } else if (name == "onPvpRoomUpdateComplete") {
    hideNodes("gotoMemberWaiting");
  } else if (name == "gotoMemberWaiting") {
    parentScene->eventFromView(name, this);
  } else if (name == "onBack") {
    parentScene->eventFromView("backToTop", this);
  }
}
