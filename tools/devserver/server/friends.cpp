// Friendships between players and the guests offered before a live. Until players keep
// friends, every summary is empty, the guests are the computer-made players and a request to
// a known player is taken without being kept.
#include <algorithm>

#include "server/ComputerPlayers.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/UserStore.h"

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
  server_->Post("/api/v1/friend/request/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body || !(*body)["searchuserid"].is_string()) return answerStatus(response, "NG_REQUEST");
    const std::string target = (*body)["searchuserid"];
    if (target == *user) return answerStatus(response, "NG_SELF");
    const bool computer = std::any_of(computerPlayers().begin(), computerPlayers().end(),
                                      [&target](const ComputerPlayer& player) { return target == player.userId; });
    if (!computer && !store_->hasUser(target)) return answerStatus(response, "NG_USER");
    answerJson(response, {{"status", "OK"}});
  });
}

}  // namespace devserver
