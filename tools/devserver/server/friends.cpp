// Friendships between players and the guests offered before a live. Until players can ask
// each other, every summary is empty and the guests are the computer-made players.
#include "server/ComputerPlayers.h"
#include "server/DevServer.h"
#include "server/Http.h"

namespace devserver {

void DevServer::routeFriends() {
  server_->Post("/api/v1/friend/summary/", [this](const httplib::Request& request, httplib::Response& response) {
    if (!authorisedUser(request)) return answerStatus(response, "NG_TOKEN");
    answerJson(response, {{"status", "OK"}, {"summary", nlohmann::json::array()}});
  });
  server_->Post("/api/v1/friend/guest/", [this](const httplib::Request& request, httplib::Response& response) {
    if (!authorisedUser(request)) return answerStatus(response, "NG_TOKEN");
    nlohmann::json guests = nlohmann::json::array();
    for (const ComputerPlayer& player : computerPlayers()) guests.push_back(userObject(player, ""));
    answerJson(response, {{"status", "OK"}, {"guest", guests}});
  });
}

}  // namespace devserver
