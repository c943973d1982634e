// The sent and received request lists: six sorts, opened on the rank.
#include "core/Manager.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/social/FriendRow.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/social/NodeGameRequestingFriendList.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr int kRankSort = 5;
constexpr int kRequestSorts = 6;

// The two log lines each request row writes.
void logLogin(const FieldMap& record) {
  const std::string date = fieldOf(record, "USER_INFO_UPDATE_DATE").asString();
  const auto number = [&date](size_t at, size_t length) {
    // The length test keeps substr from throwing on a short text. A missing part counts as 0, so
    // an empty date logs -1900 -1 0 0 0 0.
    return date.size() >= at + length ? std::atoi(date.substr(at, length).c_str()) : 0;
  };
  engine::log("%s -> %d %d %d %d %d %d", date.c_str(), number(0, 4) - 1900, number(5, 2) - 1, number(8, 2),
              number(11, 2), number(14, 2), number(17, 2));
  engine::log("%d秒前-----", static_cast<int>(friendrow::secondsSinceLogin(record)));
}

// An index outside the rows, such as a negative one or any index into an empty list, gives an
// empty id, which the callers take as "send nothing".
std::string chosenId(const FieldMapList& rows, int chosen) {
  if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return "";
  return fieldOf(rows[static_cast<size_t>(chosen)], "USER_ID").asString();
}

}  // namespace

NodeGameRequestingFriendList* NodeGameRequestingFriendList::createWithParent(Base* scene) {
  return createForScene<NodeGameRequestingFriendList>(scene);
}

// The panel is set up by these values alone: header picture, the two event names, the sort count,
// the opening sort and the Japanese text saying that no requests are pending.
NodeGameRequestingFriendList::NodeGameRequestingFriendList()
    : FriendListPanel({"image/friend/header_shinseityu.png", "onGetServerRequestingFriendListComplete",
                       "backToTopFromRequestingFriendList", 2, kRequestSorts, kRankSort,
                       "申請中のユーザーはいません"}) {}

void NodeGameRequestingFriendList::requestRows() { DataServer::getInstance()->getServerRequestingFriendList(); }

// These are the rows DataServer holds at the moment of the call; requestRows is what asks the
// server for them.
FieldMapList NodeGameRequestingFriendList::receivedRows() { return DataServer::getInstance()->getRequestingFriendList(); }

void NodeGameRequestingFriendList::addRowButtons(engine::Node* row, const FieldMap& record, int index) {
  logLogin(record);
  addButton(row, "image/friend/brn_offer_quit.png", 375, index, [this](engine::Ref* sender) { onCancel(sender); });
}

// Nothing is sent yet. The row is noted first, because the popup's answer comes back to
// onPanelEvent as a bare event name and the user id is then looked up through chosenRow.
void NodeGameRequestingFriendList::onCancel(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  chooseRow(sender);
  engine::log("cancel!!! %d", chosenRow);
  askPopup("申請解除", "友達の申請を解除しますか？", "onFriendCancel");
}

void NodeGameRequestingFriendList::onPanelEvent(const std::string& name) {
  const std::string id = chosenId(sortedRows, chosenRow);
  if (name == "onFriendCancel" && !id.empty()) DataServer::getInstance()->postFriendCancel(id);
}

NodeGameRequestedFriendList* NodeGameRequestedFriendList::createWithParent(Base* scene) {
  return createForScene<NodeGameRequestedFriendList>(scene);
}

NodeGameRequestedFriendList::NodeGameRequestedFriendList()
    : FriendListPanel({"image/friend/header_shonin.png", "onGetServerRequestedFriendListComplete",
                       "backToTopFromRequestedFriendList", 2, kRequestSorts, kRankSort,
                       "届いている申請はありません"}) {}

void NodeGameRequestedFriendList::requestRows() { DataServer::getInstance()->getServerRequestedFriendList(); }

FieldMapList NodeGameRequestedFriendList::receivedRows() { return DataServer::getInstance()->getRequestedFriendList(); }

// Both buttons get the same index, so either one leads to the same row.
void NodeGameRequestedFriendList::addRowButtons(engine::Node* row, const FieldMap& record, int index) {
  logLogin(record);
  addButton(row, "image/friend/btn_friend_ok.png", 309, index, [this](engine::Ref* sender) { onAccept(sender); });
  addButton(row, "image/friend/btn_friend_ng.png", 411, index, [this](engine::Ref* sender) { onRemove(sender); });
}

void NodeGameRequestedFriendList::onAccept(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  chooseRow(sender);
  askPopup("承認", "友達の申請を承認しますか？", "onFriendAccept");
}

// Refusing differs from accepting by the event name given to the popup; that name alone decides in
// onPanelEvent which request is posted.
void NodeGameRequestedFriendList::onRemove(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  chooseRow(sender);
  askPopup("拒否", "友達の申請を拒否しますか？", "onFriendRefuse");
}

void NodeGameRequestedFriendList::onPanelEvent(const std::string& name) {
  const std::string id = chosenId(sortedRows, chosenRow);
  // One test covers both answers: without a valid row neither request goes out. Other event names
  // fall through and do nothing.
  if (id.empty()) return;
  if (name == "onFriendAccept") DataServer::getInstance()->postFriendAccept(id);
  if (name == "onFriendRefuse") DataServer::getInstance()->postFriendRefuse(id);
}
