// Event point posts. The server keeps the totals: a live's points are checked, added on this
// side and the new total answered; an event the calendar does not know takes nothing. The
// user is the token's holder, whatever the body says.
#include <algorithm>
#include <limits>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/Http.h"

namespace devserver {
namespace {

// Far above what one live earns with every multiplier and bonus; more is not a live's.
constexpr long long kMaxPointsPerPost = 100000;
constexpr int kTakenStatus = 200;
constexpr int kCappedStatus = 201;
constexpr int kClosedStatus = 202;
constexpr int kSpentStatus = 300;
constexpr int kTooFewPointsStatus = 301;
constexpr int kRefusedStatus = 400;

}  // namespace

void DevServer::routeEvents() {
  // Score and team-score lives: points earned (never negative) and the live's score.
  for (const std::string kind : {"scoreevent", "teamscoreevent"}) {
    server_->Post("/api/v1/" + kind + "/score/", [this, kind](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const auto eventId = decimalIdOf(*body, "eventid");
      const auto points = integerOf(*body, "eventpoint", 0, kMaxPointsPerPost);
      const auto score = integerOf(*body, "score", 0, kMaxLiveScore);
      const bool team = kind == "teamscoreevent";
      const auto teamId = team ? integerOf(*body, "teamid", 0, std::numeric_limits<int>::max()) : std::optional<long long>(0);
      if (!eventId || !points || !score || !teamId || !isKnownEvent(kind, *eventId)) {
        return answerStatus(response, "NG_REQUEST");
      }
      const std::lock_guard lock(mutex_);
      const int type = EventCalendar::typeOf(kind);
      if (team && *teamId != 0 && !isEventTeam(*eventId, static_cast<int>(*teamId))) {
        return answerStatus(response, "NG_REQUEST");
      }
      // A live after the event's end adds nothing: the answer is the standing as it was.
      const auto now = isRunning(type, *eventId, engine::Clock::now())
                           ? events_->add(*user, kind, *eventId, *points, *score, static_cast<int>(*teamId))
                           : events_->standing(*user, kind, *eventId);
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
      const auto eventId = decimalIdOf(*body, "eventid");
      const auto points = integerOf(*body, "eventpoint", -std::numeric_limits<int>::max(), kMaxPointsPerPost);
      if (!eventId || !points) return answerStatus(response, "NG_REQUEST");
      const auto switched = switchedPointStatus(request.path);
      const std::lock_guard lock(mutex_);
      int code = kRefusedStatus;
      if (switched) {
        code = *switched;
      } else if (isKnownEvent(kind, *eventId)) {
        code = takePoints(*user, kind, *eventId, *points);
      }
      const EventPoints::Standing now = events_->standing(*user, kind, *eventId);
      answerJson(response, {{"status", "OK"}, {"exchagestatus", code}, {"eventpoint", now.total}});
    });
  }
}

void DevServer::routeCampaigns() {
  // Campaign points booked by exchanges: only ever added.
  server_->Post("/api/v1/campaign/point/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const auto id = decimalIdOf(*body, "campaignid");
    const auto points = integerOf(*body, "campaignpoint", 0, kMaxPointsPerPost);
    if (!id || !points) return answerStatus(response, "NG_REQUEST");
    const std::lock_guard lock(mutex_);
    const auto now = events_->add(*user, "campaign", *id, *points, 0, 0);
    answerJson(response, {{"status", "OK"}, {"campaignstatus", kTakenStatus}, {"campaignpoint", now.total}});
  });
}

// Loopback switches: how the server took the change ("capped", "refused", or "answer" with a code).
std::optional<int> DevServer::switchedPointStatus(const std::string& path) {
  const auto fault = takeFault(path, {"capped", "refused", "answer"});
  if (!fault) return std::nullopt;
  if (fault->mode == "capped") return kCappedStatus;
  if (fault->mode == "refused") return kRefusedStatus;
  return fault->code;
}

// Lives earn until the end; the points held are spent until the event closes. A spend of more
// than is held is refused whole.
int DevServer::takePoints(const std::string& user, const std::string& kind, int eventId, long long points) {
  const int type = EventCalendar::typeOf(kind);
  const long long now = engine::Clock::now();
  if (points >= 0) {
    if (!isRunning(type, eventId, now)) return kClosedStatus;
    events_->add(user, kind, eventId, points, 0, 0);
    return kTakenStatus;
  }
  const auto window = calendar_->window(type, eventId);
  const bool open = window && now >= window->start && now < window->complete;
  if (!open || events_->standing(user, kind, eventId).total + points < 0) return kTooFewPointsStatus;
  events_->add(user, kind, eventId, points, 0, 0);
  return kSpentStatus;
}

bool DevServer::isRunning(int type, int eventId, long long now) const {
  const auto window = calendar_->window(type, eventId);
  return window && now >= window->start && now < window->end;
}

bool DevServer::isKnownEvent(const std::string& kind, int eventId) const {
  return calendar_->window(EventCalendar::typeOf(kind), eventId).has_value();
}

bool DevServer::isEventTeam(int eventId, int teamId) const {
  const std::vector<int> teams = calendar_->teams(eventId);
  return teams.empty() || std::find(teams.begin(), teams.end(), teamId) != teams.end();
}

std::vector<std::map<std::string, std::string>> DevServer::eventRanking(const std::string& kind, int eventId) {
  const std::lock_guard lock(mutex_);
  return events_->ranking(kind, eventId);
}

}  // namespace devserver
