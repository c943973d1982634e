/*
 * The typed number goes out with pvpRoomJoin, and the panel stays in place until
 * "onPvpRoomJoinComplete" arrives. Only then are the nodes hidden, and the "gotoMemberWaiting"
 * event that follows is handed to the parent scene. The back button takes the same kind of path
 * through "onBack", which reaches the parent as "backToTop".
 */
#include "scenes/pvp/NodePvpRoomSelect.h"

#include "core/Manager.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpEditBox.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr int kFrameZ = 3;
}  // namespace

NodePvpRoomSelect* NodePvpRoomSelect::createWithParent(Base* scene) { return createForScene<NodePvpRoomSelect>(scene); }

bool NodePvpRoomSelect::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  setUpUi();
  parentScene->closeLoading();
  return true;
}

void NodePvpRoomSelect::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this, {0, 0, 0, 153});
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::picture("image/pvp/frame_add.png"), {w / 2, h / 2}, kFrameZ));
  numberBox = pvpui::editBox({460, 50}, 38, kMaxNumberLength, "88888", "a2a2a2", this);
  // Input is numeric, but the text is read and sent as a string, so a number typed as 00123 keeps
  // its zeros.
  numberBox->setInputMode(engine::EditBox::InputMode::NUMERIC);
  // The box is a child of the layer and not of the frame, so it needs its own slide entry and a
  // higher z: 4 over the frame's 3.
  slideRightNodes.push_back(pvpui::placed(layer, numberBox, {w / 2 + 155, h / 2 - 36}, kFrameZ + 1));
  slideRightNodes.push_back(pvpui::placed(
      layer, pvpui::button("image/pvp/btn_back.png", [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); }),
      {w / 2 - 110, h / 2 - 240}));
  slideRightNodes.push_back(pvpui::placed(
      layer, pvpui::button("image/pvp/btn_add.png", [this](engine::Ref* s) { onSearch(s); }), {w / 2 + 110, h / 2 - 240}));
  // Comes last, when the box is already in the layer, so the player can type at once.
  numberBox->openKeyboard();
}

// Every tap sends: a join still open does not hold the next one back.
void NodePvpRoomSelect::onSearch(engine::Ref* sender) {
  const std::string typed = numberBox->getText();
  // Without a number the tap ends here, before sound, button effect and request.
  if (typed.empty()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataServer::getInstance()->pvpRoomJoin(pvp::joinMap("rid", typed));
}

void NodePvpRoomSelect::editBoxReturn(engine::EditBox* box) {
  if (box->getText().empty()) box->setText("");
}

void NodePvpRoomSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPvpRoomJoinComplete") {
    hideNodes("gotoMemberWaiting");
  } else if (name == "gotoMemberWaiting") {
    parentScene->eventFromView(name, this);
  } else if (name == "onBack") {
    parentScene->eventFromView("backToTop", this);
  }
}
