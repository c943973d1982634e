/*
 * Each "onGetPvpRoomComplete" event makes onRoomAnswer read the saved room again, filter its rows
 * by status and refresh the OK and NG marks. When no kept row is still at kSongProposed, isReady
 * is set and the panel slides out under the name "onGotoLive". That name returns to eventFromView
 * as an event, and only then does onGotoLive play the voice, set the play count and tell the
 * parent scene.
 */
#include "scenes/pvp/NodePvpPartySelectWaiting.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpDisc.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr PvpWaitingPanel::DotTexts kPreparing = {"対戦相手が準備中です.", "対戦相手が準備中です..", "対戦相手が準備中です..."};
constexpr int kLiveStartVoice = 2;
constexpr int kStatusZ = 3;
}  // namespace

NodePvpPartySelectWaiting::NodePvpPartySelectWaiting(std::string room) : PvpWaitingPanel(std::move(room), kPreparing) {}

NodePvpPartySelectWaiting* NodePvpPartySelectWaiting::createWithParent(Base* scene, std::string roomId) {
  return createForScene<NodePvpPartySelectWaiting>(scene, std::move(roomId));
}

bool NodePvpPartySelectWaiting::init() {
  if (!PvpWaitingPanel::init()) return false;
  getSize();
  setUpUi();
  return true;
}

void NodePvpPartySelectWaiting::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  const int song = DataUser::getInstance()->selectedMusicId;
  engine::Node* disc = ui::sprite(pvpdisc::discPath(song, false));
  pvpdisc::showSong(disc, song, false);
  disc->setScale(0.8f);
  slideRightNodes.push_back(pvpui::placed(layer, disc, {w / 2, h / 2 + 140}, 2));
  addStatusLine(layer, kStatusZ);
  // Both marks sit at the same spot in the box, so onRoomAnswer has to set the two visibilities as
  // opposites.
  addMemberBoxes(layer, h / 2 - 150, [](engine::Node* box, const FieldMap&) {
    pvpui::placed(box, pvpui::picture("image/pvp/txt_ng.png"), {-33, 120}, 3)->setTag(kNgTag);
    pvpui::placed(box, pvpui::picture("image/pvp/txt_ok.png"), {-33, 120}, 3)->setTag(kOkTag);
  });
}

void NodePvpPartySelectWaiting::onRoomAnswer() {
  // Answers can still arrive while the panel slides out; without this check they would start the
  // hiding again.
  if (isReady) return;
  stepDots();
  // kInLive counts as present too, so a member who has already moved on to the live is not taken
  // for a drop-out.
  keptRows = pvp::keptRows(DataServer::getInstance()->getSavedPvpRoom(), {pvp::kSongProposed, pvp::kPartyChosen, pvp::kInLive});
  // The empty test must come first, because front() needs a row to read "rnum" from. With "rnum" 3
  // and two kept rows, 2 < 3 reports the drop-out.
  if (keptRows.empty() || static_cast<int>(keptRows.size()) < pvp::intOf(keptRows.front(), "rnum")) {
    parentScene->eventFromView("onMemberDropOut", this);
    return;
  }
  // The boxes are filled once, from the first good answer; later answers only switch the marks.
  if (boxes->shownRows().empty()) boxes->show(keptRows);
  bool ready = true;
  for (const FieldMap& row : keptRows) {
    const bool choosing = pvp::statusOf(row) == pvp::kSongProposed;
    // Counted before the box lookup, so a choosing member without a box still holds back the
    // start.
    ready = ready && !choosing;
    engine::Node* box = boxes->boxOf(row);
    if (!box) continue;
    box->getChildByTag(kNgTag)->setVisible(choosing);
    box->getChildByTag(kOkTag)->setVisible(!choosing);
  }
  if (!ready) return;
  isReady = true;
  statusLabel->setString("準備が完了しました...");
  hideNodes("onGotoLive");
}

void NodePvpPartySelectWaiting::onGotoLive() {
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  // The voice belongs to the card in the first slot of the main party.
  const FieldMap leader = user->userChara_get(fieldOf(party, "CHARA_ID_1").asInt());
  Manager::playRandomVOICE(fieldOf(leader, "GIRL_NO").asInt(), kLiveStartVoice);
  user->setMusicPlayCount(user->selectedMusicId, user->selectedDifficulty, 1);
  parentScene->eventFromView("onGotoLive", this);
}

void NodePvpPartySelectWaiting::eventFromView(std::string name, engine::Ref*) {
  if (name == "onGetPvpRoomComplete") {
    onRoomAnswer();
  } else if (name == "onGotoLive") {
    onGotoLive();
  }
}
