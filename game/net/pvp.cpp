// PvP room requests. Their bodies are the screens' maps as flat JSON; each waits 2 s at most
// (its own time-outs: later requests keep theirs). The room poll and the live post report
// every outcome as an event and never show a popup, so the screens' timers go on; the other
// requests have the common popups and renew their token.
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

// Sends the PvP room requests through sendRoomRequest and turns their answers into events for the
// screens. An overload with arguments keeps them in members, and the one without sends them, so a
// repeat uses the same parameters. Creating, joining and auto-joining leave the room id and the
// privacy value in members before their event, where listeners can read them. The poll and the
// live post go around acceptAnswer and share readRoomAnswer, with separate rows but one token
// flag.
constexpr int kRoomTimeoutMs = 2000;

// Every member as text: a member that is not a JSON string reads as empty text.
FieldMapList textRows(const nlohmann::json& answer) {
  FieldMapList rows;
  const auto list = answer.find("room");
  // A missing "room" member, or one that is not an array, gives no rows, which readRoomAnswer
  // reports as the empty event and not as a failure.
  if (list == answer.end() || !list->is_array()) return rows;
  for (const auto& element : *list) {
    if (!element.is_object()) continue;
    FieldMap row;
    for (const auto& [key, value] : element.items()) row[key] = value.is_string() ? value.get<std::string>() : "";
    rows.push_back(std::move(row));
  }
  return rows;
}

int numberMember(const nlohmann::json& answer, const char* key) {
  const auto member = answer.find(key);
  // Only a JSON integer counts: 1 gives 1, while the text "1", a fraction or a missing member
  // gives 0.
  return member != answer.end() && member->is_number_integer() ? member->get<int>() : 0;
}

}  // namespace

void DataServer::sendRoomRequest(const char* path, const std::string& body, bool showLoading, Completion completion) {
  Request request;
  request.url = Manager::getEnvApiUrl(path);
  request.body = body;
  request.showLoading = showLoading;
  request.connectTimeoutMs = kRoomTimeoutMs;
  request.readTimeoutMs = kRoomTimeoutMs;
  send(request, completion);
}

void DataServer::pvpRoomCreate(const FieldMap& params) {
  pvpCreateParams_ = params;
  // Cleared here and not in the overload below, so the id stays empty from a new call until an
  // answer is accepted and an earlier room cannot pass for the new one.
  createdPvpRoomId_.clear();
  pvpRoomCreate();
}

void DataServer::pvpRoomCreate() {
  sendRoomRequest("/pvp/create/", parseValueMapToJson(pvpCreateParams_), true, &DataServer::onPvpRoomCreateComplete);
}

void DataServer::onPvpRoomCreateComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPvpRoomCreateComplete", kPvpRoomCreateId, &DataServer::pvpRoomCreate};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  createdPvpRoomId_ = net::textMember(answer, "roomId").value_or("");
  pvpPrivate_ = numberMember(answer, "isp");
  sendEvent(protocol.eventName);
}

void DataServer::pvpRoomUpdate(const FieldMap& params, bool showLoading) {
  pvpUpdateParams_ = params;
  pvpUpdateLoading_ = showLoading;
  pvpRoomUpdate();
}

void DataServer::pvpRoomUpdate() {
  sendRoomRequest("/pvp/update/", parseValueMapToJson(pvpUpdateParams_), pvpUpdateLoading_,
                  &DataServer::onPvpRoomUpdateComplete);
}

void DataServer::onPvpRoomUpdateComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPvpRoomUpdateComplete", kPvpRoomUpdateId, &DataServer::pvpRoomUpdate};
  // Follows the flag the request was sent with, so that an update without the loading display does
  // not close one opened by something else.
  protocol.closesLoading = pvpUpdateLoading_;
  protocol.specialStatus = "NG_ROOM_NOT_FOUND";
  protocol.onSpecialStatus = &DataServer::onPvpRoomGone;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  sendEvent(protocol.eventName);
}

// The same event the poll sends for an empty answer, so listeners learn of a vanished room in one
// way from both requests.
void DataServer::onPvpRoomGone() { sendEvent("onGetPvpRoomNotFound"); }

void DataServer::getPvpRoom(const std::string& roomId, bool showLoading) {
  polledPvpRoomId_ = roomId;
  pvpPollLoading_ = showLoading;
  getPvpRoom();
}

void DataServer::getPvpRoom() {
  sendRoomRequest("/pvp/room/", net::bodyText({{"rid", polledPvpRoomId_}}), pvpPollLoading_,
                  &DataServer::onGetPvpRoomComplete);
}

void DataServer::onGetPvpRoomComplete(const engine::HttpResponse& response) {
  // acceptAnswer is not used here, so the display has to be closed by hand, and only if this poll
  // opened it. It comes before the outcome is read, so it is closed whichever way that ends.
  if (pvpPollLoading_ && sceneLink_) sceneLink_->closeLoading(false);
  readRoomAnswer(response, {"onGetPvpRoomComplete", "onGetPvpRoomNotFound", "onPvpRoomTimeOut", "onGetPvpRoomFaild"},
                 pvpRoomRows_);
}

// The poll and the live post: every outcome is an event. An expired token is renewed once
// (the next poll uses the new one); a second refusal right after counts as a failure.
void DataServer::readRoomAnswer(const engine::HttpResponse& response, const RoomEvents& events, FieldMapList& rows) {
  // A failed transfer, a code other than 200 and a blank body all count as failed. The rows of the
  // last good answer stay in place.
  if (!response.succeed || response.responseCode != 200 || Manager::trim(response.data).empty()) {
    return sendEvent(events.failed);
  }
  const nlohmann::json answer = net::parseAnswer(response.data);
  const std::string status = net::textMember(answer, "status").value_or("");
  if (status == "OK") {
    // An accepted answer allows the next renewal. Without this line a token that expires later
    // would be reported as a failure at once.
    pvpTokenRenewed_ = false;
    // The rows are replaced before the event, so a listener finds the new ones; an empty answer
    // also empties the old rows.
    rows = textRows(answer);
    return sendEvent(rows.empty() ? events.empty : events.complete);
  }
  if (status == "NG_ROOM_TIME_OUT") return sendEvent(events.timeOut);
  // The first NG_TOKEN sets the flag, asks for a token and ends without an event. If the next
  // answer is NG_TOKEN again, the flag is still set and the failed event goes out. The poll and
  // the live post share the flag, so a renewal begun by one counts for the other.
  if (status == "NG_TOKEN" && !pvpTokenRenewed_) {
    pvpTokenRenewed_ = true;
    // A token request already under way serves this refusal too, so no second one is started.
    if (!tokenRequestInFlight_) requestToken();
    return;
  }
  // Reached by any other status, and by an answer without a status text, which reads as empty.
  engine::log("application error....");
  sendEvent(events.failed);
}

void DataServer::pvpRoomJoin(const FieldMap& params) {
  pvpJoinParams_ = params;
  joinedPvpRoomId_.clear();
  joinedPvpRoomName_.clear();
  pvpRoomJoin();
}

void DataServer::pvpRoomJoin() {
  sendRoomRequest("/pvp/join/", parseValueMapToJson(pvpJoinParams_), true, &DataServer::onPvpRoomJoinComplete);
}

void DataServer::onPvpRoomJoinComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPvpRoomJoinComplete", kPvpRoomJoinId, &DataServer::pvpRoomJoin};
  protocol.onOtherStatus = &DataServer::onPvpJoinRefused;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  joinedPvpRoomId_ = net::textMember(answer, "roomId").value_or("");
  joinedPvpRoomName_ = net::textMember(answer, "roomName").value_or("");
  // Here the value is read as text and its leading digits count, so "1" gives 1; numberMember,
  // used for creating and auto-joining, would turn that text into 0.
  pvpPrivate_ = leadingInt(net::textMember(answer, "isp").value_or(""));
  sendEvent(protocol.eventName);
}

void DataServer::onPvpJoinRefused(const std::string& status) {
  if (status == "NG_ROOM_NUM_OVER") return sendEvent("onPvpRoomNumOver");
  if (status == "NG_ROOM_JOIN_NOT_FOUND") return sendEvent("onPvpRoomJoinNotFound");
  // The two refusals above are expected outcomes that the screen handles by event. Any other
  // status is shown as an alert that is given pvpRoomJoin, which sends the stored parameters
  // again.
  showAlert(SceneLink::kAlertStatus, status, &DataServer::pvpRoomJoin);
}

void DataServer::pvpAutoJoin(const FieldMap& params) {
  // Shares its parameters and the joined room's id and name with pvpRoomJoin. The later call
  // overwrites the earlier, so the two must not run at the same time.
  pvpJoinParams_ = params;
  joinedPvpRoomId_.clear();
  joinedPvpRoomName_.clear();
  pvpAutoJoin();
}

void DataServer::pvpAutoJoin() {
  sendRoomRequest("/pvp/autojoin/", parseValueMapToJson(pvpJoinParams_), false, &DataServer::onPvpAutoJoinComplete);
}

void DataServer::onPvpAutoJoinComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPvpAutoJoinComplete", kPvpAutoJoinId, &DataServer::pvpAutoJoin};
  // Finding no room is an ordinary result of an automatic join: it becomes an event of its own,
  // apart from the one a refused pvpRoomJoin sends for the same status.
  protocol.specialStatus = "NG_ROOM_JOIN_NOT_FOUND";
  protocol.onSpecialStatus = &DataServer::onPvpAutoJoinNotFound;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  joinedPvpRoomId_ = net::textMember(answer, "roomId").value_or("");
  joinedPvpRoomName_ = net::textMember(answer, "roomName").value_or("");
  pvpPrivate_ = numberMember(answer, "isp");
  sendEvent(protocol.eventName);
}

void DataServer::onPvpAutoJoinNotFound() { sendEvent("onPvpAutoJoinRoomNotFound"); }

void DataServer::cancelPvpRoom(const FieldMap& params) {
  pvpCancelParams_ = params;
  cancelPvpRoom();
}

void DataServer::cancelPvpRoom() {
  sendRoomRequest("/pvp/cancel/", parseValueMapToJson(pvpCancelParams_), false, &DataServer::onCancelPvpRoomComplete);
}

void DataServer::onCancelPvpRoomComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onCancelPvpRoomComplete", kCancelPvpRoomId, &DataServer::cancelPvpRoom};
  // The request was sent without the loading display, so there is none of its own to close.
  protocol.closesLoading = false;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  sendEvent(protocol.eventName);
}

void DataServer::postPvpLive(const FieldMap& params) {
  pvpLiveParams_ = params;
  postPvpLive();
}

void DataServer::postPvpLive() {
  sendRoomRequest("/pvp/live/", parseValueMapToJson(pvpLiveParams_), false, &DataServer::onPostPvpLiveComplete);
}

void DataServer::onPostPvpLiveComplete(const engine::HttpResponse& response) {
  // Keeps its rows apart from the poll's, so an answer to the live post leaves pvpRoomRows_
  // untouched.
  readRoomAnswer(response, {"onPostPvpLiveComplete", "onPostPvpLiveNotFound", "onPostPvpLiveTimeOut", "onPostPvpLivefaild"},
                 pvpLiveRows_);
}
