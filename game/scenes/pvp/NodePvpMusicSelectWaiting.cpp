/*
 * Shows the members' proposals as they come in and, when the last has arrived, reveals the random
 * ones and moves on. Each room answer passes through onRoomAnswer, which checks the member count,
 * updates the boxes with showProposal and then tests whether someone is still choosing. The nodes
 * inside a box are found by tag, and a changed tag records that a proposal has been shown. When
 * all are in, the room's song goes into DataUser and either roulette() or a plain delay leads to
 * the hide.
 */
#include "scenes/pvp/NodePvpMusicSelectWaiting.h"

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpDisc.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpTopScene.h"
#include "scenes/pvp/PvpUi.h"

namespace {

constexpr float kRevealDelay = 1.0f;
constexpr float kPlainDelay = 2.0f;
// The random discs change on every third frame: with frames 0 to 59 that makes 20 changes, at 0,
// 3, 6 and so on up to 57.
constexpr int kRouletteStep = 3;

}  // namespace

NodePvpMusicSelectWaiting* NodePvpMusicSelectWaiting::createWithParent(Base* scene, std::string roomId) {
  return createForScene<NodePvpMusicSelectWaiting>(scene, std::move(roomId));
}

bool NodePvpMusicSelectWaiting::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  setUpUi();
  return true;
}

void NodePvpMusicSelectWaiting::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::picture("image/pvp/txt_select.png"), {w / 2, h / 2 + 245}, 1));
  if (DataServer::getInstance()->isPrivate() == 1) {
    engine::Node* plate = pvpui::picture("image/pvp/frame_private_mini.png");
    slideLeftNodes.push_back(pvpui::placed(layer, plate, {190, h / 2 + 240}, 3));
    pvpui::addRoomLines(plate, pvpui::kMiniPlateLines, DataUser::getInstance()->pvpRoomName, roomId);
  }
  engine::Node* memberLayer = engine::Node::create();
  slideRightNodes.push_back(pvpui::placed(layer, memberLayer, {0, 0}, 1));
  const int size = fieldOf(DataMaster::getInstance()->getPvpData(DataUser::getInstance()->eventId), "ROOM_NUM").asInt();
  // Run for a box to add its song parts, hidden until a proposal arrives. The box's first child is
  // taken as its frame, and that size places the titles and the mark.
  boxes = std::make_unique<PvpMemberBoxes>(memberLayer, w, h / 2 + 40, size, [](engine::Node* box, const FieldMap& row) {
    const engine::Size frame = box->getChildren().front()->getContentSize();
    engine::Node* disc = ui::sprite(Manager::getPathServerImage("image/btn_dmy.png"));
    disc->setVisible(false);
    pvpui::placed(box, disc, {0, -210}, 0)->setTag(kDiscTag);
    engine::Node* bar = pvpui::picture("image/pvp/bar_musictitle.png");
    bar->setVisible(false);
    pvpui::placed(box, bar, {0, -320}, 3)->setTag(kTitleBarTag);
    const std::string text = pvpdisc::proposalText(pvp::intOf(row, "uv1"), pvp::intOf(row, "uv2"));
    // The same place gets a label of size 20 and one of size 16; setTitle later fills the one that
    // suits the length.
    for (const auto& [size, tag] : {std::pair{20, kShortTitleTag}, std::pair{16, kLongTitleTag}}) {
      engine::Label* title = pvpui::outlinedLabel(text, size, "002e46", engine::TextHAlignment::CENTER, {220, 60});
      title->setAnchorPoint({0, 0.5f});
      // Anchored at the left middle, so the text starts at the x given, half a frame width left of
      // the box's origin.
      title->setVisible(false);
      pvpui::placed(box, title, {-frame.width / 2, -358}, 4)->setTag(tag);
    }
    // Left visible, unlike the parts above: it stands until showProposal hides it.
    pvpui::placed(box, pvpui::picture("image/pvp/txt_ng.png"), {0, -frame.height / 2}, 3)->setTag(kNgTag);
  });
}

void NodePvpMusicSelectWaiting::setTitle(engine::Node* box, const std::string& text) {
  // A count of 9 uses the larger label, 10 or more the smaller. The other one is emptied, so
  // showing both does not print the title twice.
  const bool isShort = Manager::StringCount(text) < static_cast<int>(kShortTitleLength);
  for (const auto& [tag, shown] : {std::pair{kShortTitleTag, isShort}, std::pair{kLongTitleTag, !isShort}}) {
    auto* title = dynamic_cast<engine::Label*>(box->getChildByTag(tag));
    if (!title) continue;
    title->setString(shown ? text : "");
    title->setVisible(true);
  }
}

void NodePvpMusicSelectWaiting::showProposal(const FieldMap& row) {
  engine::Node* box = boxes->boxOf(row);
  // An "uv1" of 0 means that this member has not proposed yet.
  if (!box || pvp::intOf(row, "uv1") == 0) return;
  if (engine::Node* ng = box->getChildByTag(kNgTag)) ng->setVisible(false);
  if (engine::Node* bar = box->getChildByTag(kTitleBarTag)) {
    bar->setVisible(true);
    // Without its tag the bar is no longer found by later answers.
    bar->setTag(engine::Node::INVALID_TAG);
  }
  const bool random = pvp::intOf(row, "uv2") == pvp::kRandomSong;
  setTitle(box, pvpdisc::proposalText(pvp::intOf(row, "uv1"), pvp::intOf(row, "uv2")));
  engine::Node* disc = box->getChildByTag(kDiscTag);
  // No disc under kDiscTag means that an earlier answer already showed it. Every answer goes
  // through all rows again, so this keeps a shown disc from being reset.
  if (!disc) return;
  // The new tag is also how roulette() finds the disc.
  disc->setTag(kShownDiscTag);
  disc->setVisible(true);
  if (random) {
    isAnyRandom = true;
    ui::setSpriteImage(disc, Manager::getPathServerImage("image/pvp/img_disc_random_mini.png"));
  } else {
    pvpdisc::showSong(disc, pvp::intOf(row, "uv1"), true);
  }
}

void NodePvpMusicSelectWaiting::onRoomAnswer() {
  // Set once the last proposal is in; a later answer would otherwise start the ending twice.
  if (isAllSent) return;
  keptRows = pvp::keptRows(DataServer::getInstance()->getSavedPvpRoom(), {pvp::kChoosingSong, pvp::kSongProposed});
  // "rnum" is the expected number of members: 3 kept rows with an "rnum" of 4 report a drop-out.
  // The empty test comes first because front() needs a row.
  if (keptRows.empty() || static_cast<int>(keptRows.size()) < pvp::intOf(keptRows.front(), "rnum")) {
    parentScene->eventFromView("onMemberDropOut", this);
    return;
  }
  if (boxes->shownRows().empty()) boxes->show(keptRows);
  for (const FieldMap& row : keptRows) showProposal(row);
  // Tested after the rows have been shown, so the last proposal is on screen and isAnyRandom is
  // final before the ending is chosen.
  const bool allSent = std::none_of(keptRows.begin(), keptRows.end(),
                                    [](const FieldMap& row) { return pvp::statusOf(row) == pvp::kChoosingSong; });
  if (!allSent) return;
  isAllSent = true;
  DataUser* user = DataUser::getInstance();
  // The first non-zero "mid" decides: rows with 0, 0 and 31 give 31.
  const auto chosen = std::find_if(keptRows.begin(), keptRows.end(), [](const FieldMap& row) { return pvp::intOf(row, "mid") != 0; });
  if (chosen == keptRows.end()) {
    NativeLauncher::nativeLaunch("onGA", "Vivlune", "system", "pvp_bug_1", 1, 0, 0);
    user->selectedMusicId = pvp::intOf(keptRows.front(), "mid");
  } else {
    user->selectedMusicId = pvp::intOf(*chosen, "mid");
  }
  Manager::playSE(Manager::kSePositive, false);
  if (isAnyRandom) {
    runAction(engine::Sequence::create(engine::DelayTime::create(kRevealDelay), engine::CallFunc::create([this] {
      schedule([this](float) { roulette(); }, 0, "roulette");
    })));
  } else {
    runAction(engine::Sequence::create(engine::DelayTime::create(kPlainDelay),
                                       engine::CallFunc::create([this] { hideNodes("gotoMusicDecision"); })));
  }
}

// Called once a frame after the delay. It spins the random discs for 60 calls, shows the real
// songs on the next, and on the one after that plays the sound, unschedules itself and starts the
// last delay.
void NodePvpMusicSelectWaiting::roulette() {
  if (revealState == 0 && frameCount <= kRouletteFrames) {
    const auto* scene = dynamic_cast<PvpTopScene*>(parentScene);
    // With no disc list at the scene the discs stand still, but the frames are counted all the
    // same, so the reveal still comes.
    if (frameCount % kRouletteStep == 0 && scene && !scene->discList.empty()) {
      Manager::playSE("se_btn_light", false);
      for (const FieldMap& row : keptRows) {
        engine::Node* box = boxes->boxOf(row);
        engine::Node* disc = box ? box->getChildByTag(kShownDiscTag) : nullptr;
        // Members who chose their own song keep the disc they have.
        if (!disc || pvp::intOf(row, "uv2") != pvp::kRandomSong) continue;
        // Drawn anew for each member, so two random discs may show different songs or happen to
        // match.
        const FieldMap& drawn = scene->discList[engine::Random::next() % scene->discList.size()];
        pvpdisc::showDisc(disc, fieldOf(drawn, "ID").asInt(), pvp::intOf(row, "uv1"), true);
      }
    }
    ++frameCount;
    return;
  }
  if (revealState == 0) {
    for (const FieldMap& row : keptRows) {
      engine::Node* box = boxes->boxOf(row);
      engine::Node* disc = box ? box->getChildByTag(kShownDiscTag) : nullptr;
      if (!disc || pvp::intOf(row, "uv2") != pvp::kRandomSong) continue;
      pvpdisc::showSong(disc, pvp::intOf(row, "uv1"), true);
      // Replaces the proposal's text with the real title, which may switch to the other label
      // size.
      setTitle(box, fieldOf(DataMaster::getInstance()->getMusic(pvp::intOf(row, "uv1")), "TITLE").asString());
    }
    revealState = 1;
    frameCount = 0;
    // Leaves revealState at 1, so the sound and the exit wait for the next frame.
    return;
  }
  if (revealState == 1) {
    Manager::playSE(Manager::kSePositive, false);
    revealState = kDoneState;
    // Stopped before the delay begins; otherwise the per-frame calls would go on until the panel
    // is gone.
    unschedule("roulette");
    runAction(engine::Sequence::create(engine::DelayTime::create(kRevealDelay),
                                       engine::CallFunc::create([this] { hideNodes("gotoMusicDecision"); })));
  }
}

void NodePvpMusicSelectWaiting::eventFromView(std::string name, engine::Ref*) {
  if (name == "onGetPvpRoomComplete") {
    onRoomAnswer();
  } else if (name == "gotoMusicDecision") {
    parentScene->eventFromView(name, this);
  }
}
