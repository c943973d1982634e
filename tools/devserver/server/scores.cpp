// Score posts: every member a decimal text, for a chart the pack has, within what a live of it
// can give, and no sooner after the player's last than a live of it lasts. The title's report
// channel (its own event id) carries counters of its own in the old form's members. The user
// is the token's holder, whatever the body says.
#include <optional>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/LiveLimits.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr size_t kMaxDigits = 10;
constexpr long long kMaxCounter = 9999999999;
constexpr long long kMaxDifficulty = 5;
constexpr const char* kReportEventId = "9000";

struct Member {
  const char* key;
  long long low;
  long long high;
};

std::optional<long long> decimalOf(const std::string& text) {
  if (text.empty() || text.size() > kMaxDigits || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(text);
}

bool within(const std::string& text, const Member& member) {
  const auto value = decimalOf(text);
  return value && *value >= member.low && *value <= member.high;
}

}  // namespace

std::optional<double> DevServer::liveOf(const std::map<std::string, std::string>& values, const char* scoreKey) const {
  const int musicId = static_cast<int>(std::stoll(values.at("musicid")));
  const int difficulty = std::stoi(values.at("difficulty"));
  const auto best = limits_->bestScore(musicId, difficulty);
  if (!best || std::stoll(values.at(scoreKey)) > *best) return std::nullopt;
  return limits_->liveSeconds(musicId, difficulty);
}

void DevServer::routeScores() {
  const Member eventId{"eventid", 0, kMaxCounter};
  const Member musicId{"musicid", 1, kMaxCounter};
  const Member difficulty{"difficulty", 1, kMaxDifficulty};
  const std::vector<std::pair<std::string, std::vector<Member>>> routes = {
      {"music", {eventId, musicId, difficulty, {"highscore", 0, kMaxLiveScore}, {"clearcount", 0, kMaxCounter}}},
      {"score", {eventId, musicId, difficulty, {"score", 0, kMaxLiveScore}}},
  };
  for (const auto& route : routes) {
    const std::string kind = route.first;
    const std::vector<Member> members = route.second;
    postOnce("/api/v1/" + kind + "/send/",
                  [this, kind, members](const httplib::Request& request, httplib::Response& response) {
                    const auto token = tokenOf(request);
                    if (!token) return answerStatus(response, "NG_TOKEN");
                    const auto body = objectBody(request);
                    const bool report = body && kind == "score" && textOf(*body, "eventid") == kReportEventId;
                    UserStore::Row values;
                    bool wellFormed = body.has_value();
                    for (const Member& member : members) {
                      values[member.key] = body ? textOf(*body, member.key) : "";
                      const Member bounds = report ? Member{member.key, 0, kMaxCounter} : member;
                      wellFormed = wellFormed && within(values[member.key], bounds);
                    }
                    const auto seconds = wellFormed && !report ? liveOf(values, kind == "music" ? "highscore" : "score")
                                                               : std::optional<double>(0);
                    const double now = engine::Clock::nowPrecise();
                    // The most posted request: its token is checked and its score kept in one step.
                    answerStatus(response, locked([&] {
                      const auto user = store_->userForToken(*token);
                      if (!user) return "NG_TOKEN";
                      if (!wellFormed || !seconds || !pace_.allows(*user, kind, *seconds, now)) return "NG_REQUEST";
                      store_->addScore(*user, kind, values);
                      if (!report) pace_.posted(*user, kind, now);
                      return "OK";
                    }));
                  });
  }
}

}  // namespace devserver
