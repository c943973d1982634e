/*
 * Plays a timed show over the members' proposals and ends on the room's song. A per-frame step()
 * walks rouletteState from waiting through spinning, stopped and holding to done, and stampTime
 * marks when the current phase began. Each phase change must renew stampTime, or the next phase
 * would end at once. The hold can also be ended by a tap, and both ways set kDone before hiding,
 * so the panel leaves once.
 */
#include "scenes/pvp/NodePvpMusicSelectDecision.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/EventDispatcher.h"
#include "framework/Base.h"
#include "scenes/pvp/PvpDisc.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
// Without a tap the phases add up to 2 + 3 + 1 + 1 = 7 seconds.
constexpr int64_t kWaitSeconds = 2;
constexpr int64_t kSpinSeconds = 3;
constexpr int64_t kStopSeconds = 1;
constexpr int64_t kHoldSeconds = 1;
}  // namespace

NodePvpMusicSelectDecision* NodePvpMusicSelectDecision::createWithParent(Base* scene, std::string roomId,
                                                                         FieldMapList roomMembers) {
  return createForScene<NodePvpMusicSelectDecision>(scene, std::move(roomId), std::move(roomMembers));
}

bool NodePvpMusicSelectDecision::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  rouletteState = kWaiting;
  stampTime = usertime::now();
  setUpUi();
  schedule([this](float) { step(); }, 0, "roulette");
  return true;
}

void NodePvpMusicSelectDecision::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  // A tap on the held disc goes on without waiting.
  layer->addChild(ui::invisibleButton({w, h}, [this](engine::Ref*) {
    // Taps before the hold are ignored. Setting kDone below stops a second tap as well as step()
    // from hiding the panel again.
    if (rouletteState != kHolding) return;
    Manager::playSE(Manager::kSePositive, false);
    rouletteState = kDone;
    hideNodes("gotoPartySelect");
  }, 0), 0);
  // Must directly follow the addChild above, since back() is taken to be the button just added.
  layer->getChildren().back()->setPosition(w / 2, h / 2);
  disc = ui::sprite(Manager::getPathServerImage("image/btn_dmy.png"));
  slideRightNodes.push_back(pvpui::placed(layer, disc, {w / 2, h / 2 + 120}, 3));
  engine::Node* memberLayer = engine::Node::create();
  slideRightNodes.push_back(pvpui::placed(layer, memberLayer, {0, 0}, 1));
  const int size = fieldOf(DataMaster::getInstance()->getPvpData(DataUser::getInstance()->eventId), "ROOM_NUM").asInt();
  boxes = std::make_unique<PvpMemberBoxes>(memberLayer, w, h / 2 - 170, size);
  boxes->show(roomMembers);
}

void NodePvpMusicSelectDecision::step() {
  const int64_t now = usertime::now();
  switch (rouletteState) {
    case kWaiting:
      if (now - stampTime < kWaitSeconds) return;
      stampTime = now;
      waitFrame = 0;
      Manager::playSE(Manager::kSeNegative, false);
      rouletteState = kSpinning;
      return;
    case kSpinning:
      // After a disc is shown, six calls count down from 6 to 0 and the seventh shows the next, so
      // the disc changes every seventh frame.
      if (waitFrame > 0) {
        --waitFrame;
      } else if (!roomMembers.empty()) {
        waitFrame = kFramesPerDisc;
        Manager::playSE("se_btn_light", false);
        pvpdisc::showSong(disc, pvp::intOf(roomMembers[rouletteIndex], "uv1"), false);
        // Wraps around: with 4 members index 3 is followed by 0.
        rouletteIndex = (rouletteIndex + 1) % roomMembers.size();
      }
      if (now - stampTime < kSpinSeconds) return;
      // Runs after the spin's own showSong in the same call, so the result has the last word. It
      // is read from the first member's "mid", or is 0 with no members.
      pvpdisc::showSong(disc, roomMembers.empty() ? 0 : pvp::intOf(roomMembers.front(), "mid"), false);
      stampTime = now;
      waitFrame = 0;
      Manager::playSE("se_gacha_ur", false);
      rouletteState = kStopped;
      return;
    case kStopped:
      if (now - stampTime < kStopSeconds) return;
      stampTime = now;
      rouletteState = kHolding;
      return;
    case kHolding:
      if (now - stampTime < kHoldSeconds) return;
      Manager::playSE(Manager::kSePositive, false);
      rouletteState = kDone;
      hideNodes("gotoPartySelect");
      return;
    // kDone lands here: the step stays scheduled while the panel slides out, and does nothing.
    default:
      return;
  }
}

void NodePvpMusicSelectDecision::eventFromView(std::string name, engine::Ref*) {
  if (name == "gotoPartySelect") parentScene->eventFromView(name, this);
}
