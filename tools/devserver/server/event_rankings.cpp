// Summaries and ranking pages of score and team-score events, over the players and the
// computer-made rivals. The user is the token's holder, whatever the body says.
#include <algorithm>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/EventRankings.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr long long kMaxPageSize = 100;
constexpr const char* kTeamDate = "2026-01-01 00:00:00";

long long numberOr(const nlohmann::json& body, const char* key, long long fallback) {
  const auto found = body.find(key);
  return found != body.end() && found->is_number_integer() ? found->get<long long>() : fallback;
}

long long number(const std::map<std::string, std::string>& row, const char* key) {
  const auto found = row.find(key);
  return found == row.end() || found->second.empty() ? 0 : std::stoll(found->second);
}

struct Page {
  long long offset = 0;
  long long count = 0;
};

std::optional<Page> pageOf(const nlohmann::json& body) {
  const long long offset = numberOr(body, "offset", -1);
  const long long count = numberOr(body, "count", -1);
  if (offset < 0 || count < 1 || count > kMaxPageSize) return std::nullopt;
  return Page{offset, count};
}

nlohmann::json rowOf(int eventId, const RankedEntry& row, bool byHigh, bool withTeam) {
  nlohmann::json out = {{"eventid", eventId},
                        {"ranking", row.rank},
                        {"userid", row.entry.userId},
                        {"username", row.entry.name},
                        {"userrank", row.entry.userRank},
                        {"lcharaid", row.entry.cardId},
                        {"lcharalv", row.entry.cardLevel},
                        {"lcharastatus", 0}};
  out[byHigh ? "highscore" : "totaleventpoint"] = byHigh ? row.entry.highScore : row.entry.total;
  if (withTeam) out["teamid"] = row.entry.teamId;
  return out;
}

// The page's header: "count" is the page size asked for, so a page past the end still has
// its number.
nlohmann::json pageAnswer(const std::vector<RankedEntry>& ranking, const Page& page, const char* rowsKey,
                          const char* ownKey, int ownRank, int eventId, bool byHigh, bool withTeam) {
  nlohmann::json rows = nlohmann::json::array();
  const auto first = static_cast<size_t>(std::min<long long>(page.offset, static_cast<long long>(ranking.size())));
  const size_t last = std::min(ranking.size(), first + static_cast<size_t>(page.count));
  for (size_t i = first; i < last; ++i) rows.push_back(rowOf(eventId, ranking[i], byHigh, withTeam));
  return {{"status", "OK"},           {"totalcount", ranking.size()}, {"offset", page.offset},
          {"count", page.count},       {ownKey, ownRank},              {rowsKey, rows}};
}

}  // namespace

EventRankings DevServer::rankingsOf(const std::string& kind, int eventId) {
  std::vector<EventEntry> players;
  for (const auto& row : events_->ranking(kind, eventId)) {
    EventEntry entry;
    entry.userId = row.at("user_id");
    entry.total = number(row, "total");
    entry.highScore = number(row, "high_score");
    entry.teamId = static_cast<int>(number(row, "team_id"));
    if (const auto profile = records_->profile(entry.userId)) {
      entry.name = profile->count("name") ? profile->at("name") : "";
      entry.userRank = static_cast<int>(std::max(1LL, number(*profile, "user_rank")));
      entry.cardId = static_cast<int>(std::max(1LL, number(*profile, "pchara_id")));
    }
    if (entry.name.empty()) entry.name = store_->nameOf(entry.userId);
    players.push_back(std::move(entry));
  }
  const int type = EventCalendar::typeOf(kind);
  const bool team = type == EventCalendar::kTeamScoreEvent;
  return EventRankings(eventId, calendar_->window(type, eventId), team ? calendar_->teams(eventId) : std::vector<int>(),
                       std::move(players), engine::Clock::now());
}

void DevServer::routeEventRankings() {
  const auto handle = [this](const std::string& path, auto answer) {
    server_->Post("/api/v1/" + path, [this, answer](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      const auto eventId = body ? decimalIdOf(*body, "eventid") : std::nullopt;
      if (!eventId) return answerStatus(response, "NG_REQUEST");
      const std::lock_guard lock(mutex_);
      answer(*user, *eventId, *body, response);
    });
  };
  handle("scoreevent/summary/", [this](const std::string& user, int eventId, const nlohmann::json&, httplib::Response& response) {
    const EventRankings rankings = rankingsOf("scoreevent", eventId);
    const auto own = events_->standing(user, "scoreevent", eventId);
    answerJson(response, {{"status", "OK"},
                          {"totaleventpoint", own.total},
                          {"highscore", own.highScore},
                          {"pointranking", EventRankings::rankOf(rankings.byPoints(0), user)},
                          {"highscoreranking", EventRankings::rankOf(rankings.byHighScore(), user)},
                          {"totalusereventpoint", rankings.totalPoints()}});
  });
  for (const std::string kind : {"scoreevent", "teamscoreevent"}) {
    const bool team = kind == "teamscoreevent";
    handle(kind + "/pointranking/", [this, kind, team](const std::string& user, int eventId, const nlohmann::json& body,
                                                      httplib::Response& response) {
      const auto page = pageOf(body);
      const long long teamId = team ? numberOr(body, "teamid", -1) : 0;
      if (!page || teamId < 0) return answerStatus(response, "NG_REQUEST");
      const auto ranking = rankingsOf(kind, eventId).byPoints(static_cast<int>(teamId));
      answerJson(response, pageAnswer(ranking, *page, team ? "teamscoreeventpointranking" : "scoreeventpointranking",
                                      "pointranking", EventRankings::rankOf(ranking, user), eventId, false, team));
    });
    handle(kind + "/highscoreranking/", [this, kind, team](const std::string& user, int eventId, const nlohmann::json& body,
                                                          httplib::Response& response) {
      const auto page = pageOf(body);
      if (!page) return answerStatus(response, "NG_REQUEST");
      const auto ranking = rankingsOf(kind, eventId).byHighScore();
      answerJson(response, pageAnswer(ranking, *page, team ? "teamscoreeventhighscoreranking" : "scoreeventhighscoreranking",
                                      "highscoreranking", EventRankings::rankOf(ranking, user), eventId, true, false));
    });
  }
  handle("teamscoreevent/summary/", [this](const std::string& user, int eventId, const nlohmann::json&, httplib::Response& response) {
    const EventRankings rankings = rankingsOf("teamscoreevent", eventId);
    const auto own = events_->standing(user, "teamscoreevent", eventId);
    nlohmann::json teams = nlohmann::json::array();
    for (const TeamStanding& standing : rankings.teams()) {
      teams.push_back({{"id", standing.teamId},
                       {"eventid", eventId},
                       {"teamid", standing.teamId},
                       {"ranking", standing.rank},
                       {"totalentryusercount", standing.members},
                       {"totalusereventpoint", standing.total},
                       {"registdate", kTeamDate},
                       {"updatedate", kTeamDate}});
    }
    answerJson(response, {{"status", "OK"},
                          {"teamid", own.teamId},
                          {"totaleventpoint", own.total},
                          {"highscore", own.highScore},
                          {"teampointranking", own.teamId ? EventRankings::rankOf(rankings.byPoints(own.teamId), user) : 0},
                          {"teamhighscoreranking", EventRankings::rankOf(rankings.byHighScore(), user)},
                          {"allpointranking", EventRankings::rankOf(rankings.byPoints(0), user)},
                          {"teamscoreeventsummary", teams}});
  });
}

void DevServer::setEventStanding(const std::string& userId, const std::string& kind, int eventId, long long total,
                                 long long highScore, int teamId) {
  const std::lock_guard lock(mutex_);
  const auto now = events_->standing(userId, kind, eventId);
  events_->add(userId, kind, eventId, total - now.total, highScore, teamId);
}

}  // namespace devserver
