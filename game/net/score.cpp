// Score posts after a live. Both forms share one kept parameter map.
#include <nlohmann/json.hpp>

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"

namespace {

// Every value as decimal text inside quotes, as the server reads them.
std::string quotedInts(const FieldMap& params, const std::vector<std::pair<const char*, const char*>>& members) {
  // The ordered form keeps the members in the order of the caller's list; plain nlohmann::json
  // would sort them by name.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Each pair is the name in the body, then the key in the parameter map: a HIGHSCORE of 98000
  // becomes "highscore":"98000".
  for (const auto& [name, key] : members) body[name] = std::to_string(fieldOf(params, key).asInt());
  return net::bodyText(body);
}

}  // namespace

void DataServer::postScore(const FieldMap& params) {
  // Kept for the overload below, which may run again as the Protocol's sender. It reads what the
  // map holds at that moment, and postScoreOld writes to the same map.
  scoreParams_ = params;
  postScore();
}

void DataServer::postScore() {
  Request request;
  request.url = Manager::getEnvApiUrl("/music/send/");
  // This form needs HIGHSCORE and CLEAR_COUNT in the map; the old form reads SCORE instead and
  // sends no clear count.
  request.body = quotedInts(scoreParams_, {{"eventid", "EVENT_ID"},
                                           {"musicid", "MUSIC_ID"},
                                           {"difficulty", "DIFFICULTY"},
                                           {"highscore", "HIGHSCORE"},
                                           {"clearcount", "CLEAR_COUNT"}});
  send(request, &DataServer::onPostScoreComplete);
}

void DataServer::onPostScoreComplete(const engine::HttpResponse& response) {
  // postScore is overloaded; the type of the Protocol's member picks the one without parameters.
  const Protocol protocol{"onPostScoreComplete", kPostScoreId, &DataServer::postScore};
  nlohmann::json answer;
  // Nothing is read from the answer beyond its acceptance, so the event alone tells listeners that
  // the score was taken.
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::postScoreOld(const FieldMap& params) {
  scoreParams_ = params;
  postScoreOld();
}

void DataServer::postScoreOld() {
  Request request;
  request.url = Manager::getEnvApiUrl("/score/send/");
  // A map filled for postScore does not fit here, because the score is looked up under SCORE and
  // not under HIGHSCORE.
  request.body = quotedInts(scoreParams_, {{"eventid", "EVENT_ID"},
                                           {"musicid", "MUSIC_ID"},
                                           {"difficulty", "DIFFICULTY"},
                                           {"score", "SCORE"}});
  send(request, &DataServer::onPostScoreOldComplete);
}

void DataServer::onPostScoreOldComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostScoreOldComplete", kPostScoreOldId, &DataServer::postScoreOld};
  nlohmann::json answer;
  // A refused answer sends no event from here; what follows a refusal is left to acceptAnswer.
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}
