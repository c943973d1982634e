// Friend requests: the friend summary, the friend list and the two request lists, the id
// search and the multi-search of the remembered best friends, and the five friendship
// actions. The target user id is one member shared by the search and the actions, so a retry
// sends the id last kept.
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/FriendRecords.h"
#include "net/SceneLink.h"

namespace {

// A multi-search user is kept only when both request statuses have this value.
constexpr int kEstablished = 2;

// Lets callers loop without checking: a missing member, a member of another type or an answer that
// is no object all give the empty array. The result refers into the answer, which must outlive it,
// or to the static array, which is static so that the reference stays valid after the return.
const nlohmann::json& arrayOf(const nlohmann::json& answer, const char* member) {
  static const nlohmann::json empty = nlohmann::json::array();
  const auto found = answer.find(member);
  return found != answer.end() && found->is_array() ? *found : empty;
}

}  // namespace

// The friend requests differ only in path, body and completion; all other settings keep the
// defaults of Request.
void DataServer::sendFriendRequest(const char* path, const std::string& body, Completion completion) {
  Request request;
  request.url = Manager::getEnvApiUrl(path);
  request.body = body;
  send(request, completion);
}

// For the id "abc" the body is {"searchuserid":"abc"}. It is built at each send from the member,
// so the id must be stored before the request goes out.
std::string DataServer::targetBody() const { return nlohmann::json{{"searchuserid", friendTargetUserId_}}.dump(); }

void DataServer::getServerFriendSummary() {
  sendFriendRequest("/friend/summary/", "", &DataServer::onGetServerFriendSummaryComplete);
}

// The event name sent is "onGetFriendSummaryComplete", without the "Server" of the method's name,
// and listeners have to match that text.
void DataServer::onGetServerFriendSummaryComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetFriendSummaryComplete", kFriendSummaryId, &DataServer::getServerFriendSummary};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // The old summary is dropped only after the answer was accepted, so a failed request leaves it
  // usable.
  friendSummary_.clear();
  for (const auto& row : arrayOf(answer, "summary")) {
    // find() is used only on objects; for any other row the end iterator stands for a missing
    // status.
    const auto status = row.is_object() ? row.find("status") : row.end();
    friendSummary_.push_back(
        {{"USER_ID", net::textMember(row, "userinfoid").value_or("")},
         {"FRIEND_ID", net::textMember(row, "friendid").value_or("")},
         {"STATUS", status != row.end() && status->is_number_integer() ? status->get<int>() : 0}});
  }
  // The user data gets its copy before the event, so a listener finds the same summary in both
  // places.
  DataUser::getInstance()->friendSummary = friendSummary_;
  sendEvent(protocol.eventName);
}

// Shared by the three list requests. The caller passes the list to fill and the record kind, which
// decides how friendRecord() converts a row. A failed answer leaves the list as it was.
void DataServer::acceptFriendList(const engine::HttpResponse& response, const Protocol& protocol, FieldMapList& list,
                                  net::FriendRecordKind kind) {
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  list.clear();
  for (const auto& user : arrayOf(answer, "friend")) {
    // Rows that are not objects are skipped, so the list can be shorter than the array in the
    // answer.
    if (user.is_object()) list.push_back(net::friendRecord(user, kind));
  }
  sendEvent(protocol.eventName);
}

void DataServer::getServerFriendList() {
  sendFriendRequest("/friend/list/", "", &DataServer::onGetServerFriendListComplete);
}

// The event name lacks the "Server" of the method's name here too, whereas the two request lists
// below keep it.
void DataServer::onGetServerFriendListComplete(const engine::HttpResponse& response) {
  acceptFriendList(response, {"onGetFriendListComplete", kFriendListId, &DataServer::getServerFriendList}, friendList_,
                   net::FriendRecordKind::friendList);
}

void DataServer::getServerRequestingFriendList() {
  sendFriendRequest("/friend/requesting/", "", &DataServer::onGetServerRequestingFriendListComplete);
}

// Requests sent by the user and requests received go through the same record kind and differ only
// in the list they fill.
void DataServer::onGetServerRequestingFriendListComplete(const engine::HttpResponse& response) {
  acceptFriendList(response,
                   {"onGetServerRequestingFriendListComplete", kRequestingListId,
                    &DataServer::getServerRequestingFriendList},
                   requestingList_, net::FriendRecordKind::request);
}

void DataServer::getServerRequestedFriendList() {
  sendFriendRequest("/friend/requested/", "", &DataServer::onGetServerRequestedFriendListComplete);
}

void DataServer::onGetServerRequestedFriendListComplete(const engine::HttpResponse& response) {
  acceptFriendList(response,
                   {"onGetServerRequestedFriendListComplete", kRequestedListId, &DataServer::getServerRequestedFriendList},
                   requestedList_, net::FriendRecordKind::request);
}

// Keeps the id for the overload without arguments, which retries and resends call. That overload
// does not touch the search result; only a new search empties it.
void DataServer::searchServerFriendInfo(const std::string& userId) {
  friendTargetUserId_ = userId;
  searchServerFriendInfo();
  // Until the answer comes there is no search result.
  searchedFriendInfo_.clear();
}

void DataServer::searchServerFriendInfo() {
  sendFriendRequest("/friend/search/", targetBody(), &DataServer::onSearchServerFriendInfoComplete);
}

void DataServer::onSearchServerFriendInfoComplete(const engine::HttpResponse& response) {
  // The protocol is not const because the handler for other statuses is added after the first
  // three fields. With it, a refused search shows its own popup and sends no completion event.
  Protocol protocol{"onSearchServerFriendInfoComplete", kSearchFriendId, &DataServer::searchServerFriendInfo};
  protocol.onOtherStatus = &DataServer::onRefusedFriendSearch;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // No user found: the result stays empty and the screen shows an empty window.
  const auto& found = arrayOf(answer, "userinfo");
  // front() must not be called on an empty array, so empty() is tested first. Only the first user
  // of the answer is used.
  if (!found.empty() && found.front().is_object()) {
    searchedFriendInfo_ = net::friendRecord(found.front(), net::FriendRecordKind::search);
  }
  sendEvent(protocol.eventName);
}

// The ids are kept because the request body is built from them again at each resend.
void DataServer::multiSearchServerFriendInfo(const std::vector<std::string>& userIds) {
  multiSearchUserIds_ = userIds;
  multiSearchServerFriendInfo();
}

void DataServer::multiSearchServerFriendInfo() {
  // A result from an earlier search is reused: the event goes out at once and no request is sent.
  // An empty result does not count, so the search is then sent again.
  if (!multiSearchResult_.empty()) return sendEvent("onMultiSearchServerFriendInfoComplete");
  // The array is put together by hand around objects escaped by the library. The ids "a" and "b"
  // give {"searchusers": [{"searchuserid":"a"},{"searchuserid":"b"}]}, and no ids give an empty
  // array.
  std::string body = "{\"searchusers\": [";
  for (size_t i = 0; i < multiSearchUserIds_.size(); ++i) {
    if (i > 0) body += ",";
    body += nlohmann::json{{"searchuserid", multiSearchUserIds_[i]}}.dump();
  }
  body += "]}";
  sendFriendRequest("/friend/msearch/", body, &DataServer::onMultiSearchServerFriendInfoComplete);
}

// Besides filling the result, this changes the user's best friends: each user in the answer who
// fails the checks is removed from them. A user the answer does not mention is left alone, and a
// failed answer removes nobody.
void DataServer::onMultiSearchServerFriendInfoComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onMultiSearchServerFriendInfoComplete", kMultiSearchFriendId,
                          &DataServer::multiSearchServerFriendInfo};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  multiSearchResult_.clear();
  for (const auto& user : arrayOf(answer, "userinfo")) {
    if (!user.is_object()) continue;
    // The key must stay spelled this way, as it is the text looked up in the answer.
    const auto exists = user.find("userexits");
    const std::string id = net::textMember(user, "userid").value_or("");
    // Only a real boolean true counts. A missing flag, or one sent as a number or text, is treated
    // like false and leads to the removal below.
    if (exists != user.end() && exists->is_boolean() && exists->get<bool>()) {
      FieldMap record = net::friendRecord(user, net::FriendRecordKind::multiSearch);
      // Both directions must be established. With a requesting status of 2 and a requested status
      // of 1 the user is not kept and drops through to the removal.
      if (fieldOf(record, "REQUESTING_STATUS").asInt() == kEstablished &&
          fieldOf(record, "REQUESTED_STATUS").asInt() == kEstablished) {
        multiSearchResult_.push_back(std::move(record));
        // Without this continue a confirmed friend would also reach the removal.
        continue;
      }
    }
    // No longer a friend on both sides: not a best friend any more either.
    DataUser::getInstance()->userBestFriend_delete(id);
  }
  sendEvent(protocol.eventName);
}

// ---- The five actions ----

void DataServer::acceptFriendAction(const engine::HttpResponse& response, const char* eventName, int pendingId,
                                    void (DataServer::*retry)(), bool removal) {
  // Common end of the five actions. On success only the event is sent; the friend lists held here
  // are not changed and show the new state once they are fetched again.
  Protocol protocol{eventName, pendingId, retry};
  // Only the removal has its own popup title. Cancel, accept and refuse share the title of the
  // friend request.
  protocol.onOtherStatus = removal ? &DataServer::onRefusedFriendRemove : &DataServer::onRefusedFriendRequest;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  sendEvent(protocol.eventName);
}

// Storing the id must come before the send, because targetBody() reads it from the member.
void DataServer::postFriendRequest(const std::string& userId) {
  friendTargetUserId_ = userId;
  postFriendRequest();
}

void DataServer::postFriendRequest() {
  sendFriendRequest("/friend/request/", targetBody(), &DataServer::onPostFriendRequestComplete);
}

// The method name given as retry is overloaded; the parameter type of acceptFriendAction selects
// the version without arguments, the one that can be repeated.
void DataServer::onPostFriendRequestComplete(const engine::HttpResponse& response) {
  acceptFriendAction(response, "onPostFriendRequestComplete", kPostFriendRequestId, &DataServer::postFriendRequest, false);
}

void DataServer::postFriendCancel(const std::string& userId) {
  friendTargetUserId_ = userId;
  postFriendCancel();
}

void DataServer::postFriendCancel() {
  sendFriendRequest("/friend/cancel/", targetBody(), &DataServer::onPostFriendCancelComplete);
}

// The pending id is the cancel action's own, so a token renewal repeats the cancel and not another
// friend action.
void DataServer::onPostFriendCancelComplete(const engine::HttpResponse& response) {
  acceptFriendAction(response, "onPostFriendCancelComplete", kPostFriendCancelId, &DataServer::postFriendCancel, false);
}

void DataServer::postFriendAccept(const std::string& userId) {
  friendTargetUserId_ = userId;
  postFriendAccept();
}

void DataServer::postFriendAccept() {
  sendFriendRequest("/friend/accept/", targetBody(), &DataServer::onPostFriendAcceptComplete);
}

// A retry repeats only the accept request. It takes the target id from the shared member at that
// moment, not from the answer.
void DataServer::onPostFriendAcceptComplete(const engine::HttpResponse& response) {
  acceptFriendAction(response, "onPostFriendAcceptComplete", kPostFriendAcceptId, &DataServer::postFriendAccept, false);
}

void DataServer::postFriendRefuse(const std::string& userId) {
  friendTargetUserId_ = userId;
  postFriendRefuse();
}

void DataServer::postFriendRefuse() {
  sendFriendRequest("/friend/refuse/", targetBody(), &DataServer::onPostFriendRefuseComplete);
}

// "Refuse" here is the user's action on a received request. A refusal by the server arrives as
// another status and ends in onRefusedFriendRequest.
void DataServer::onPostFriendRefuseComplete(const engine::HttpResponse& response) {
  acceptFriendAction(response, "onPostFriendRefuseComplete", kPostFriendRefuseId, &DataServer::postFriendRefuse, false);
}

void DataServer::postFriendRemove(const std::string& userId) {
  friendTargetUserId_ = userId;
  postFriendRemove();
}

void DataServer::postFriendRemove() {
  sendFriendRequest("/friend/remove/", targetBody(), &DataServer::onpostFriendRemoveComplete);
}

// The event name has a small "p" after "on", unlike the other four actions, and a listener must
// use exactly this text.
void DataServer::onpostFriendRemoveComplete(const engine::HttpResponse& response) {
  acceptFriendAction(response, "onpostFriendRemoveComplete", kPostFriendRemoveId, &DataServer::postFriendRemove, true);
}

// Shows the server's status as text with an OK button and an empty selector. Unlike the popup from
// showAlert, it offers no retry. Without a scene link the refusal goes unshown.
void DataServer::showFriendRefusal(const char* title, const std::string& status) {
  if (!sceneLink_) return;
  sceneLink_->showPopup(
      {{"type", 0}, {"title", title}, {"message", net::shownText(status)}, {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
}

// Protocol's handler receives only the status, so each popup title needs a small method of its
// own.
void DataServer::onRefusedFriendRequest(const std::string& status) { showFriendRefusal("友達申請", status); }
void DataServer::onRefusedFriendRemove(const std::string& status) { showFriendRefusal("友達解除", status); }
void DataServer::onRefusedFriendSearch(const std::string& status) { showFriendRefusal("ID検索", status); }
