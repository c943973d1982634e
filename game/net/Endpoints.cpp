/*
 * Builds addresses by joining a shared server base, a fixed folder and, for some, the caller's
 * path.
 */
#include "net/Endpoints.h"

#include "engine/FileUtils.h"

namespace net {
namespace {

constexpr const char* kDefaultServerBase = "https://api.vivlune.example";
constexpr const char* kDefaultConsumerKey = "vivlunelocalconsumerkey000000000";

// Returned by reference so that setServerBase can assign through it; address strings built earlier
// keep the old base.
std::string& serverBase() {
  static std::string base = kDefaultServerBase;
  return base;
}

}  // namespace

// The path brings its own leading slash, as none is added: "/user" ends up as "/api/v1/user" after
// the base.
std::string apiUrl(const std::string& path) { return serverBase() + "/api/v1" + path; }
std::string oneTimeUrl() { return serverBase() + "/api/v1/resource/dl"; }
std::string coreServerUrl() { return serverBase() + "/info/info_android.php"; }
std::string staticUrl(const std::string& path) { return serverBase() + "/apps/zq_android" + path; }
std::string shareUrl(const std::string& path) { return serverBase() + "/apps/zq_ios" + path; }
std::string consumerKey() { return kDefaultConsumerKey; }

std::string tweetImagePath() { return engine::FileUtils::getInstance().getWritablePath() + "tweet.png"; }

void setServerBase(const std::string& base) { serverBase() = base; }

}  // namespace net
