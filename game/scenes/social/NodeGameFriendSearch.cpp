/*
 * Presents the result of an id search as a friend panel with one row at most. The result is taken
 * from the server object, where NodeGameFriendTop's search request was sent, so this class sends
 * no search itself. The two request states of the found player are reduced to an Action, which
 * decides the buttons on the row. Each button carries its own server call and passes it through
 * onAction.
 */
#include "scenes/social/NodeGameFriendSearch.h"

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "net/DataServer.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr int kNone = 0;
constexpr int kAsking = 1;
constexpr int kFriends = 2;
}  // namespace

// The first state is the player's own request, the second the other side's. For example, 0 and 1
// mean that only the other side asks, which gives answer. Pairs not listed, such as 1 and 1 or 2
// and 0, give none and so a row without buttons.
NodeGameFriendSearch::Action NodeGameFriendSearch::actionFor(int requesting, int requested) {
  if (requesting == kNone && requested == kNone) return Action::request;
  if (requesting == kNone && requested == kAsking) return Action::answer;
  if (requesting == kAsking && requested == kNone) return Action::withdraw;
  if (requesting == kFriends && requested == kFriends) return Action::remove;
  return Action::none;
}

NodeGameFriendSearch* NodeGameFriendSearch::createWithParent(Base* scene) {
  return createForScene<NodeGameFriendSearch>(scene);
}

NodeGameFriendSearch::NodeGameFriendSearch()
    : FriendListPanel({"image/friend/header_kensaku.png", nullptr, "backToTopFromSearchFriend", 0, 0, 0,
                       "該当するユーザーがいません"}) {}

FieldMapList NodeGameFriendSearch::receivedRows() {
  const FieldMap found = DataServer::getInstance()->getSearchedfriendInfo();
  // An empty result must become an empty list; wrapping it would produce one blank row.
  return found.empty() ? FieldMapList{} : FieldMapList{found};
}

void NodeGameFriendSearch::addRowButtons(engine::Node* row, const FieldMap& record, int index) {
  const int requesting = fieldOf(record, "REQUESTING_STATUS").asInt();
  const int requested = fieldOf(record, "REQUESTED_STATUS").asInt();
  const Action action = actionFor(requesting, requested);
  // The logged selector is the action less one: request 0, withdraw 1, answer 2, remove 3. Since
  // none is logged as 0 too, the two states are needed to tell it from request.
  engine::log("申請[%d] 向こうから[%d]  selector[%d]", requesting, requested,
              action == Action::none ? 0 : static_cast<int>(action) - 1);
  DataServer* server = DataServer::getInstance();
  // The helper may capture by reference because it is used only within this call. The tap callback
  // runs later, so it copies send and sound.
  const auto button = [&](const char* image, float x, Send send, const char* sound) {
    addButton(row, image, x, index, [this, send, sound](engine::Ref* sender) { onAction(sender, send, sound); });
  };
  switch (action) {
    case Action::request: button("image/friend/btn_friend_offer.png", 375, [server](const std::string& id) { server->postFriendRequest(id); }, Manager::kSePositive); break;
    case Action::withdraw: button("image/friend/brn_offer_quit.png", 375, [server](const std::string& id) { server->postFriendCancel(id); }, Manager::kSePositive); break;
    case Action::answer:
      button("image/friend/btn_friend_ok.png", 309, [server](const std::string& id) { server->postFriendAccept(id); }, Manager::kSePositive);
      button("image/friend/btn_friend_ng.png", 411, [server](const std::string& id) { server->postFriendRefuse(id); }, Manager::kSeNegative);
      break;
    case Action::remove: button("image/friend/btn_friend_quit.png", 375, [server](const std::string& id) { server->postFriendRemove(id); }, Manager::kSePositive); break;
    case Action::none: break;
  }
}

void NodeGameFriendSearch::onAction(engine::Ref* sender, const Send& send, const char* sound) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(sound, false);
  auto* item = dynamic_cast<engine::MenuItem*>(sender);
  // Done before sending, so the same button cannot post its request twice.
  if (item) {
    item->setVisible(false);
    item->setEnabled(false);
  }
  // Without an id nothing is sent, though the tapped button is already hidden.
  const std::string id = chooseRow(sender);
  if (!id.empty()) send(id);
}
