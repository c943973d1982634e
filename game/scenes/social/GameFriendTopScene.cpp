/*
 * Builds the friends menu once and then works through named events, which eventFromView turns into
 * opening, closing, rebuilding or informing a panel. Each panel pointer doubles as its open flag:
 * a filled slot blocks a second opening, and closing sets it to null so that the next opening
 * builds afresh. The menu stays alive but hidden under a list, because its labels are still
 * written while the list shows. Those labels first hold the counts of the summary and later the
 * sizes of the lists as these are fetched.
 */
#include "scenes/social/GameFriendTopScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/NodeGameFriendInvite.h"
#include "scenes/social/NodeGameFriendList.h"
#include "scenes/social/NodeGameFriendSearch.h"
#include "scenes/social/NodeGameFriendTop.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/social/NodeGameRequestingFriendList.h"

namespace {
constexpr int kFriendsStatus = 2;
constexpr int kAskingStatus = 1;
constexpr float kLeaderMove = 0.2f;
constexpr float kLeaderShift = 560;
constexpr float kLeaderDrop = 44;
constexpr int kStandingPicture = 20;
constexpr int kPanelZ = 1;
}  // namespace

engine::Scene* GameFriendTopScene::createScene() { return createSceneWith<GameFriendTopScene>(); }

void GameFriendTopScene::onEnter() {
  Base::onEnter();
  // The scene can be entered more than once, and a second pass would add the pictures and the menu
  // again.
  if (isBuilt) return;
  isBuilt = true;
  setUpUi();
  // Asked for after the build, because onFriendSummary writes to topPanel without checking it.
  DataServer::getInstance()->getServerFriendSummary();
}

void GameFriendTopScene::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  if (user->isWideScreen != 0) {
    engine::Node* wide = ui::sprite(Manager::getPathServerImage(engine::formatText("image/bg/bg_x%d.png", 0)));
    wide->setPosition(w / 2, h / 2);
    addChild(wide, 0);
  }
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg6.png"));
  background->setPosition(w / 2, h / 2);
  addChild(background, 0);
  // Set before showLeaderCharaImg below, which takes its height from here.
  leaderY = h / 2 - kLeaderDrop;
  // The party names its leader by a card id, and the user's card row then gives the character and
  // the status that choose the picture.
  const int card = fieldOf(user->userParty_get(user->selectedMainPartyId), "CHARA_ID_1").asInt();
  const FieldMap leader = user->userChara_get(card);
  leaderImage = ui::sprite(Manager::getPathServerCharaImage(fieldOf(leader, "CHARA_ID").asInt(),
                                                            fieldOf(leader, "STATUS").asInt(), kStandingPicture));
  // With the anchor at the left edge, the x positions of the slides are those of the picture's
  // left side.
  leaderImage->setAnchorPoint({0, 0.5f});
  addChild(leaderImage, 1);
  showLeaderCharaImg();
  topPanel = NodeGameFriendTop::createWithParent(this);
  topPanel->setAnchorPoint({0, 0});
  topPanel->setPosition(0, 0);
  addChild(topPanel, kPanelZ);
  showCommonHeader();
  showHomeBtn();
}

// Places the picture one screen width left of its resting place and slides it in. On a screen 1136
// wide it rests at 568 - 560 = 8 and starts from -1128. A picture already standing there jumps out
// and slides in again.
void GameFriendTopScene::showLeaderCharaImg() {
  if (!leaderImage) return;
  const float x = visibleSize.width / 2 - kLeaderShift;
  leaderImage->setPosition(x - visibleSize.width, leaderY);
  leaderImage->runAction(engine::MoveTo::create(kLeaderMove, {x, leaderY}));
}

// Slides out from wherever the picture stands to the point where showLeaderCharaImg starts, so a
// picture already outside stays there.
void GameFriendTopScene::hideLeaderCharaImg() {
  if (!leaderImage) return;
  leaderImage->runAction(engine::MoveTo::create(kLeaderMove, {visibleSize.width / 2 - kLeaderShift - visibleSize.width, leaderY}));
}

// Sorts each row by which side holds the own id. An own row with status 2 is a friend and with
// status 1 a sent request, while another user's row naming the own id with status 1 is a received
// one. Own rows with 2, 2 and 1 and one received row give {2, 1, 1}. A row with status 2 that has
// the own id just as FRIEND_ID is not counted.
std::array<int, 3> GameFriendTopScene::summaryCounts(const FieldMapList& summary, const std::string& ownId) {
  std::array<int, 3> counts{0, 0, 0};
  for (const FieldMap& row : summary) {
    const int status = fieldOf(row, "STATUS").asInt();
    if (fieldOf(row, "USER_ID").asString() == ownId) {
      if (status == kFriendsStatus) ++counts[0];
      if (status == kAskingStatus) ++counts[1];
    } else if (fieldOf(row, "FRIEND_ID").asString() == ownId && status == kAskingStatus) {
      ++counts[2];
    }
  }
  return counts;
}

void GameFriendTopScene::onFriendSummary() {
  DataUser* user = DataUser::getInstance();
  const auto counts =
      summaryCounts(DataServer::getInstance()->getFriendSummary(), fieldOf(user->userInfo_get(), "USER_ID").asString());
  // A working copy, so the new maximum takes effect through userInfo_update. MissionCounters reads
  // the same field for its friend figure, which is why it must not fall when friends are removed.
  FieldMap info = user->userInfo_get();
  // The most friends ever counted; it never goes down.
  if (fieldOf(info, "USER_FRIEND_MAX").asInt() < counts[0]) {
    info["USER_FRIEND_MAX"] = counts[0];
    user->userInfo_update(info);
  }
  // The order of the counts is the order of the menu's labels: 0 friends, 1 sent, 2 received. The
  // clearNewLabel calls below use the same numbers.
  for (int kind = 0; kind < 3; ++kind) topPanel->setMenuLabel(kind, counts[static_cast<size_t>(kind)]);
  topPanel->playSound();
}

// Does nothing while the slot is filled, so a repeated event can't stack a second panel. The
// leader's picture is not touched here; the callers send it away where it must go.
template <typename Panel>
void GameFriendTopScene::openPanel(Panel*& slot) {
  if (slot) return;
  topPanel->setVisible(false);
  slot = Panel::createWithParent(this);
  slot->setAnchorPoint({0, 0});
  slot->setPosition(0, 0);
  addChild(slot, kPanelZ);
  setCommonHeaderVisible(false);
  setHomeBtnVisible(false);
}

// Undoes openPanel. The pointer must become null along with the removal, or the next openPanel
// would take the removed panel for an open one. The leader's picture is not brought back here, but
// by its own event.
template <typename Panel>
void GameFriendTopScene::closePanel(Panel*& slot) {
  if (!slot) return;
  slot->removeFromParent();
  slot = nullptr;
  topPanel->setVisible(true);
  // Cleared before the nodes are shown, so the menu doesn't come back still marked as animating.
  topPanel->isAnimating = false;
  topPanel->showNodes("onEndShowNodes");
  setCommonHeaderVisible(true);
  setHomeBtnVisible(true);
}

// Swaps an open panel for a new one of its type, which loses the old one's state. The menu, header
// and home button stay hidden, since openPanel hid them and the user is still in the list. With no
// panel open nothing is built.
template <typename Panel>
void GameFriendTopScene::replacePanel(Panel*& slot) {
  if (!slot) return;
  slot->removeFromParent();
  slot = Panel::createWithParent(this);
  slot->setAnchorPoint({0, 0});
  slot->setPosition(0, 0);
  addChild(slot, kPanelZ);
}

// Passes the event on under the same name but without its sender, so a panel must not rely on one.
// An answer that comes after the panel was closed is dropped here.
bool GameFriendTopScene::forwardIfShowing(BaseNode* panel, const std::string& name) {
  if (!panel || !panel->isVisible()) return false;
  panel->eventFromView(name, nullptr);
  return true;
}

void GameFriendTopScene::showResult(const char* title, const char* message) {
  showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
}

void GameFriendTopScene::eventFromView(std::string name, engine::Ref* sender) {
  DataServer* server = DataServer::getInstance();
  if (name == "showLeaderCharaImg") showLeaderCharaImg();
  if (name == "hideLeaderCharaImg") hideLeaderCharaImg();
  if (name == "onList") {
    openPanel(friendList);
    topPanel->clearNewLabel(0);
  }
  if (name == "onGetFriendSummaryComplete") onFriendSummary();
  if (name == "onGetFriendListComplete") {
    forwardIfShowing(friendList, name);
    // Written even if the list has been closed meanwhile, so the menu shows the fetched size when
    // it returns.
    topPanel->setMenuLabel(0, static_cast<int>(server->getFriendList().size()));
  }
  if (name == "backToTop") closePanel(friendList);
  if (name == "onFriendRemove" || name == "onBestFriendRemove" || name == "onBestFriendRegist") {
    forwardIfShowing(friendList, name);
  }
  if (name == "onFriendCancel") forwardIfShowing(requestingList, name);
  if (name == "onFriendAccept" || name == "onFriendRefuse") forwardIfShowing(requestedList, name);
  if (name == "onpostFriendRemoveComplete") {
    // Rebuilt before the popup is shown, so the message comes up with the new list already in
    // place.
    replacePanel(friendList);
    showResult("友達解除", "友達登録を解除しました");
  }
  if (name == "onRequesting") {
    openPanel(requestingList);
    hideLeaderCharaImg();
    topPanel->clearNewLabel(1);
  }
  if (name == "onGetServerRequestingFriendListComplete") {
    forwardIfShowing(requestingList, name);
    topPanel->setMenuLabel(1, static_cast<int>(server->getRequestingFriendList().size()));
  }
  if (name == "backToTopFromRequestingFriendList") closePanel(requestingList);
  if (name == "onPostFriendCancelComplete") {
    replacePanel(requestingList);
    showResult("友達申請", "友達申請を取り消しました");
  }
  if (name == "onRequested") {
    openPanel(requestedList);
    hideLeaderCharaImg();
    topPanel->clearNewLabel(2);
  }
  if (name == "onGetServerRequestedFriendListComplete") {
    forwardIfShowing(requestedList, name);
    topPanel->setMenuLabel(2, static_cast<int>(server->getRequestedFriendList().size()));
  }
  if (name == "backToTopFromRequestedFriendList") closePanel(requestedList);
  if (name == "onPostFriendAcceptComplete" || name == "onPostFriendRefuseComplete") {
    replacePanel(requestedList);
    const bool accepted = name == "onPostFriendAcceptComplete";
    showResult("友達申請", accepted ? "友達申請を承認しました" : "友達申請を拒否しました");
  }
  // The search panel opens when the result arrives, not when the search is sent. A further result
  // while it is open changes nothing here.
  if (name == "onSearchServerFriendInfoComplete" && !searchPanel) {
    topPanel->hideNodes("onEndHideNodes");
    eventFromView("hideLeaderCharaImg", sender);
    openPanel(searchPanel);
    hideLeaderCharaImg();
  }
  if (name == "backToTopFromSearchFriend") closePanel(searchPanel);
  if (name == "onPostFriendRequestComplete") showResult("友達申請", "友達申請が完了しました");
  // Unlike openPanel, this leaves the menu visible, so closing has just the header and the home
  // button to restore.
  if (name == "showInviteNode" && !invitePanel) {
    invitePanel = NodeGameFriendInvite::createWithParent(this);
    invitePanel->setAnchorPoint({0, 0});
    invitePanel->setPosition(0, 0);
    addChild(invitePanel, kPanelZ);
    setCommonHeaderVisible(false);
    setHomeBtnVisible(false);
  }
  if (name == "closeInviteNode" && invitePanel) {
    invitePanel->removeFromParent();
    invitePanel = nullptr;
    setCommonHeaderVisible(true);
    setHomeBtnVisible(true);
  }
}
