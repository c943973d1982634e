// Event point posts. The server keeps the totals: a live's points are checked, added on this
// side and the new total answered. The user is the token's holder, whatever the body says.
#include <limits>

#include "server/DevServer.h"
#include "server/EventPoints.h"
#include "server/Http.h"

namespace devserver {
namespace {

// Far above what one live earns with every multiplier and bonus; more is not a live's.
constexpr long long kMaxPointsPerPost = 100000;
constexpr long long kMaxScore = 100000000;
constexpr int kTakenStatus = 200;
constexpr int kCappedStatus = 201;
constexpr int kClosedStatus = 300;
constexpr int kRefusedStatus = 400;
constexpr size_t kMaxIdDigits = 9;

std::optional<int> eventIdOf(const nlohmann::json& body) {
  const std::string text = textOf(body, "eventid");
  if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(text);
}

std::optional<long long> numberOf(const nlohmann::json& body, const char* key, long long low, long long high) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  const long long value = found->get<long long>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

void DevServer::routeEvents() {
  // Score and team-score lives: points earned (never negative) and the live's score.
  for (const std::string kind : {"scoreevent", "teamscoreevent"}) {
    server_->Post("/api/v1/" + kind + "/score/", [this, kind](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const auto eventId = eventIdOf(*body);
      const auto points = numberOf(*body, "eventpoint", 0, kMaxPointsPerPost);
      const auto score = numberOf(*body, "score", 0, kMaxScore);
      const bool team = kind == "teamscoreevent";
      const auto teamId = team ? numberOf(*body, "teamid", 0, std::numeric_limits<int>::max()) : std::optional<long long>(0);
      if (!eventId || !points || !score || !teamId) return answerStatus(response, "NG_REQUEST");
      const std::lock_guard lock(mutex_);
      const auto now = events_->add(*user, kind, *eventId, *points, *score, static_cast<int>(*teamId));
      nlohmann::json answer = {{"status", "OK"}, {"totaleventpoint", now.total}, {"highscore", now.highScore}};
      if (team) answer["teamid"] = now.teamId;
      answerJson(response, answer);
    });
  }
  // Exchange and level-up events: a signed change (the event tops spend points), never below 0.
  for (const std::string kind : {"exchangeevent", "levelupevent"}) {
    server_->Post("/api/v1/" + kind + "/point/", [this, kind](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const auto eventId = eventIdOf(*body);
      const auto points = numberOf(*body, "eventpoint", -std::numeric_limits<int>::max(), kMaxPointsPerPost);
      if (!eventId || !points) return answerStatus(response, "NG_REQUEST");
      // Loopback switches: how the server took the change ("capped", "closed", "refused").
      const auto fault = takeFault(request.path, {"capped", "closed", "refused"});
      const std::lock_guard lock(mutex_);
      EventPoints::Standing now = events_->standing(*user, kind, *eventId);
      int code = kTakenStatus;
      if (fault) {
        code = fault->mode == "capped" ? kCappedStatus : fault->mode == "closed" ? kClosedStatus : kRefusedStatus;
      } else if (now.total + *points < 0) {
        code = kRefusedStatus;
      } else {
        now = events_->add(*user, kind, *eventId, *points, 0, 0);
      }
      answerJson(response, {{"status", "OK"}, {"exchagestatus", code}, {"eventpoint", now.total}});
    });
  }
}

std::vector<std::map<std::string, std::string>> DevServer::eventRanking(const std::string& kind, int eventId) {
  const std::lock_guard lock(mutex_);
  return events_->ranking(kind, eventId);
}

}  // namespace devserver
