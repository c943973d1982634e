/*
 * Drives the whole room flow as one scene that swaps panels by event name. Entering requests the
 * event summary; its answer builds the top panel and starts update, which polls the room while
 * isRoomCheck is set. eventFromView offers each later event to the panel, server, failure and list
 * handlers in turn. roomId, roomMembers and discList hold what must survive a change of panel, so
 * they are taken from the old panel before it is removed.
 */
#include "scenes/pvp/PvpTopScene.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "net/DataServer.h"
#include "scenes/pvp/NodePvpEventRankingList.h"
#include "scenes/pvp/NodePvpEventResultAnimation.h"
#include "scenes/pvp/NodePvpEventRewardList.h"
#include "scenes/pvp/NodePvpMemberWaiting.h"
#include "scenes/pvp/NodePvpMusicSelect.h"
#include "scenes/pvp/NodePvpMusicSelectDecision.h"
#include "scenes/pvp/NodePvpMusicSelectWaiting.h"
#include "scenes/pvp/NodePvpPartySelect.h"
#include "scenes/pvp/NodePvpPartySelectWaiting.h"
#include "scenes/pvp/NodePvpRoomCreate.h"
#include "scenes/pvp/NodePvpRoomSelect.h"
#include "scenes/pvp/NodePvpTop.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "widgets/NodeCommonMovieAnim.h"
#include "widgets/event/EventRules.h"

namespace {

constexpr int kLiveSceneId = 20;
constexpr int kLessonTopSceneId = 60;
constexpr int kHighestDifficulty = 5;
constexpr int kSongLevelsTried = 4;
// The largest 32-bit int, so no sibling can have a higher order than the result animation.
constexpr int kResultZ = 2147483647;

void errorPopup(Base* scene, const std::string& message, const std::string& selector) {
  scene->showPopup({{"type", 0}, {"title", "エラー"}, {"message", message}, {"positiveSelector", selector}});
}

}  // namespace

engine::Scene* PvpTopScene::createScene() { return createSceneWith<PvpTopScene>(); }

void PvpTopScene::initValues() {
  DataUser* user = DataUser::getInstance();
  user->liveType = pvp::kPvpLiveType;
  currentPanel = PvpPanel::Top;
  roomCheckTime = 0;
  // A span of 0 or less would make update send a poll on nearly every frame, so the default
  // replaces it.
  roomCheckSpan = user->pvpRequestSpanRoom > 0 ? user->pvpRequestSpanRoom : kDefaultRoomSpan;
  rankingOffset = 0;
}

void PvpTopScene::onEnter() {
  Base::onEnter();
  // onEnter can run again for the same scene; the flag keeps the panels, the room state and the
  // summary request from being set up twice.
  if (isBuilt_) return;
  isBuilt_ = true;
  initValues();
  stopSampleMusic();
  Manager::pauseBGM();
  Manager::playBGM("bgm_top", false, true);
  // No panel exists yet. The answer arrives as "onGetPvpEventSummaryComplete", and eventFromView
  // builds the UI from there.
  DataServer::getInstance()->getPvpEventSummary({{"EVENT_ID", DataUser::getInstance()->eventId}});
}

void PvpTopScene::setUpUi() {
  addChild(NodeCommonMovieAnim::createWithParent(this, {{"MOVIE_TYPE", 0}}));
  if (!topPanel) {
    topPanel = NodePvpTop::createWithParent(this);
    addChild(topPanel, 1);
  }
  showCommonHeader();
  showHomeBtn();
  // Follows the header and home button calls, because the animation hides both; in the other order
  // they would show again on top of it.
  if (topPanel->showResult) eventFromView("toShowResult", topPanel);
}

void PvpTopScene::showResultAnimation() {
  const FieldMap summary = DataServer::getInstance()->getPvpEventSummaryData();
  auto* animation = NodePvpEventResultAnimation::createWithParent(
      this, {{"EVENT_ID", DataUser::getInstance()->eventId},
             {"POINT_RANKING", fieldOf(summary, "pointranking")},
             {"POINT", fieldOf(summary, "totaleventpoint")}});
  if (animation) addChild(animation, kResultZ);
  setHomeBtnVisible(false);
  setCommonHeaderVisible(false);
}

// Polls once the summed time exceeds the span. With a span of 3 and steps of 0.5, a sum of 3.0 is
// not enough; the poll goes out at 3.5 and counting restarts at 0. While checking is off the clock
// is held at 0, so turning it on waits a full span.
void PvpTopScene::update(float dt) {
  if (!isRoomCheck) {
    roomCheckTime = 0;
    return;
  }
  roomCheckTime += dt;
  if (roomCheckSpan < roomCheckTime) {
    roomCheckTime = 0;
    DataServer::getInstance()->getPvpRoom(roomId, false);
  }
}

// Home and header go first: a panel that shows the header does so when it comes on.
void PvpTopScene::showRoomPanel(BaseNode* panel, PvpPanel kind, bool roomCheck) {
  // The new panel was already created as the call's argument, so its init ran while the old panel
  // was still attached and currentPanel still had its former value.
  removeRoomPanel();
  setHomeBtnVisible(false);
  setCommonHeaderVisible(false);
  if (topPanel) topPanel->setVisible(false);
  // Unchecked cast: the panel passed in must derive from PvpRoomPanel, because keptRows is later
  // read through this pointer.
  roomPanel = static_cast<PvpRoomPanel*>(panel);
  currentPanel = kind;
  // Only ever switches polling on. Passing false leaves a running poll alone; it is stopped by
  // "stopRoomCheck", backToTop, a failure or the move to the live.
  if (roomCheck) isRoomCheck = true;
  addChild(panel, 1);
}

void PvpTopScene::removeRoomPanel() {
  if (roomPanel) roomPanel->removeFromParent();
  // Cleared so that the handlers' checks on roomPanel skip a panel that has been removed.
  roomPanel = nullptr;
}

// Polling stops first, so no further room request goes out for a room the player has left. The top
// panel was only hidden, so it returns with its values as they were.
void PvpTopScene::backToTop() {
  isRoomCheck = false;
  removeRoomPanel();
  currentPanel = PvpPanel::Top;
  topPanel->setVisible(true);
  topPanel->showNodes("onEndShowNodes");
  showHomeBtn();
  setHomeBtnVisible(true);
  setCommonHeaderVisible(true);
}

void PvpTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetPvpEventSummaryComplete") {
    DataUser* user = DataUser::getInstance();
    FieldMap history = user->userPvpEventHistory_get(user->eventId);
    // Stored before setUpUi, because building the top panel may settle the event, and that reads
    // and updates the same history entry.
    history["TEMP_TOTAL_EVENT_POINT"] = fieldOf(DataServer::getInstance()->getPvpEventSummaryData(), "totaleventpoint");
    history["TEMP_HIGH_SCORE"] = 0;
    history["SYSTEM_ACCESS_TIME"] = static_cast<int>(usertime::now());
    user->userPvpEventHistory_update(history);
    setUpUi();
    // update starts running only now, after the panels exist.
    scheduleUpdate();
    DataServer::getInstance()->requestToken();
    return;
  }
  // The first handler that knows the name ends the search, so a name must belong to one handler
  // only; a second one further down would not be reached.
  if (onPanelChange(name, sender) || onServerAnswer(name, sender) || onRoomFailure(name) || onEventLists(name)) return;
  if (name == "onPlaySampleMusic") {
    Manager::pauseBGM();
    auto* select = dynamic_cast<NodePvpMusicSelect*>(roomPanel);
    // Both tests are needed: the sample plays only if the music choice is the current panel and
    // the pointer really is that type.
    if (currentPanel == PvpPanel::MusicSelect && select) playSampleMusic(select->selectMusicId);
  } else if (name == "onStopSampleMusic" || name == "onHomeBtn") {
    stopSampleMusic();
  } else if (name == "onGotoSale") {
    stopSampleMusic();
    Manager::gotoScene(kLessonTopSceneId);
  } else if (name == "applicationWillEnterForeground") {
    sample.resume();
  } else if (name == "applicationDidEnterBackground") {
    sample.pause();
  } else if (name == "toShowResult") {
    showResultAnimation();
  } else if (name == "onEndResultAnimation") {
    setHomeBtnVisible(true);
    setCommonHeaderVisible(true);
  } else if (name == "onPostFriendRequestComplete") {
    showPopup({{"type", 0}, {"title", "友達申請"}, {"message", "友達申請が完了しました"}, {"positiveSelector", ""}});
  } else {
    Base::eventFromView(name, sender);
  }
}

bool PvpTopScene::onPanelChange(const std::string& name, engine::Ref*) {
  if (name == "gotoRoomCreate") {
    showRoomPanel(NodePvpRoomCreate::createWithParent(this), PvpPanel::RoomCreate, false);
  } else if (name == "gotoEnterPrivateRoom") {
    showRoomPanel(NodePvpRoomSelect::createWithParent(this), PvpPanel::RoomSelect, false);
  } else if (name == "backToTop") {
    backToTop();
  } else if (name == "gotoMemberWaiting") {
    showRoomPanel(NodePvpMemberWaiting::createWithParent(this, roomId), PvpPanel::MemberWaiting, true);
  } else if (name == "gotoMusicSelect") {
    // Copied before showRoomPanel removes the panel that owns the rows. This list is the reference
    // against which droppedMemberName later looks for a missing member.
    roomMembers = roomPanel ? roomPanel->keptRows : FieldMapList{};
    showRoomPanel(NodePvpMusicSelect::createWithParent(this, roomId), PvpPanel::MusicSelect, true);
  } else if (name == "onGotoMusicSelectWaiting") {
    // Taken from the choice panel while it still exists; after the swap the discs could not be
    // read from it.
    if (auto* select = dynamic_cast<NodePvpMusicSelect*>(roomPanel)) discList = select->discList;
    showRoomPanel(NodePvpMusicSelectWaiting::createWithParent(this, roomId), PvpPanel::MusicSelectWaiting, true);
    // Polling was already on during the choice, so the clock may be part way; the reset gives the
    // waiting panel a full span before its first poll.
    roomCheckTime = 0;
  } else if (name == "gotoMusicDecision") {
    roomMembers = roomPanel ? roomPanel->keptRows : FieldMapList{};
    showRoomPanel(NodePvpMusicSelectDecision::createWithParent(this, roomId, roomMembers), PvpPanel::MusicDecision, true);
  } else if (name == "gotoPartySelect") {
    gotoPartySelect();
  } else if (name == "onGotoPartySelectWaiting") {
    showRoomPanel(NodePvpPartySelectWaiting::createWithParent(this, roomId), PvpPanel::PartySelectWaiting, true);
  } else if (name == "onGotoLive") {
    stopSampleMusic();
    DataUser* user = DataUser::getInstance();
    // The room's members and id are left in DataUser, which outlives this scene, before the live
    // scene replaces it.
    user->pvpRoomMembers = roomMembers;
    user->pvpRoomId = roomId;
    isRoomCheck = false;
    Manager::gotoScene(kLiveSceneId);
  } else if (name == "stopRoomCheck") {
    isRoomCheck = false;
  } else {
    return false;
  }
  return true;
}

// The room song must be on the device before the party choice: it is fetched first.
void PvpTopScene::gotoPartySelect() {
  const int song = DataUser::getInstance()->selectedMusicId;
  FieldMap row;
  // Tries levels 1 to 4 and stops at the first with a row: a song listed only from level 3 is
  // found on the third pass.
  for (int level = 1; level <= kSongLevelsTried && row.empty(); ++level) {
    row = DataMaster::getInstance()->getMusicTitlePvp(song, level);
  }
  const std::string music = fieldOf(row, "MUSIC").asString();
  // When the file is missing the panel stays where it is. "onRequestResourceComplete" raises
  // "gotoPartySelect" again while the decision panel is current, and the second pass then finds
  // the file.
  if (!engine::FileUtils::getInstance().isFileExist(Manager::getPathServerMusic(music))) {
    DataServer::getInstance()->requestMusic(music);
    return;
  }
  playSampleMusic(song);
  showRoomPanel(NodePvpPartySelect::createWithParent(this, roomId, roomMembers), PvpPanel::PartySelect, true);
}

// Stores what the answer brings, then hands it to the panel it concerns. It returns true for each
// name it knows, even when no panel takes it, so a late answer ends here and does not reach the
// base class.
bool PvpTopScene::onServerAnswer(const std::string& name, engine::Ref* sender) {
  DataServer* server = DataServer::getInstance();
  DataUser* user = DataUser::getInstance();
  if (name == "onPvpAutoJoinComplete") {
    setHomeBtnVisible(false);
    closeLoading();
    // Set before the top panel hears of the join, since that leads to the member waiting panel,
    // which is created with roomId.
    roomId = server->getJoinPvpRoomId();
    user->pvpRoomName = server->getJoinPvpRoomName();
    topPanel->eventFromView(name, sender);
    setCommonHeaderVisible(false);
  } else if (name == "onPvpAutoJoinRoomNotFound") {
    topPanel->eventFromView(name, sender);
  } else if (name == "onPvpRoomCreateComplete") {
    roomId = server->getCreatedPvpRoomId();
    // The same answer serves two callers: random matching on the top panel and the private room
    // form. currentPanel tells which one asked.
    if (currentPanel == PvpPanel::Top) topPanel->eventFromView(name, sender);
    if (currentPanel == PvpPanel::RoomCreate && roomPanel) roomPanel->eventFromView(name, sender);
  } else if (name == "onPvpRoomJoinComplete") {
    roomId = server->getJoinPvpRoomId();
    user->pvpRoomName = server->getJoinPvpRoomName();
    if (roomPanel) roomPanel->eventFromView(name, sender);
  } else if (name == "onPvpRoomUpdateComplete") {
    if (currentPanel == PvpPanel::RoomCreate) {
      // The name is taken over only when the update came from the create panel; updates from the
      // song and party choices leave it unchanged.
      if (auto* create = dynamic_cast<NodePvpRoomCreate*>(roomPanel)) user->pvpRoomName = create->roomName;
    }
    const bool answered = currentPanel == PvpPanel::RoomCreate || currentPanel == PvpPanel::MusicSelect ||
                          currentPanel == PvpPanel::PartySelect;
    if (answered && roomPanel) roomPanel->eventFromView(name, sender);
  } else if (name == "onGetPvpRoomComplete") {
    // Polling also runs during the song choice, the decision and the party choice, but their
    // answers are dropped here; only the three waiting panels act on them.
    const bool waiting = currentPanel == PvpPanel::MemberWaiting || currentPanel == PvpPanel::MusicSelectWaiting ||
                         currentPanel == PvpPanel::PartySelectWaiting;
    if (waiting && roomPanel) roomPanel->eventFromView(name, sender);
  } else if (name == "onRequestResourceComplete") {
    if (currentPanel == PvpPanel::MusicDecision) eventFromView("gotoPartySelect", sender);
  } else if (name == "onCloseNoMusicError") {
    if (roomPanel) roomPanel->eventFromView(name, sender);
  } else {
    return false;
  }
  return true;
}

bool PvpTopScene::onRoomFailure(const std::string& name) {
  if (name == "onReloadPvpRoomTop") {
    stopSampleMusic();
    isRoomCheck = false;
    Manager::gotoScene(pvp::kTopSceneId);
    return true;
  }
  // Rows with reloads set mean the room is over: the popup's selector leads to a fresh load of the
  // top scene. The two join failures have an empty selector, so the player stays on the panel and
  // can type another number.
  const struct {
    const char* event;
    const char* message;
    bool reloads;
  } failures[] = {
      {"onPvpRoomTimeOut", "タイムアウトになりました", true},
      {"onGetPvpRoomNotFound", "指定したルームの取得に失敗しました。", true},
      {"onPvpRoomJoinNotFound", "指定したルームが見つかりません", false},
      {"onPvpRoomNumOver", "指定したルームが見つかりません", false},
  };
  for (const auto& failure : failures) {
    if (name != failure.event) continue;
    // Stopped before the popup, or the next poll could report the same failure again behind it.
    isRoomCheck = false;
    if (failure.reloads) endRoomView();
    errorPopup(this, failure.message, failure.reloads ? "onReloadPvpRoomTop" : "");
    return true;
  }
  if (name != "onMemberDropOut") return false;
  isRoomCheck = false;
  endRoomView();
  errorPopup(this, engine::formatText("%sさんの接続がきれました", droppedMemberName().c_str()), "onReloadPvpRoomTop");
  return true;
}

// The room is over: a popup still open (a choice's own) gives way, or the popup that leads
// back to the top could not open and the player would be left in a room that is gone.
void PvpTopScene::endRoomView() {
  // Called before errorPopup in both failure paths; the popup opened afterwards would otherwise be
  // the one closed.
  stopSampleMusic();
  closePopup();
}

// Matched by entry id, never by place: a reordered answer cannot swap two members.
std::string PvpTopScene::droppedMemberName() const {
  // Looks for the first known member missing from the panel's latest rows. With members 11, 12 and
  // 13 and rows 13 and 11, the name of 12 is returned. If nobody is missing the name is empty.
  // Without a panel the rows are empty, so the first member counts as gone.
  const FieldMapList panelRows = roomPanel ? roomPanel->keptRows : FieldMapList{};
  for (const FieldMap& member : roomMembers) {
    const std::string id = fieldOf(member, "id").asString();
    const bool found = std::any_of(panelRows.begin(), panelRows.end(),
                                   [&](const FieldMap& row) { return fieldOf(row, "id").asString() == id; });
    if (!found) return fieldOf(member, "un").asString();
  }
  return "";
}

bool PvpTopScene::onEventLists(const std::string& name) {
  // Read on each call, so the paging below works with the total of the last ranking answer.
  const FieldMap header = DataServer::getInstance()->getPvpEventPointRankingMetaData();
  const int total = fieldOf(header, "totalcount").asInt();
  if (name == "onRewardList") {
    topPanel->setVisible(false);
    listPanel = NodePvpEventRewardList::createWithParent(this);
    addChild(listPanel, 1);
    setCommonHeaderVisible(false);
  } else if (name == "backToTopFromRewardList" || name == "backToTopFromRankingList") {
    // The list is removed and the pointer cleared, so the next ranking answer opens a new list
    // instead of updating this one.
    if (listPanel) listPanel->removeFromParent();
    listPanel = nullptr;
    topPanel->setVisible(true);
    topPanel->showNodes("onEndShowNodes");
    setCommonHeaderVisible(true);
  } else if (name == "onRankingList") {
    // The offset is not reset here, so opening the list again asks for the page last viewed.
    requestRankingPage();
  } else if (name == "onPointRankingTop") {
    rankingOffset = 0;
    requestRankingPage();
  } else if (name == "onPointRankingLeft") {
    rankingOffset = eventrules::pageLeft(rankingOffset);
    requestRankingPage();
  } else if (name == "onPointRankingLeft2") {
    rankingOffset = eventrules::pageLeft2(rankingOffset);
    requestRankingPage();
  } else if (name == "onPointRankingRight") {
    rankingOffset = eventrules::pageRight(rankingOffset, total);
    requestRankingPage();
  } else if (name == "onPointRankingRight2") {
    rankingOffset = eventrules::pageRight2(rankingOffset, total);
    requestRankingPage();
  } else if (name == "onPointRankingMyPage") {
    // The offset comes from the player's own rank and the page's count in the last answer, so a
    // ranking answer must have arrived first.
    rankingOffset = eventrules::ownPageOffset(fieldOf(header, "pointranking").asInt(), fieldOf(header, "count").asInt());
    requestRankingPage();
  } else if (name == "onGetPvpEventPointRankingDataComplete") {
    // One answer covers both opening and paging: a ranking list already on screen is told to
    // update, otherwise a new one is created. The top panel is therefore hidden only once the data
    // is there.
    if (listPanel && dynamic_cast<NodePvpEventRankingList*>(listPanel)) {
      listPanel->eventFromView("onPointRankingUpdate", nullptr);
    } else {
      topPanel->setVisible(false);
      listPanel = NodePvpEventRankingList::createWithParent(this);
      addChild(listPanel, 1);
      setCommonHeaderVisible(false);
    }
  } else {
    return false;
  }
  return true;
}

void PvpTopScene::requestRankingPage() {
  DataServer::getInstance()->getPvpEventPointRankingData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"OFFSET", rankingOffset}, {"COUNT", eventrules::kPageSize}});
}

void PvpTopScene::playSampleMusic(int musicId) {
  FieldMap row;
  // Takes the first difficulty from 1 to 5 that has a row. If none has one, play is not called and
  // any sample already running goes on.
  for (int difficulty = 1; difficulty <= kHighestDifficulty && row.empty(); ++difficulty) {
    row = DataMaster::getInstance()->getMusicTitleByDUSetting(musicId, difficulty);
  }
  if (!row.empty()) sample.play(fieldOf(row, "MUSIC").asString());
}

void PvpTopScene::stopSampleMusic() { sample.stop(); }
