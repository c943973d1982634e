// The PvP live's relations to the other members, its point post and the PvP event's summary
// and point ranking.
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {


// Every request comes in two overloads: one keeps the caller's parameter map in a member, and the
// one without parameters builds and sends the request from that kept map. The second is what each
// Protocol names as its sender, so a request can go out again with the same values and without its
// caller. The relation, summary and ranking handlers first pass the response to acceptAnswer, then
// fill their members and last send the event, so that listeners find the new data in place.
int intMember(const nlohmann::json& answer, const char* key) {
  // nlohmann's find() gives end() on a value that is no object, so a null or array answer reads 0
  // here instead of throwing.
  const auto member = answer.find(key);
  // The type is tested first because get<int>() throws on a text or a null. A missing key, null
  // and "12" in quotes read 0, the same as a real 0; 3.7 reads 3.
  return member != answer.end() && member->is_number() ? member->get<int>() : 0;
}

// Numbers stored as ints, texts as texts (the keys given as texts), the rest skipped.
FieldMap numberRow(const nlohmann::json& object, std::initializer_list<const char*> textKeys) {
  FieldMap row;
  for (const auto& member : object.items()) {
    const std::string& key = member.key();
    const auto& value = member.value();
    const bool text = std::find_if(textKeys.begin(), textKeys.end(), [&key](const char* k) { return key == k; }) != textKeys.end();
    if (text) {
      // A text key whose value is not a string still gets its column, as "": a username sent as
      // 123 is stored empty, not as a number.
      row[key] = value.is_string() ? value.get<std::string>() : "";
    } else if (value.is_number()) {
      // Fractions are cut. Booleans, nulls and nested values fall through both branches and leave
      // no column at all.
      row[key] = value.get<int>();
    }
  }
  return row;
}

}  // namespace

void DataServer::getPvpRelation(const FieldMap& params) {
  pvpRelationParams_ = params;
  getPvpRelation();
}

void DataServer::getPvpRelation() {
  Request request;
  request.url = Manager::getEnvApiUrl("/pvp/relation/");
  // The whole map is sent as it was given, where the other requests here pick single fields from
  // it.
  request.body = parseValueMapToJson(pvpRelationParams_);
  // Belongs together with closesLoading = false in the handler: no loading display is asked for,
  // so none is to be closed.
  request.showLoading = false;
  send(request, &DataServer::onGetPvpRelationComplete);
}

void DataServer::onGetPvpRelationComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onGetPvpRelationComplete", kPvpRelationId, &DataServer::getPvpRelation};
  protocol.closesLoading = false;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Reached only by an accepted answer, so a refused one leaves the previous rows. An accepted
  // answer without "relations" empties the list and still sends the event.
  pvpRelationRows_.clear();
  const auto list = answer.find("relations");
  if (list != answer.end() && list->is_array()) {
    for (const auto& element : *list) {
      if (!element.is_object()) continue;
      FieldMap row;
      for (const auto& [key, value] : element.items()) {
        if (value.is_number()) {
          row[key] = value.get<int>();
        } else if (value.is_boolean()) {
          // Booleans need their own branch, since is_number() is false for them and they would end
          // up as "".
          row[key] = value.get<bool>();
        } else {
          // Nulls and nested values become "", so a relation row keeps each member of its object,
          // unlike numberRow, which drops them.
          row[key] = value.is_string() ? value.get<std::string>() : "";
        }
      }
      pvpRelationRows_.push_back(std::move(row));
    }
  }
  sendEvent(protocol.eventName);
}

void DataServer::postPvpPointData(const FieldMap& params) {
  pvpPointParams_ = params;
  // Emptied only for a new post, before it is sent, so the result of an earlier post can't be
  // taken for this one's. A resend skips this step.
  pvpPointData_.clear();
  postPvpPointData();
}

void DataServer::postPvpPointData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/pvp/point/");
  // The id goes as text and the points as a number: 12 and 340 give "eventid":"12" and
  // "eventpoint":340. This map is read by lower-case keys, the summary's and the ranking's by
  // upper-case ones.
  request.body = net::bodyText({{"eventid", std::to_string(fieldOf(pvpPointParams_, "eventid").asInt())},
                                {"eventpoint", fieldOf(pvpPointParams_, "eventpoint").asInt()}});
  send(request, &DataServer::onPostPvpPointDataComplete);
}

// As the exchange post: the status code says how the server took the points.
void DataServer::onPostPvpPointDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostPvpPointDataComplete", kPostPvpPointId, &DataServer::postPvpPointData};
  acceptPointAnswer(response, protocol, "pointstatus", pvpPointData_);
}

void DataServer::getPvpEventSummary(const FieldMap& params) {
  pvpSummaryParams_ = params;
  getPvpEventSummary();
}

void DataServer::getPvpEventSummary() {
  Request request;
  request.url = Manager::getEnvApiUrl("/pvp/summary/");
  // Built by hand without escaping, which holds because asInt() lets only an integer in: 12 gives
  // {"eventid":"12"}.
  request.body = format("{\"eventid\":\"%d\"}", fieldOf(pvpSummaryParams_, "EVENT_ID").asInt());
  send(request, &DataServer::onGetPvpEventSummaryComplete);
}

void DataServer::onGetPvpEventSummaryComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetPvpEventSummaryComplete", kPvpSummaryId, &DataServer::getPvpEventSummary};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  // Whatever the status says, the summary it answers is not the last one any more.
  if (!answer.is_null()) pvpSummary_.clear();
  if (!accepted) return;
  // Both keys exist after every accepted answer; a member the server left out is stored as 0.
  pvpSummary_ = {{"pointranking", intMember(answer, "pointranking")},
                 {"totaleventpoint", intMember(answer, "totaleventpoint")}};
  sendEvent(protocol.eventName);
}

void DataServer::getPvpEventPointRankingData(const FieldMap& params) {
  pvpRankingParams_ = params;
  getPvpEventPointRankingData();
}

void DataServer::getPvpEventPointRankingData() {
  Request request;
  request.url = Manager::getEnvApiUrl("/pvp/pointranking/");
  // Only the id is quoted: event 12, offset 20 and count 10 give
  // {"eventid":"12","offset":20,"count":10}.
  request.body = format("{\"eventid\":\"%d\",\"offset\":%d,\"count\":%d}", fieldOf(pvpRankingParams_, "EVENT_ID").asInt(),
                        fieldOf(pvpRankingParams_, "OFFSET").asInt(), fieldOf(pvpRankingParams_, "COUNT").asInt());
  send(request, &DataServer::onGetPvpEventPointRankingDataComplete);
}

void DataServer::onGetPvpEventPointRankingDataComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetPvpEventPointRankingDataComplete", kPvpPointRankingId,
                          &DataServer::getPvpEventPointRankingData};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  // Header and rows are cleared together, also when the status is refused, so that no old rows
  // stand under another page's header. While the answer is still null, the last page is kept.
  if (!answer.is_null()) {
    pvpRankingHeader_.clear();
    pvpRankingRows_.clear();
  }
  if (!accepted) return;
  // Offset and count are taken from the answer, not from the request, so the header describes the
  // rows that really came.
  pvpRankingHeader_ = {{"totalcount", intMember(answer, "totalcount")},
                       {"offset", intMember(answer, "offset")},
                       {"count", intMember(answer, "count")},
                       {"pointranking", intMember(answer, "pointranking")}};
  const auto list = answer.find("pvpeventpointranking");
  if (list != answer.end() && list->is_array()) {
    for (const auto& element : *list) {
      // The two names listed stay texts; of the other members only numbers are kept.
      if (element.is_object()) pvpRankingRows_.push_back(numberRow(element, {"userid", "username"}));
    }
  }
  sendEvent(protocol.eventName);
}
