// Progress and log posts: each request's members are checked (present, strings, numbers in
// decimal) and the post kept under its token's holder; a party post also sets the card the
// player's profile shows. A login post naming another player is refused.
#include "engine/Clock.h"

#include "server/DevServer.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"
#include "server/SavedData.h"

namespace devserver {
namespace {

constexpr size_t kMaxDecimalDigits = 10;
// The most a list can hold as the game sends it: a player's song records of one difficulty,
// and the cards parted with at once (the member limit of 990 and a ten-card draw over it).
constexpr size_t kMostSongRecords = 1000;
constexpr size_t kMostCards = 1000;

bool isDecimal(const std::string& text) {
  const size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
  return text.size() > digits && text.size() - digits <= kMaxDecimalDigits &&
         text.find_first_not_of("0123456789", digits) == std::string::npos;
}

struct Shape {
  std::vector<const char*> numbers;
  std::vector<const char*> texts;
};

bool hasShape(const nlohmann::json& object, const Shape& shape) {
  if (!object.is_object()) return false;
  for (const char* key : shape.numbers) {
    if (!isDecimal(textOf(object, key))) return false;
  }
  for (const char* key : shape.texts) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return false;
  }
  return true;
}

// A list member of at most most entries, each of the shape.
bool hasListOf(const nlohmann::json& body, const char* key, const Shape& entry, size_t most) {
  const auto list = body.find(key);
  if (list == body.end() || !list->is_array() || list->size() > most) return false;
  for (const auto& item : *list) {
    if (!hasShape(item, entry)) return false;
  }
  return true;
}

struct Route {
  const char* path;
  const char* kind;
  Shape shape;
  const char* listKey = nullptr;
  Shape listEntry = {};
  size_t listMost = 0;
};

const std::vector<Route>& routes() {
  static const std::vector<Route> all = {
      {"/api/v1/user/party/", "party",
       {{"lcharaid", "lcharalv", "lcharaskilllv", "lcharalife", "lcharavocal", "lcharaperform", "lcharavisual",
         "lcharastatus", "pcharaid", "pcharastatus"},
        {}}},
      {"/api/v1/user/login/", "login", {{"os", "loginnum"}, {"username", "timezone", "model", "userid"}}},
      {"/api/v1/music/migrate/", "music_migrate", {}, "migrate", {{"ei", "mi", "dc", "hs", "cc"}, {}}, kMostSongRecords},
      {"/api/v1/summary/playcount/", "playcount",
       {{"userrank", "totaleasyclearcount", "totalnormalclearcount", "totalhardclearcount", "totalexpertclearcount"}, {}}},
      {"/api/v1/summary/purchase/", "purchase_summary",
       {{"totalpurchase", "freejewel", "jewel", "coin", "gachacount", "friendgachacount", "ncardcount", "rcardcount",
         "srcardcount", "urcardcount"},
        {}}},
      {"/api/v1/userlog/purchaselog/", "purchase_log",
       {{"price", "os", "jewel", "freejewel"}, {"productid", "appicationdate", "tz"}}},
      {"/api/v1/userlog/gacharesult/", "gacha_result",
       {{"gachaid", "gachatype", "gachaway", "gachacount", "useritemtype", "useritemcount"}, {"result"}}},
      {"/api/v1/userlog/deletedchra/", "deleted_chara", {}, "charas",
       {{"cid", "cs", "cas", "cl", "ce", "clv", "clc", "cslv", "rid"}, {"lft", "lat"}}, kMostCards},
  };
  return all;
}

}  // namespace

void DevServer::routeProgress() {
  for (const Route& route : routes()) {
    postOnce(route.path, [this, &route](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body || !hasShape(*body, route.shape) || (route.listKey && !hasListOf(*body, route.listKey, route.listEntry, route.listMost))) {
        return answerStatus(response, "NG_REQUEST");
      }
      if (std::string(route.kind) == "login" && textOf(*body, "userid") != *user) {
        return answerStatus(response, "NG_USER");
      }
      const std::string text = body->dump();
      locked([&] {
        saved_->addProgressPost(*user, route.kind, text, engine::Clock::now());
        if (std::string(route.kind) == "party") {
          records_->updateProfileCard(*user, textOf(*body, "pcharaid"), textOf(*body, "pcharastatus"));
        }
      });
      answerStatus(response, "OK");
    });
  }
}

std::vector<std::map<std::string, std::string>> DevServer::progressPosts(const std::string& kind) {
  const std::lock_guard lock(mutex_);
  return saved_->progressPosts(kind);
}

}  // namespace devserver
