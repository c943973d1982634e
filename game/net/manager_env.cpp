// Manager: the game-server addresses of the current environment.
#include <string>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"

namespace {

// Builds the addresses for game-server requests and static content from GameConfig. The API
// addresses share apiOrigin, which picks the host by the stored systemMode and the scheme by the
// configuration or the server's useSsl. Static content and the server-info page bypass both
// choices and take their origin straight from the configuration.
constexpr const char* kApiRoot = "/api/v1";
constexpr const char* kOneTimePath = "/resource/dl";
constexpr const char* kStaticRoot = "/apps/zq_android";
constexpr const char* kServerInfoPath = "/info/info_android.php";
constexpr const char* kSystemModeKey = "systemMode";
constexpr int kPreProductionMode = 0;
constexpr int kReviewMode = 2;
constexpr int kServerTlsOn = 1;

const ServerAddress& environmentApi() {
  const GameConfig& config = GameConfig::get();
  switch (AppData::getInt(kSystemModeKey)) {
    case kPreProductionMode:
      return config.apiPreProduction;
    case kReviewMode:
      return config.apiReview;
    default:
      return config.apiProduction;
  }
}

// The server may ask for TLS; it never takes TLS away from a secure configuration.
std::string apiOrigin() {
  const ServerAddress& api = environmentApi();
  const bool serverAsksTls = DataUser::getInstance()->useSsl == kServerTlsOn;
  // Either condition alone gives https, since || binds tighter than ?:. With useSsl at 0, a secure
  // address stays https.
  return (api.isSecure() || serverAsksTls ? "https://" : "http://") + api.host;
}

}  // namespace

std::string Manager::getEnvApiUrl(const std::string& path) { return apiOrigin() + kApiRoot + path; }

std::string Manager::getEnvApi2Url(const std::string& path) { return getEnvApiUrl(path); }

std::string Manager::getEnvOneTimeUrl() { return apiOrigin() + kApiRoot + kOneTimePath; }

std::string Manager::getEnvStaticUrl(const std::string& path) {
  // Nothing inserts a separator, so path must bring its own leading slash: "/a.png" ends as
  // "/apps/zq_android/a.png".
  return GameConfig::get().staticContent.origin() + kStaticRoot + path;
}

// Ignores systemMode: the production origin is used in pre-production too.
std::string Manager::getEnvCoreServerUrl() { return GameConfig::get().apiProduction.origin() + kServerInfoPath; }
