// Score posts. The user is the token's holder, whatever the body says.
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

bool isDecimal(const std::string& text) {
  return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void DevServer::routeScores() {
  const std::vector<std::pair<std::string, std::vector<const char*>>> routes = {
      {"music", {"eventid", "musicid", "difficulty", "highscore", "clearcount"}},
      {"score", {"eventid", "musicid", "difficulty", "score"}},
  };
  for (const auto& route : routes) {
    const std::string kind = route.first;
    const std::vector<const char*> keys = route.second;
    server_->Post("/api/v1/" + kind + "/send/",
                  [this, kind, keys](const httplib::Request& request, httplib::Response& response) {
                    const auto user = authorisedUser(request);
                    if (!user) return answerStatus(response, "NG_TOKEN");
                    const auto body = objectBody(request);
                    if (!body) return answerStatus(response, "NG_REQUEST");
                    UserStore::Row values;
                    for (const char* key : keys) {
                      values[key] = textOf(*body, key);
                      if (!isDecimal(values[key])) return answerStatus(response, "NG_REQUEST");
                    }
                    const std::lock_guard lock(mutex_);
                    store_->addScore(*user, kind, values);
                    answerStatus(response, "OK");
                  });
  }
}

}  // namespace devserver
