// Event point posts after a live: the server adds the points and answers the new total,
// which the live reads back through the getters.
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

// These codes come from the JSON body, not from HTTP: acceptAnswer has already required HTTP 200
// and status "OK" before one of them is compared.
constexpr int kRefusedStatus = 400;
constexpr int kRefusedStatusOther = 401;
constexpr int kCappedStatus = 201;
constexpr int kCappedStatusOther = 202;
// The two closed codes keep their number in the event name, while both capped codes share the
// suffix "20x".
constexpr int kClosedStatus = 300;
constexpr int kClosedStatusOther = 301;
// The exchange and level-up answers spell their status key so.
constexpr const char* kEventPointStatusKey = "exchagestatus";

using net::intMember;

}  // namespace

// Each pair gives the JSON member name first and the key in params second. The ordered JSON type
// keeps the members in the order of the list. With EVENT_ID 12 and EVENT_POINT 300 the body holds
// eventid as the text "12" and eventpoint as the number 300.
std::string DataServer::eventBody(const FieldMap& params, const std::vector<std::pair<const char*, const char*>>& members) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  for (const auto& [name, key] : members) {
    const int value = fieldOf(params, key).asInt();
    // The name is a C string, so it is wrapped in std::string to compare the characters and not
    // the pointers. Only these two ids are sent as text.
    if (std::string(name) == "eventid" || std::string(name) == "campaignid") {
      body[name] = std::to_string(value);
    } else {
      body[name] = value;
    }
  }
  return net::bodyText(body);
}

// The parameters are kept in a member because the overload without arguments must be able to build
// the same request again, for a retry from the popup or a resend by id.
void DataServer::postScoreEventData(const FieldMap& params) {
  scoreEventParams_ = params;
  postScoreEventData();
}

void DataServer::postScoreEventData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/scoreevent/score/");
  request.body = eventBody(scoreEventParams_, {{"eventid", "EVENT_ID"}, {"eventpoint", "EVENT_POINT"}, {"score", "SCORE"}});
  send(request, &DataServer::onPostScoreEventDataComplete);
}

// The stored totals depend on how far acceptAnswer got. A transport failure or blank body leaves
// answer null and the earlier totals in place; a parsed answer clears them even when its status is
// not "OK".
void DataServer::onPostScoreEventDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostScoreEventDataComplete", kPostScoreEventId, &DataServer::postScoreEventData};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  if (!answer.is_null()) scoreEventData_.clear();
  if (!accepted) return;
  // The totals are stored before the event is sent, because a listener may read them as soon as it
  // is called.
  scoreEventData_ = {{"totaleventpoint", intMember(answer, "totaleventpoint")},
                     {"highscore", intMember(answer, "highscore")}};
  sendEvent(protocol.eventName);
}

void DataServer::postTeamScoreEventData(const FieldMap& params) {
  teamScoreEventParams_ = params;
  postTeamScoreEventData();
}

// The teamid goes out as a number, since eventBody turns only eventid and campaignid into text.
void DataServer::postTeamScoreEventData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/teamscoreevent/score/");
  request.body = eventBody(teamScoreEventParams_, {{"eventid", "EVENT_ID"},
                                                   {"eventpoint", "EVENT_POINT"},
                                                   {"score", "SCORE"},
                                                   {"teamid", "TEAM_ID"}});
  send(request, &DataServer::onPostTeamScoreEventDataComplete);
}

void DataServer::onPostTeamScoreEventDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostTeamScoreEventDataComplete", kPostTeamScoreEventId,
                          &DataServer::postTeamScoreEventData};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  if (!answer.is_null()) teamScoreEventData_.clear();
  if (!accepted) return;
  // The team id is taken from the answer, not from the parameters that were posted.
  teamScoreEventData_ = {{"totaleventpoint", intMember(answer, "totaleventpoint")},
                         {"highscore", intMember(answer, "highscore")},
                         {"teamid", intMember(answer, "teamid")}};
  sendEvent(protocol.eventName);
}

void DataServer::postExchangeEventData(const FieldMap& params) {
  exchangeEventParams_ = params;
  postExchangeEventData();
}

void DataServer::postExchangeEventData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/exchangeevent/point/");
  request.body = eventBody(exchangeEventParams_, {{"eventid", "EVENT_ID"}, {"eventpoint", "EVENT_POINT"}});
  send(request, &DataServer::onPostExchangeEventDataComplete);
}

// The storing and the choice of event are left to acceptPointAnswer, which fills
// exchangeEventData_ through the reference passed here.
void DataServer::onPostExchangeEventDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostExchangeEventDataComplete", kPostExchangeEventId,
                          &DataServer::postExchangeEventData};
  acceptPointAnswer(response, protocol, kEventPointStatusKey, exchangeEventData_);
}

void DataServer::postLevelUpEventData(const FieldMap& params) {
  levelUpEventParams_ = params;
  postLevelUpEventData();
}

void DataServer::postLevelUpEventData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/levelupevent/point/");
  request.body = eventBody(levelUpEventParams_, {{"eventid", "EVENT_ID"}, {"eventpoint", "EVENT_POINT"}});
  send(request, &DataServer::onPostLevelUpEventDataComplete);
}

// This follows the same path as the exchange answer with the same status key, but its own member,
// pending id and retry method.
void DataServer::onPostLevelUpEventDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostLevelUpEventDataComplete", kPostLevelUpEventId, &DataServer::postLevelUpEventData};
  acceptPointAnswer(response, protocol, kEventPointStatusKey, levelUpEventData_);
}

void DataServer::postCampaignData(const FieldMap& params) {
  campaignParams_ = params;
  postCampaignData();
}

// The campaignid is sent as text and the campaignpoint as a number, by the same rule in eventBody
// as for the events.
void DataServer::postCampaignData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/campaign/point/");
  request.body = eventBody(campaignParams_, {{"campaignid", "CAMPAIGN_ID"}, {"campaignpoint", "CAMPAIGN_POINT"}});
  send(request, &DataServer::onPostCampaignDataComplete);
}

// Only 400 is refused here (popup and "40x"); 202 has its own event, every other code the plain one.
void DataServer::onPostCampaignDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostCampaignDataComplete", kPostCampaignId, &DataServer::postCampaignData};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  if (!answer.is_null()) campaignData_.clear();
  if (!accepted) return;
  const int code = intMember(answer, "campaignstatus");
  // On a refusal campaignData_ stays empty, because it was cleared above and is filled only below
  // this line.
  if (code == kRefusedStatus) return refuse(protocol.eventName, code);
  campaignData_ = {{"campaignpoint", intMember(answer, "campaignpoint")}};
  // The points are already stored here, so a listener to "onPostCampaignDataComplete20x" can read
  // them too.
  if (code == kCappedStatusOther) return sendEvent(std::string(protocol.eventName) + "20x");
  engine::log("%s campaignstatus %d", protocol.eventName, code);
  sendEvent(protocol.eventName);
}

// The popup, then name + "40x": a screen that waits on the answer learns that none will grant.
void DataServer::refuse(const std::string& eventName, int code) {
  // Without a scene link the popup is skipped, and the code goes on to sendEvent, which checks the
  // link itself.
  if (sceneLink_) {
    sceneLink_->showPopup({{"type", 0},
                           {"title", "エラー"},
                           {"message", "不正な操作です。\n(" + std::to_string(code) + ")"},
                           {"positiveSelector", ""},
                           {"positiveBtnTitle", "OK"}});
  }
  // A refused exchange post, for example, ends as "onPostExchangeEventDataComplete40x", for 400
  // and 401 alike.
  sendEvent(eventName + "40x");
}

// The server's status code, under the request's own key, tells how it took the change: refused
// (nothing stored, a popup and "40x"), capped or closed (their own events), or taken.
void DataServer::acceptPointAnswer(const engine::HttpResponse& response, const Protocol& protocol, const char* statusKey,
                                   FieldMap& stored) {
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  // The old points go as soon as an answer was parsed, so a refusal or a bad status leaves the map
  // empty and no outdated total can be read.
  if (!answer.is_null()) stored.clear();
  if (!accepted) return;
  const int code = intMember(answer, statusKey);
  const std::string name = protocol.eventName;
  // This check must stay ahead of the assignment to stored, or a refused post would leave points
  // behind.
  if (code == kRefusedStatus || code == kRefusedStatusOther) return refuse(name, code);
  // Capped and closed answers also carry a point total that is kept, so the assignment comes
  // before their early returns.
  stored = {{"eventpoint", intMember(answer, "eventpoint")}};
  // Code 300 gives the name followed by "300" and 301 the name followed by "301", so a listener
  // can tell the two apart.
  if (code == kClosedStatus || code == kClosedStatusOther) return sendEvent(name + std::to_string(code));
  // Here 201 and 202 both end in "20x", unlike the campaign answer, where only 202 does.
  if (code == kCappedStatus || code == kCappedStatusOther) return sendEvent(name + "20x");
  engine::log("%s %s %d", protocol.eventName, statusKey, code);
  sendEvent(name);
}
