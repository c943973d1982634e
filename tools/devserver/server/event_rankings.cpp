// Summaries and ranking pages of score and team-score events, and a song's rankings, over
// the players and the computer-made rivals. The user is the token's holder, whatever the
// body says.
#include <algorithm>
#include <functional>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/EventRankings.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"
#include "server/SongRankings.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

// A larger page is refused, not cut down to this size.
constexpr long long kMaxPageSize = 100;
constexpr const char* kTeamDate = "2026-01-01 00:00:00";

// Only a JSON integer counts: a missing member, the text "5" or 5.0 gives the fallback. Callers
// pass a fallback outside their accepted range, so that one range check refuses missing and bad
// values alike.
long long numberOr(const nlohmann::json& body, const char* key, long long fallback) {
  const auto found = body.find(key);
  return found != body.end() && found->is_number_integer() ? found->get<long long>() : fallback;
}

// Rows hold their numbers as text. A missing or empty column counts as 0, but other text must
// start with a number, since std::stoll throws on it otherwise.
long long number(const std::map<std::string, std::string>& row, const char* key) {
  const auto found = row.find(key);
  return found == row.end() || found->second.empty() ? 0 : std::stoll(found->second);
}

struct Page {
  long long offset = 0;
  long long count = 0;
};

// Both members are required, as their fallback of -1 fails the check. Offset 0 with count 100
// passes; count 0 or 101 does not.
std::optional<Page> pageOf(const nlohmann::json& body) {
  const long long offset = numberOr(body, "offset", -1);
  const long long count = numberOr(body, "count", -1);
  if (offset < 0 || count < 1 || count > kMaxPageSize) return std::nullopt;
  return Page{offset, count};
}

// The members that event and song rankings share. The ranked value goes last under the caller's
// key, since its name differs from one ranking to the next.
nlohmann::json rowOf(int eventId, const RankedEntry& row, const char* valueKey, long long value) {
  return {{"eventid", eventId},
          {"ranking", row.rank},
          {"userid", row.entry.userId},
          {"username", row.entry.name},
          {"userrank", row.entry.userRank},
          {"lcharaid", row.entry.cardId},
          {"lcharalv", row.entry.cardLevel},
          {"lcharastatus", row.entry.cardStatus},
          {valueKey, value}};
}

// Picks the value and its key for an event ranking: the high score or the point total. The team is
// added only on request, so that rows without teams don't carry a meaningless "teamid".
nlohmann::json rowOf(int eventId, const RankedEntry& row, bool byHigh, bool withTeam) {
  nlohmann::json out = rowOf(eventId, row, byHigh ? "highscore" : "totaleventpoint", byHigh ? row.entry.highScore : row.entry.total);
  if (withTeam) out["teamid"] = row.entry.teamId;
  return out;
}

// The page's header: "count" is the page size asked for, so a page past the end still has
// its number.
nlohmann::json pageAnswer(const std::vector<RankedEntry>& ranking, const Page& page, const char* rowsKey,
                          const char* ownKey, const std::string& userId,
                          const std::function<nlohmann::json(const RankedEntry&)>& rowOfEntry) {
  // An explicit array, so that a page without rows is sent as [] and not as null.
  nlohmann::json rows = nlohmann::json::array();
  // The offset is clamped while still signed, before it becomes an index. With 230 entries and a
  // count of 50, offset 200 gives entries 200 to 229, and offset 250 gives first = last = 230 and
  // so no rows.
  const auto first = static_cast<size_t>(std::min<long long>(page.offset, static_cast<long long>(ranking.size())));
  const size_t last = std::min(ranking.size(), first + static_cast<size_t>(page.count));
  for (size_t i = first; i < last; ++i) rows.push_back(rowOfEntry(ranking[i]));
  // The user's own rank is looked up in the whole ranking, so it is there even when the page
  // doesn't show the user.
  return {{"status", "OK"},     {"totalcount", ranking.size()}, {"offset", page.offset},
          {"count", page.count}, {ownKey, EventRankings::rankOf(ranking, userId)}, {rowsKey, rows}};
}

// The event form of the page: it fixes how a row is made and leaves the paging to the overload
// above.
nlohmann::json pageAnswer(const std::vector<RankedEntry>& ranking, const Page& page, const char* rowsKey,
                          const char* ownKey, const std::string& userId, int eventId, bool byHigh, bool withTeam) {
  return pageAnswer(ranking, page, rowsKey, ownKey, userId,
                    [&](const RankedEntry& row) { return rowOf(eventId, row, byHigh, withTeam); });
}

// A song id and difficulty as numbers of the body.
struct Song {
  int musicId = 0;
  int difficulty = 0;
};

// The fallback 0 lies below both ranges, so a missing member is refused. The upper limits keep
// both values within an int, which makes the casts lossless.
std::optional<Song> songOf(const nlohmann::json& body) {
  constexpr long long kMaxMusicId = 999999999;
  constexpr long long kMaxDifficulty = 5;
  const long long musicId = numberOr(body, "musicid", 0);
  const long long difficulty = numberOr(body, "difficulty", 0);
  if (musicId < 1 || musicId > kMaxMusicId || difficulty < 1 || difficulty > kMaxDifficulty) return std::nullopt;
  return Song{static_cast<int>(musicId), static_cast<int>(difficulty)};
}

}  // namespace

// Gathers what a ranking row shows of a player: profile, name and leader card. Total, high score
// and team stay at their defaults for the caller to fill in. It reads the shared stores without
// locking, so the caller must hold mutex_, as the routes here do.
EventEntry DevServer::entryOf(const std::string& userId) {
  EventEntry entry;
  entry.userId = userId;
  if (const auto profile = records_->profile(userId)) {
    entry.name = profile->count("name") ? profile->at("name") : "";
    // A profile without a rank, or with rank 0, is shown as rank 1.
    entry.userRank = static_cast<int>(std::max(1LL, number(*profile, "user_rank")));
    entry.plateId = static_cast<int>(number(*profile, "plate_id"));
  }
  // Covers both a player without a profile and a profile without a name: the name given at
  // registration stands in.
  if (entry.name.empty()) entry.name = store_->nameOf(userId);
  const nlohmann::json leader = leaderOf(userId);
  // The leader's members are read as text; std::atoi turns text that doesn't start with a number
  // into 0. The card level is then raised to at least 1, while card id and status may stay 0.
  const auto leaderValue = [&leader](const char* key) { return std::atoi(textOf(leader, key).c_str()); };
  entry.cardId = leaderValue("lcharaid");
  entry.cardLevel = std::max(1, leaderValue("lcharalv"));
  entry.cardStatus = leaderValue("lcharastatus");
  return entry;
}

// Builds the ranking anew on each call from the stored standings, so a summary or page shows the
// points as they are now. One call makes a consistent set: a route that needs several ranks should
// take them from the same result. The caller must hold mutex_.
EventRankings DevServer::rankingsOf(const std::string& kind, int eventId) {
  std::vector<EventEntry> players;
  for (const auto& row : events_->ranking(kind, eventId)) {
    EventEntry entry = entryOf(row.at("user_id"));
    entry.total = number(row, "total");
    entry.highScore = number(row, "high_score");
    entry.teamId = static_cast<int>(number(row, "team_id"));
    players.push_back(std::move(entry));
  }
  const int type = EventCalendar::typeOf(kind);
  const bool team = type == EventCalendar::kTeamScoreEvent;
  // The calendar is asked for teams only for a team event; other kinds pass an empty list.
  return EventRankings(eventId, calendar_->window(type, eventId), team ? calendar_->teams(eventId) : std::vector<int>(),
                       std::move(players), engine::Clock::now());
}

void DevServer::routeEventRankings() {
  // The path names the event's kind first ("scoreevent/summary/").
  const auto handle = [this](const std::string& path, auto answer) {
    // "teamscoreevent/pointranking/" gives "teamscoreevent", so the path must start with a kind
    // the calendar knows, or each request is refused.
    const std::string kind = path.substr(0, path.find('/'));
    // The handler runs long after this function has returned, so answer and kind are captured by
    // value.
    server_->Post("/api/v1/" + path, [this, answer, kind](const httplib::Request& request, httplib::Response& response) {
      // The token is checked first, then the body and the event. The answers can therefore rely on
      // a valid user and a known event.
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      const auto eventId = body ? decimalIdOf(*body, "eventid") : std::nullopt;
      if (!eventId || !isKnownEvent(kind, *eventId)) return answerStatus(response, "NG_REQUEST");
      // Held until the answer is made, so that the standing and the rankings read in it belong to
      // the same state.
      const std::lock_guard lock(mutex_);
      answer(*user, *eventId, *body, response);
    });
  };
  handle("scoreevent/summary/", [this](const std::string& user, int eventId, const nlohmann::json&, httplib::Response& response) {
    const EventRankings rankings = rankingsOf("scoreevent", eventId);
    // The user's own points come from the stored standing, the ranks from the rankings built
    // above.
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
      // A team event must name a team: a missing "teamid" becomes -1 and is refused, while 0 asks
      // for the ranking over all teams. A plain score event uses 0 whatever the body says.
      const long long teamId = team ? numberOr(body, "teamid", -1) : 0;
      if (!page || teamId < 0) return answerStatus(response, "NG_REQUEST");
      const auto ranking = rankingsOf(kind, eventId).byPoints(static_cast<int>(teamId));
      answerJson(response, pageAnswer(ranking, *page, team ? "teamscoreeventpointranking" : "scoreeventpointranking",
                                      "pointranking", user, eventId, false, team));
    });
    handle(kind + "/highscoreranking/", [this, kind, team](const std::string& user, int eventId, const nlohmann::json& body,
                                                          httplib::Response& response) {
      const auto page = pageOf(body);
      if (!page) return answerStatus(response, "NG_REQUEST");
      // High scores are ranked across all teams, so no "teamid" is read here and the rows carry
      // none, even for a team event.
      const auto ranking = rankingsOf(kind, eventId).byHighScore();
      answerJson(response, pageAnswer(ranking, *page, team ? "teamscoreeventhighscoreranking" : "scoreeventhighscoreranking",
                                      "highscoreranking", user, eventId, true, false));
    });
  }
  handle("teamscoreevent/summary/", [this](const std::string& user, int eventId, const nlohmann::json&, httplib::Response& response) {
    const EventRankings rankings = rankingsOf("teamscoreevent", eventId);
    const auto own = events_->standing(user, "teamscoreevent", eventId);
    nlohmann::json teams = nlohmann::json::array();
    // One row for each team standing; "id" repeats the team's id, and both dates are the same
    // fixed value.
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

void DevServer::routeSongRankings() {
  // What differs between the two song rankings: the path, the answer's keys and the value ranked.
  // The pointers are to string literals, so the copies the handlers keep stay valid.
  struct Kind {
    const char* path;
    const char* rowsKey;
    const char* ownKey;
    const char* valueKey;
    bool byHighScore;
  };
  for (const Kind kind : {Kind{"clearcountranking", "normalclearcountranking", "clearcountranking", "clearcount", false},
                          Kind{"highscoreranking", "normalhighscoreranking", "highscoreranking", "highscore", true}}) {
    server_->Post(std::string("/api/v1/normalranking/") + kind.path + "/",
                  [this, kind](const httplib::Request& request, httplib::Response& response) {
                    const auto user = authorisedUser(request);
                    if (!user) return answerStatus(response, "NG_TOKEN");
                    const auto body = objectBody(request);
                    const auto song = body ? songOf(*body) : std::nullopt;
                    const auto page = body ? pageOf(*body) : std::nullopt;
                    // An event id must be sent and be well formed, but its value is not used: the
                    // rows below carry event id 0.
                    if (!song || !page || !decimalIdOf(*body, "eventid")) return answerStatus(response, "NG_REQUEST");
                    const std::lock_guard lock(mutex_);
                    std::vector<EventEntry> players;
                    for (const auto& row : store_->songRecords(song->musicId, song->difficulty)) {
                      EventEntry entry = entryOf(row.at("user_id"));
                      // The entry's total holds the clear count here, not event points; the row
                      // below reads it back from there.
                      entry.total = number(row, "clear_count");
                      entry.highScore = number(row, "high_score");
                      players.push_back(std::move(entry));
                    }
                    const SongRankings rankings(song->musicId, song->difficulty, std::move(players));
                    const auto ranking = kind.byHighScore ? rankings.byHighScore() : rankings.byClearCount();
                    answerJson(response, pageAnswer(ranking, *page, kind.rowsKey, kind.ownKey, *user, [&](const RankedEntry& row) {
                      // Uses the shared row form with this ranking's own value key, then adds the
                      // plate, which event rows don't have.
                      nlohmann::json out = rowOf(0, row, kind.valueKey, kind.byHighScore ? row.entry.highScore : row.entry.total);
                      out["plateid"] = row.entry.plateId;
                      return out;
                    }));
                  });
  }
}

// Sets the total to a given value through a store that only takes changes. The standing is read
// and changed under one lock, so no post can slip in between and shift the result.
void DevServer::setEventStanding(const std::string& userId, const std::string& kind, int eventId, long long total,
                                 long long highScore, int teamId) {
  const std::lock_guard lock(mutex_);
  const auto now = events_->standing(userId, kind, eventId);
  // The difference is what gets added: with 300 points held, a total of 1000 adds 700 and a total
  // of 100 adds -200. The high score is passed as it is, not as a difference.
  events_->add(userId, kind, eventId, total - now.total, highScore, teamId);
}

}  // namespace devserver
