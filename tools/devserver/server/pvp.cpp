// PvP rooms, the points of a PvP live and the PvP event's ranking. The member is always the
// token's holder; the room logic is PvpRooms'. Points are paid once per finished live.
#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/EventRankings.h"
#include "server/Friendships.h"
#include "server/Http.h"
#include "server/LiveLimits.h"
#include "server/PvpRooms.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr const char* kPvpKind = "pvpevent";
constexpr int kTakenStatus = 200;
constexpr int kClosedStatus = 202;
constexpr int kRefusedStatus = 400;
constexpr int kMaxRankingPage = 100;
constexpr int kMaxOffset = 1000000000;
constexpr const char* kPointStatusKey = "pointstatus";
// A computer member's points for a live: its score in ten thousands.
constexpr long long kComputerScorePerPoint = 10000;

// Every member of the body as text: numbers in decimal, texts as they are.
PvpRooms::Row fieldsOf(const nlohmann::json& body) {
  PvpRooms::Row fields;
  for (const auto& [key, value] : body.items()) {
    if (value.is_string()) {
      fields[key] = value.get<std::string>();
    } else if (value.is_number_integer()) {
      fields[key] = std::to_string(value.get<long long>());
    } else if (value.is_number()) {
      fields[key] = std::to_string(value.get<double>());
    }
  }
  return fields;
}

nlohmann::json rowsJson(const std::vector<PvpRooms::Row>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& row : rows) list.push_back(row);
  return list;
}

const char* failureStatus(PvpRooms::Outcome outcome) {
  switch (outcome) {
    case PvpRooms::Outcome::notFound: return "NG_ROOM_NOT_FOUND";
    case PvpRooms::Outcome::full: return "NG_ROOM_NUM_OVER";
    case PvpRooms::Outcome::badStatus: return "NG_ROOM_STATUS";
    case PvpRooms::Outcome::timeOut: return "NG_ROOM_TIME_OUT";
    default: return "NG_REQUEST";
  }
}

std::optional<int> eventIdOf(const nlohmann::json& body) {
  const auto& value = body.contains("eventid") ? body["eventid"] : body.value("eid", nlohmann::json());
  const std::string text = value.is_string() ? value.get<std::string>() : value.is_number_integer() ? std::to_string(value.get<long long>()) : "";
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

}  // namespace

std::optional<PvpPlayer> DevServer::pvpPlayer(const httplib::Request& request) {
  const auto userId = authorisedUser(request);
  if (!userId) return std::nullopt;
  const std::lock_guard lock(mutex_);
  const auto row = store_->user(*userId);
  if (!row) return std::nullopt;
  return PvpPlayer{*userId, row->at("name"), std::atoi(row->at("user_rank").c_str())};
}

void DevServer::routePvp() {
  rooms_->setFinishHook([this](const std::string& userId, int eventId, long long score) {
    events_->add(userId, kPvpKind, eventId, score / kComputerScorePerPoint, score, 0);
  });
  // Every room request but the poll and the relations changes the room.
  const auto roomRoute = [this](const std::string& path, auto handle) {
    const bool changes = path != "room" && path != "relation";
    const auto route = [this, handle](const httplib::Request& request, httplib::Response& response) {
      const auto who = pvpPlayer(request);
      if (!who) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body) return answerStatus(response, "NG_REQUEST");
      const nlohmann::json answer = locked([&] { return handle(*who, fieldsOf(*body)); });
      answerJson(response, answer);
    };
    if (changes) {
      postOnce("/api/v1/pvp/" + path + "/", route);
    } else {
      server_->Post("/api/v1/pvp/" + path + "/", route);
    }
  };
  roomRoute("create", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const auto answer = rooms_->create(who, fields);
    if (answer.outcome != PvpRooms::Outcome::ok) return {{"status", failureStatus(answer.outcome)}};
    return {{"status", "OK"}, {"roomId", answer.roomId}, {"isp", answer.isPrivate ? 1 : 0}};
  });
  roomRoute("update", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const auto answer = rooms_->update(who.userId, fields);
    if (answer.outcome != PvpRooms::Outcome::ok) return {{"status", failureStatus(answer.outcome)}};
    return {{"status", "OK"}};
  });
  roomRoute("room", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const auto answer = rooms_->poll(who.userId, fields.count("rid") ? fields.at("rid") : "");
    if (answer.outcome != PvpRooms::Outcome::ok) return {{"status", failureStatus(answer.outcome)}};
    return {{"status", "OK"}, {"room", rowsJson(answer.rows)}};
  });
  roomRoute("live", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const int combo = fields.count("mv1") ? std::atoi(fields.at("mv1").c_str()) : 0;
    const auto answer = rooms_->postLive(who.userId, fields.count("rid") ? fields.at("rid") : "", combo);
    if (answer.outcome != PvpRooms::Outcome::ok) return {{"status", failureStatus(answer.outcome)}};
    return {{"status", "OK"}, {"room", rowsJson(answer.rows)}};
  });
  const auto joined = [](const PvpRooms::Answer& answer, bool ispAsText) -> nlohmann::json {
    if (answer.outcome == PvpRooms::Outcome::notFound) return {{"status", "NG_ROOM_JOIN_NOT_FOUND"}};
    if (answer.outcome != PvpRooms::Outcome::ok) return {{"status", failureStatus(answer.outcome)}};
    const int isp = answer.isPrivate ? 1 : 0;
    return {{"status", "OK"}, {"roomId", answer.roomId}, {"roomName", answer.roomName},
            {"isp", ispAsText ? nlohmann::json(std::to_string(isp)) : nlohmann::json(isp)}};
  };
  roomRoute("join", [this, joined](const PvpPlayer& who, const PvpRooms::Row& fields) {
    return joined(rooms_->join(who, fields.count("rid") ? fields.at("rid") : "", fields), true);
  });
  roomRoute("autojoin", [this, joined](const PvpPlayer& who, const PvpRooms::Row& fields) {
    const int eventId = fields.count("eid") ? std::atoi(fields.at("eid").c_str()) : 0;
    return joined(rooms_->autoJoin(who, eventId, fields), false);
  });
  roomRoute("cancel", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const auto answer = rooms_->cancel(who.userId, fields.count("rid") ? fields.at("rid") : "");
    // Leaving a room already gone is done.
    if (answer.outcome == PvpRooms::Outcome::badStatus) return {{"status", failureStatus(answer.outcome)}};
    return {{"status", "OK"}};
  });
  roomRoute("relation", [this](const PvpPlayer& who, const PvpRooms::Row& fields) -> nlohmann::json {
    const auto others = rooms_->othersOf(who.userId, fields.count("rid") ? fields.at("rid") : "");
    if (!others) return {{"status", failureStatus(PvpRooms::Outcome::notFound)}};
    nlohmann::json relations = nlohmann::json::array();
    for (const auto& row : *others) relations.push_back(relationOf(who.userId, row.at("uid")));
    return {{"status", "OK"}, {"relations", relations}};
  });
  routePvpPoints();
  routePvpControl();
}

// A request pending either way counts as well as a friendship: a new request would be refused.
nlohmann::json DevServer::relationOf(const std::string& viewer, const std::string& member) {
  const int outgoing = friendships_->status(viewer, member);
  const int state = outgoing != 0 ? outgoing : friendships_->status(member, viewer);
  return {{"userid", member}, {"friendid", member}, {"requestingstatus", state}};
}

void DevServer::routePvpPoints() {
  postOnce("/api/v1/pvp/point/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    const auto eventId = body ? eventIdOf(*body) : std::nullopt;
    const auto points = body && eventId ? integerOf(*body, "eventpoint", 0, limits_->bestPoints(kPvpKind, *eventId)) : std::nullopt;
    if (!eventId || !points) return answerStatus(response, "NG_REQUEST");
    const auto switched = switchedPointStatus(request.path);
    const auto key = replyKeyOf(request, *user);
    // Points come with a finished live of a known event, once, and count while it runs.
    int taken = kTakenStatus;
    const auto paid = [&] {
      if (taken != kRefusedStatus && !switched) rooms_->payLive(*user, *eventId);
    };
    answerChange(response, [&]() -> std::optional<nlohmann::json> {
      if (switched) {
        taken = *switched;
      } else if (!isKnownEvent(kPvpKind, *eventId) || !rooms_->hasUnpaidLive(*user, *eventId)) {
        taken = kRefusedStatus;
      } else if (!isRunning(EventCalendar::kPvpEvent, *eventId, engine::Clock::now())) {
        taken = kClosedStatus;
      } else if (!events_->add(*user, kPvpKind, *eventId, *points, 0, 0)) {
        return std::nullopt;
      }
      return nlohmann::json{{"status", "OK"}, {kPointStatusKey, taken},
                            {"eventpoint", events_->standing(*user, kPvpKind, *eventId).total}};
    }, key, paid);
  });
  server_->Post("/api/v1/pvp/summary/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    const auto eventId = body ? eventIdOf(*body) : std::nullopt;
    if (!eventId || !isKnownEvent(kPvpKind, *eventId)) return answerStatus(response, "NG_REQUEST");
    const auto ranking = locked([&] { return events_->ranking(kPvpKind, *eventId); });
    int rank = 0;
    long long total = 0;
    for (size_t i = 0; i < ranking.size(); ++i) {
      if (ranking[i].at("user_id") != *user) continue;
      rank = static_cast<int>(i) + 1;
      total = std::stoll(ranking[i].at("total"));
    }
    answerJson(response, {{"status", "OK"}, {"pointranking", rank}, {"totaleventpoint", total}});
  });
  server_->Post("/api/v1/pvp/pointranking/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    const auto eventId = body ? eventIdOf(*body) : std::nullopt;
    const auto offset = body ? integerOf(*body, "offset", 0, kMaxOffset) : std::nullopt;
    const auto count = body ? integerOf(*body, "count", 1, kMaxRankingPage) : std::nullopt;
    if (!eventId || !offset || !count || !isKnownEvent(kPvpKind, *eventId)) return answerStatus(response, "NG_REQUEST");
    answerJson(response, pvpRankingPage(*user, *eventId, static_cast<int>(*offset), static_cast<int>(*count)));
  });
}

nlohmann::json DevServer::pvpRankingPage(const std::string& userId, int eventId, int offset, int count) {
  const auto ranking = locked([&] { return events_->ranking(kPvpKind, eventId); });
  nlohmann::json rows = nlohmann::json::array();
  int own = 0;
  for (size_t i = 0; i < ranking.size(); ++i) {
    const std::string& rowUser = ranking[i].at("user_id");
    if (rowUser == userId) own = static_cast<int>(i) + 1;
    if (static_cast<int>(i) < offset || static_cast<int>(i) >= offset + count) continue;
    const EventEntry entry = locked([&] { return entryOf(rowUser); });
    rows.push_back({{"eventid", eventId}, {"ranking", i + 1}, {"userid", rowUser},
                    {"totaleventpoint", std::stoll(ranking[i].at("total"))}, {"username", entry.name},
                    {"userrank", entry.userRank}, {"lcharaid", entry.cardId}, {"lcharalv", entry.cardLevel},
                    {"lcharastatus", entry.cardStatus}});
  }
  return {{"status", "OK"}, {"totalcount", ranking.size()}, {"offset", offset}, {"count", count},
          {"pointranking", own}, {"pvpeventpointranking", rows}};
}

PvpSettings DevServer::pvpSettings() {
  const std::lock_guard lock(mutex_);
  return rooms_->settings();
}

void DevServer::routePvpControl() {
  server_->Post("/dev/pvp", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    PvpSettings settings = pvpSettings();
    const std::pair<const char*, double*> members[] = {
        {"computerJoinSeconds", &settings.computerJoinSeconds}, {"computerPaceSeconds", &settings.computerPaceSeconds},
        {"dropOutSeconds", &settings.dropOutSeconds},           {"waitTimeoutSeconds", &settings.waitTimeoutSeconds},
        {"stepTimeoutSeconds", &settings.stepTimeoutSeconds},   {"liveTimeoutSeconds", &settings.liveTimeoutSeconds}};
    for (const auto& [name, value] : members) {
      if (body->contains(name) && (*body)[name].is_number()) *value = (*body)[name].get<double>();
    }
    setPvpSettings(settings);
    answerStatus(response, "OK");
  });
  server_->Get("/dev/pvp-room", [this](const httplib::Request& request, httplib::Response& response) {
    answerJson(response, rowsJson(pvpRoom(request.get_param_value("rid"))));
  });
}

void DevServer::setPvpSettings(const PvpSettings& settings) {
  const std::lock_guard lock(mutex_);
  rooms_->setSettings(settings);
}

std::vector<std::map<std::string, std::string>> DevServer::pvpRoom(const std::string& roomId) {
  const std::lock_guard lock(mutex_);
  return rooms_->rowsOf(roomId);
}

}  // namespace devserver
