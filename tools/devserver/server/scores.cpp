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
                    const auto token = tokenOf(request);
                    if (!token) return answerStatus(response, "NG_TOKEN");
                    const auto body = objectBody(request);
                    UserStore::Row values;
                    bool wellFormed = body.has_value();
                    for (const char* key : keys) {
                      values[key] = body ? textOf(*body, key) : "";
                      wellFormed = wellFormed && isDecimal(values[key]);
                    }
                    // The most posted request: its token is checked and its score kept in one step.
                    answerStatus(response, locked([&] {
                      const auto user = store_->userForToken(*token);
                      if (!user) return "NG_TOKEN";
                      if (!wellFormed) return "NG_REQUEST";
                      store_->addScore(*user, kind, values);
                      return "OK";
                    }));
                  });
  }
}

}  // namespace devserver
