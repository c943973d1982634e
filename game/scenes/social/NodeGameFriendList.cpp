/*
 * Fills the shared friend panel with the player's friends and lets each row end the friendship or
 * switch the guest mark. Two sources are joined here: the friend rows come from the server, the
 * guests from the user's stored data, with guestRows as the working copy. A tap remembers its row
 * and asks a question; the answer arrives by name in onPanelEvent, which acts on the remembered
 * row. Whatever changes the stored guests must reread guestRows, because the button pictures and
 * the guest limit are decided from it.
 */
#include "scenes/social/NodeGameFriendList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/FriendRow.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr const char* kGuestOn = "image/friend/btn_friend_guest_on.png";
constexpr const char* kGuestOff = "image/friend/btn_friend_guest_off.png";
constexpr int kLatestLoginSort = 7;
}  // namespace

NodeGameFriendList* NodeGameFriendList::createWithParent(Base* scene) {
  return createForScene<NodeGameFriendList>(scene);
}

NodeGameFriendList::NodeGameFriendList()
    : FriendListPanel({"image/friend/header_allfriend.png", "onGetFriendListComplete", "backToTop", 1, 8,
                       kLatestLoginSort, "友達はいません"}) {}

void NodeGameFriendList::requestRows() {
  // The guests are read from stored data right away, while the friends are only asked for here and
  // collected later by receivedRows.
  guestRows = DataUser::getInstance()->userBestFriend_get();
  DataServer::getInstance()->getServerFriendList();
}

FieldMapList NodeGameFriendList::receivedRows() { return DataServer::getInstance()->getFriendList(); }

// A guest no longer among the friends is forgotten.
void NodeGameFriendList::onRowsArrived() {
  DataUser* user = DataUser::getInstance();
  bool dropped = false;
  for (const FieldMap& guest : user->userBestFriend_get()) {
    const std::string id = fieldOf(guest, "FRIEND_ID").asString();
    // The guest's FRIEND_ID is compared with the friend's USER_ID. With no rows at all nothing
    // matches, so a player without friends ends up without guests.
    const bool known = std::any_of(rows.begin(), rows.end(),
                                   [&id](const FieldMap& row) { return fieldOf(row, "USER_ID").asString() == id; });
    if (known) continue;
    user->userBestFriend_delete(id);
    dropped = true;
  }
  // Brings the working copy back in line, so that a dropped guest no longer takes up one of the
  // three places.
  if (dropped) guestRows = user->userBestFriend_get();
}

void NodeGameFriendList::setUpUiLater() {
  FriendListPanel::setUpUiLater();
  engine::Node* frame = storylist::addPicture(panelLayer, "image/friend/frame_friendnum.png",
                                              {visibleSize.width - 150, visibleSize.height / 2 + 282.5f});
  slideRightNodes.push_back(frame);
  // The count is of the rows received, shown against the fixed limit, for example 12/50.
  engine::Label* label = friendrow::fittedLabel(engine::formatText("%d/%d", static_cast<int>(rows.size()), kMaxFriends), 16);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setTextColor(Manager::hexToColor("363636", 255));
  label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 - 16);
  frame->addChild(label);
}

// Searches guestRows rather than the stored data, so the answer is only as fresh as the last
// reread.
bool NodeGameFriendList::isBestFriend(const std::string& userId) const {
  return std::any_of(guestRows.begin(), guestRows.end(),
                     [&userId](const FieldMap& row) { return fieldOf(row, "FRIEND_ID").asString() == userId; });
}

void NodeGameFriendList::addRowButtons(engine::Node* row, const FieldMap& record, int index) {
  // This picks the picture only when the row is built; later changes go through setGuestButton.
  addButton(row, isBestFriend(fieldOf(record, "USER_ID").asString()) ? kGuestOn : kGuestOff, 309, index,
            [this](engine::Ref* sender) { onBestFriend(sender); });
  addButton(row, "image/friend/btn_friend_quit.png", 411, index, [this](engine::Ref* sender) { onRemove(sender); });
}

void NodeGameFriendList::onRemove(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // The row has to be chosen before the question is put, since onPanelEvent gets only a name and
  // takes the player from chosenRow.
  chooseRow(sender);
  engine::log("REMOVE!!! %d", chosenRow);
  askPopup("友達解除", "本当に友達を解除しますか？", "onFriendRemove");
}

void NodeGameFriendList::onBestFriend(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Kept so that setGuestButton can swap the picture on this very button once the question is
  // answered.
  guestButton = dynamic_cast<engine::Node*>(sender);
  const std::string id = chooseRow(sender);
  // Releasing is tested before the limit, so a player with all three guests can still let one go.
  // With two guests, another friend gets the registration question; with three, only the notice
  // about the limit.
  if (isBestFriend(id)) {
    askPopup("ゲスト解除", "ゲスト解除をしますか？", "onBestFriendRemove");
  } else if (static_cast<int>(guestRows.size()) < kMaxGuests) {
    askPopup("ゲスト登録", "ゲスト登録しますか？\nゲスト登録をすると、\n毎回ゲストに連れて行くことが\n可能です。",
             "onBestFriendRegist");
  } else {
    parentScene->showPopup({{"type", 0},
                            {"title", "ゲスト登録"},
                            {"message", engine::formatText("ゲストの設定は最大%d人までです", kMaxGuests)},
                            {"positiveSelector", ""}});
  }
}

void NodeGameFriendList::onPanelEvent(const std::string& name) {
  // chosenRow indexes the displayed order, so it must be used with sortedRows and not with rows.
  // An index outside that list ends the call before any event is handled.
  if (chosenRow < 0 || chosenRow >= static_cast<int>(sortedRows.size())) return;
  const std::string id = fieldOf(sortedRows[static_cast<size_t>(chosenRow)], "USER_ID").asString();
  DataUser* user = DataUser::getInstance();
  if (name == "onFriendRemove") {
    // Only the server is told here. If the friend was also a guest, the stored guest entry stays
    // until onRowsArrived next compares the lists.
    DataServer::getInstance()->postFriendRemove(id);
  } else if (name == "onBestFriendRemove") {
    user->userBestFriend_delete(id);
    guestRows = user->userBestFriend_get();
    setGuestButton(kGuestOff);
  } else if (name == "onBestFriendRegist") {
    const std::string now = std::to_string(engine::Clock::now());
    // A new guest starts with the same moment in both time fields.
    user->userBestFriend_insert({{"FRIEND_ID", id}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}});
    guestRows = user->userBestFriend_get();
    setGuestButton(kGuestOn);
  }
}

// Both registering and releasing a guest end here, so the multi search data is cleared after
// either, even when there is no button to repaint.
void NodeGameFriendList::setGuestButton(const char* image) {
  if (guestButton) ui::setButtonImage(guestButton, Manager::getPathServerImage(image));
  clearGetTime();
}

void NodeGameFriendList::clearGetTime() {
  DataUser::getInstance()->multiSearchUseCount = 0;
  DataServer::getInstance()->clearMultiSearchResult();
}
