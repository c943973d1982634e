// Server information, the web-version list and the share text and image.
#include "engine/Clock.h"

#include "server/DevServer.h"
#include "server/Http.h"

namespace devserver {
namespace {

constexpr int kAppVersion = 55;
constexpr int kServerZoneOffset = 9 * 3600;  // the clock the client compares against

// "+0900" → 32400; anything else → 0.
int zoneOffset(const std::string& zone) {
  if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-') ||
      zone.find_first_not_of("0123456789", 1) != std::string::npos) {
    return 0;
  }
  const int seconds = std::stoi(zone.substr(1, 2)) * 3600 + std::stoi(zone.substr(3, 2)) * 60;
  return zone[0] == '-' ? -seconds : seconds;
}

nlohmann::json switches(const std::string& suffix) {
  return {{"continue_code" + suffix, 1},         {"imobile_1" + suffix, 0},
          {"imobile_2" + suffix, 0},             {"input_code" + suffix, 1},
          {"friend_get_time" + suffix, 3600},    {"friend_invite" + suffix, 1},
          {"best_friend_get_time" + suffix, 60}, {"use_ssl" + suffix, 0},
          {"store_review_pop" + suffix, 0},      {"pvp_request_span_room" + suffix, 3},
          {"pvp_request_span_live" + suffix, 3}, {"mem_alert_threshold" + suffix, 200},
          {"ad_switch" + suffix, 0}};
}

// Overrides land where the member stands, or in the "server" group.
void applyOverrides(nlohmann::json& info, const std::map<std::string, long long>& values,
                    const std::map<std::string, std::string>& texts) {
  const auto place = [&](const std::string& name, const nlohmann::json& value) {
    for (auto& [group, members] : info.items()) {
      if (members.contains(name)) {
        const bool shift = name == "currenttime" && value.is_number_integer();
        members[name] = shift ? nlohmann::json(members[name].get<long long>() + value.get<long long>()) : value;
        return;
      }
    }
    info["server"][name] = value;
  };
  for (const auto& [name, value] : values) place(name, value);
  for (const auto& [name, text] : texts) place(name, text);
}

}  // namespace

void DevServer::routeServerInfo() {
  server_->Post("/info/info_android.php", [this](const httplib::Request& request, httplib::Response& response) {
    const long long now = engine::Clock::now();
    // The client shifts its clock by its zone and back by the server's; answer in the same frame.
    const long long currentTime = now + zoneOffset(request.body) - kServerZoneOffset;
    std::map<std::string, long long> values;
    std::map<std::string, std::string> texts;
    int resourceVersion = 0;
    {
      const std::lock_guard lock(stateMutex_);
      resourceVersion = resourceVersion_;
      values = infoValues_;
      texts = infoTexts_;
    }
    nlohmann::json review = switches("_review");
    review["now_review"] = 0;
    nlohmann::json info = {{"version",
                           {{"version_app_ver", kAppVersion},
                            {"version_res_ver", resourceVersion},
                            {"version_review_res_ver", resourceVersion}}},
                          {"server",
                           {{"status", 0},
                            {"status_review", 0},
                            {"maintenance_info", ""},
                            {"review_maintenance_info", ""},
                            {"currenttime", currentTime}}},
                          {"switch", switches("")},
                          {"review", review}};
    applyOverrides(info, values, texts);
    answerJson(response, info);
  });

  server_->Get("/apps/zq_android/web_ver.txt", [this](const httplib::Request&, httplib::Response& response) {
    const std::lock_guard lock(stateMutex_);
    response.set_content(webVersions_, "text/plain");
  });
  server_->Get("/apps/zq_ios/tweet.txt", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ローカルサーバーで遊んでいます", "text/plain; charset=utf-8");
  });
}

}  // namespace devserver
