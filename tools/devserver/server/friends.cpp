// Friendships between players. Until players can ask each other, every summary is empty.
#include "server/DevServer.h"
#include "server/Http.h"

namespace devserver {

void DevServer::routeFriends() {
  server_->Post("/api/v1/friend/summary/", [this](const httplib::Request& request, httplib::Response& response) {
    if (!authorisedUser(request)) return answerStatus(response, "NG_TOKEN");
    answerJson(response, {{"status", "OK"}, {"summary", nlohmann::json::array()}});
  });
}

}  // namespace devserver
