// Event point posts. The server keeps the totals: a live's points are checked against what one
// live of the event can earn and against the time a live lasts since the player's last, added
// on this side and the new total answered; an event the calendar does not know takes nothing.
// The user is the token's holder, whatever the body says.
#include <algorithm>
#include <limits>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/Http.h"
#include "server/LiveLimits.h"

namespace devserver {
namespace {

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
    postOnce("/api/v1/" + kind + "/score/", [this, kind](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const auto eventId = decimalIdOf(*body, "eventid");
      const auto points = eventId ? integerOf(*body, "eventpoint", 0, limits_->bestPoints(kind, *eventId)) : std::nullopt;
      const auto score = integerOf(*body, "score", 0, limits_->bestAnyScore());
      const bool team = kind == "teamscoreevent";
      const auto teamId = team ? integerOf(*body, "teamid", 0, std::numeric_limits<int>::max()) : std::optional<long long>(0);
      if (!eventId || !points || !score || !teamId || !isKnownEvent(kind, *eventId)) {
        return answerStatus(response, "NG_REQUEST");
      }
      const int type = EventCalendar::typeOf(kind);
      if (team && *teamId != 0 && !isEventTeam(*eventId, static_cast<int>(*teamId))) {
        return answerStatus(response, "NG_REQUEST");
      }
      // A live after the event's end adds nothing: the answer is the standing as it was. The
      // team's empty post, without points or score, is not a live.
      const bool running = isRunning(type, *eventId, engine::Clock::now());
      const bool live = *points > 0 || *score > 0;
      const double now = engine::Clock::nowPrecise();
      const auto key = replyKeyOf(request, *user);
      answerChange(response, [&]() -> std::optional<nlohmann::json> {
        if (live && !pace_.allows(*user, kind, limits_->shortestLiveSeconds(), now)) {
          return nlohmann::json{{"status", "NG_REQUEST"}};
        }
        const auto standing = running ? events_->add(*user, kind, *eventId, *points, *score, static_cast<int>(*teamId))
                                      : events_->standing(*user, kind, *eventId);
        if (!standing) return std::nullopt;
        nlohmann::json answer = {{"status", "OK"}, {"totaleventpoint", standing->total}, {"highscore", standing->highScore}};
        if (team) answer["teamid"] = standing->teamId;
        return answer;
      }, key, [&] {
        if (live) pace_.posted(*user, kind, now);
      });
    });
  }
  // Exchange and level-up events: a signed change (the event tops spend points), never below 0.
  for (const std::string kind : {"exchangeevent", "levelupevent"}) {
    postOnce("/api/v1/" + kind + "/point/", [this, kind](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const auto eventId = decimalIdOf(*body, "eventid");
      const auto points = integerOf(*body, "eventpoint", -std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
      if (!eventId || !points) return answerStatus(response, "NG_REQUEST");
      const auto switched = switchedPointStatus(request.path);
      // A live's points (the tops post 0 to read the total, and spend below 0): at most what one
      // live earns, and no sooner after the last than a live lasts.
      const bool live = *points > 0;
      const double now = engine::Clock::nowPrecise();
      const auto key = replyKeyOf(request, *user);
      std::optional<int> taken = kRefusedStatus;
      answerChange(response, [&]() -> std::optional<nlohmann::json> {
        if (switched) {
          taken = *switched;
        } else if (isKnownEvent(kind, *eventId) && (!live || (*points <= limits_->bestPoints(kind, *eventId) &&
                                                              pace_.allows(*user, kind, limits_->shortestLiveSeconds(), now)))) {
          taken = takePoints(*user, kind, *eventId, *points);
        }
        if (!taken) return std::nullopt;
        return nlohmann::json{{"status", "OK"}, {"exchagestatus", *taken},
                              {"eventpoint", events_->standing(*user, kind, *eventId).total}};
      }, key, [&] {
        if (live && taken == kTakenStatus) pace_.posted(*user, kind, now);
      });
    });
  }
}

void DevServer::routeCampaigns() {
  // Campaign points booked by exchanges: only ever added.
  postOnce("/api/v1/campaign/point/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const auto id = decimalIdOf(*body, "campaignid");
    const auto points = integerOf(*body, "campaignpoint", 0, std::numeric_limits<int>::max());
    if (!id || !points) return answerStatus(response, "NG_REQUEST");
    // Only a campaign an exchange of the pack books, by at most what one exchange books.
    const auto best = limits_->bestCampaignPoints(*id);
    const bool taken = best && *points <= *best;
    const auto key = replyKeyOf(request, *user);
    answerChange(response, [&]() -> std::optional<nlohmann::json> {
      const auto now = taken ? events_->add(*user, "campaign", *id, *points, 0, 0) : events_->standing(*user, "campaign", *id);
      if (!now) return std::nullopt;
      return nlohmann::json{{"status", "OK"}, {"campaignstatus", taken ? kTakenStatus : kRefusedStatus},
                            {"campaignpoint", now->total}};
    }, key);
  });
}

// The change and its answer, kept under the request's id, land in one transaction of the
// points' file; nothing of it when either cannot be written.
void DevServer::answerChange(httplib::Response& response, const std::function<std::optional<nlohmann::json>()>& change,
                             const std::optional<RequestReplies::Key>& key, const std::function<void()>& committed) {
  const auto answer = locked([&] {
    std::optional<nlohmann::json> made;
    const bool kept = events_->file().inTransaction([&] {
      made = change();
      return made && keepAnswer(key, *made);
    });
    if (kept && committed) committed();
    return kept ? made : std::nullopt;
  });
  if (!answer) return answerStatus(response, "NG_SERVER");
  answerJson(response, *answer);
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
// than is held is refused whole. nullopt when the change cannot be written.
std::optional<int> DevServer::takePoints(const std::string& user, const std::string& kind, int eventId, long long points) {
  const int type = EventCalendar::typeOf(kind);
  const long long now = engine::Clock::now();
  if (points >= 0) {
    if (!isRunning(type, eventId, now)) return kClosedStatus;
    if (!events_->add(user, kind, eventId, points, 0, 0)) return std::nullopt;
    return kTakenStatus;
  }
  const auto window = calendar_->window(type, eventId);
  const bool open = window && now >= window->start && now < window->complete;
  if (!open || events_->standing(user, kind, eventId).total + points < 0) return kTooFewPointsStatus;
  if (!events_->add(user, kind, eventId, points, 0, 0)) return std::nullopt;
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
