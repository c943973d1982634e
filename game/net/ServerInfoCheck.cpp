/*
 * Compares the server's stored answer with this client and ends in a popup, in
 * "endCheckServerInfo" or in a chain of package requests. evaluate decides; when packages are
 * missing it resets the chain's counters and calls getServerResources, which sends one request and
 * returns. Each unpacked package comes back through advance, and an ordinary chain that reaches
 * its target runs evaluate again with afterChain set. The local version is asked for again at each
 * step and compared with chainStartVersion_ or lastStepVersion_, which ends a chain that makes no
 * headway.
 */
#include "net/ServerInfoCheck.h"

#include <cmath>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

constexpr int kAppVersion = 55;
constexpr int kLastReviewAppVersion = 54;
constexpr int kModeProduction = 1;
constexpr int kModeReview = 2;
constexpr int kServerZoneOffset = 32400;
constexpr long long kClockTolerance = 3659;
constexpr double kZoneTolerance = 3660;
constexpr int kPopupStop = 26;
constexpr int kPopupUpdate = 27;
constexpr int kLastTutorialPhaseNeedingPackage = 5;
// A tutorial package that brings no "tutorial.json" is fetched this often before the popup.
constexpr int kTutorialPackageTries = 3;
constexpr float kDefaultPvpSpan = 3.0f;
constexpr float kDefaultMemAlertThreshold = 0.2f;
constexpr const char* kFirstInstallPackages[] = {"1_bg",   "1_card160", "1_card640", "1_effect", "1_icon",
                                                 "1_stand", "1_movie",   "1_sound",   "1_ssbp",   "1_pkg"};
constexpr int kFirstInstallCount = static_cast<int>(std::size(kFirstInstallPackages));


// The answer's key for a plain name in the chosen environment.
std::string keyFor(const std::string& plain, bool production) {
  if (production) return plain;
  if (plain == "version_res_ver") return "version_review_res_ver";
  if (plain == "maintenance_info") return "review_maintenance_info";
  return plain + "_review";
}

// Values are read under the key of the chosen environment: "use_ssl" in production,
// "use_ssl_review" in review.
void copySwitches(const FieldMap& info, bool production) {
  const auto value = [&](const char* plain) { return fieldOf(info, keyFor(plain, production)).asInt(); };
  DataUser& user = *DataUser::getInstance();
  user.continueCode = value("continue_code");
  user.imobile1 = value("imobile_1");
  user.imobile2 = value("imobile_2");
  user.inputCode = value("input_code");
  user.friendGetTime = value("friend_get_time");
  user.friendInvite = value("friend_invite");
  user.bestFriendGetTime = value("best_friend_get_time");
  user.useSsl = value("use_ssl");
  user.storeReviewPop = value("store_review_pop");
  const auto span = [](int seconds) { return seconds > 0 ? static_cast<float>(seconds) : kDefaultPvpSpan; };
  user.pvpRequestSpanRoom = span(value("pvp_request_span_room"));
  engine::log("PVP通信間隔（ルーム） : %f", user.pvpRequestSpanRoom);
  user.pvpRequestSpanLive = span(value("pvp_request_span_live"));
  engine::log("PVP通信間隔（ライブ） : %f", user.pvpRequestSpanLive);
  const int threshold = value("mem_alert_threshold");
  // The answer counts in thousandths: 250 becomes 0.25, while 0 selects the default 0.2.
  user.memAlertThreshold = threshold == 0 ? kDefaultMemAlertThreshold : static_cast<float>(threshold) / 1000.0f;
  user.adSwitch = value("ad_switch");
  // Comes after the answer's value is stored, so this zone overrides the server's switch.
  if (AppData::getString("timeZone") == "+0900") user.adSwitch = 0;
}

}  // namespace

void ServerInfoCheck::stop(int kind, const std::string& title, const std::string& message) {
  screen_.showPopup({{"type", kind},
                     {"title", title},
                     {"message", message},
                     {"positiveSelector", ""},
                     {"positiveBtnTitle", "OK"}});
}

// False means that a popup is already up and the caller must end the check. With a device clock
// that agrees with the server, a "gmtoff" of 32400 cancels out, 28800 moves now by 3600 seconds
// and still passes, and 25200 moves it by 7200 and stops.
bool ServerInfoCheck::checkClock(long long serverTime) {
  Manager::setTimeZone();
  const double offset = AppData::getDouble("gmtoff");
  const long long now = engine::Clock::now() + static_cast<int>(offset) - kServerZoneOffset;
  if (serverTime < now - kClockTolerance || serverTime > now + kClockTolerance) {
    stop(kPopupStop, "エラー", "タイムゾーンがずれています。\n正しい時間に合わせてください。");
    return false;
  }
  const double saved = AppData::getDouble("savedGmtOff");
  const float current = static_cast<float>(offset);
  // A saved offset of 0 counts as none saved: the present zone becomes the one later checks
  // compare with. After that a shift of 3600 seconds passes and one of 7200 asks the player to go
  // back.
  if (saved == 0) {
    AppData::setString("savedTimeZone", AppData::getString("timeZone"));
    AppData::setDouble("savedGmtOff", current);
  } else if (std::fabs(current - saved) > kZoneTolerance) {
    stop(kPopupStop, "エラー",
         DataServer::format("タイムゾーンを\n(%s)に戻してください。", AppData::getString("savedTimeZone").c_str()));
    return false;
  }
  return true;
}

void ServerInfoCheck::checkServerInfo() { evaluate(false); }

// The stops come first, so no package is requested during maintenance or for an outdated app. A
// stop returns without "endCheckServerInfo", and the screen does not go on.
void ServerInfoCheck::evaluate(bool afterChain) {
  const FieldMap info = DataServer::getInstance()->getLocalServerInfo();
  int local = Manager::getLocalDownloadedResVersion();
  const int appVersion = fieldOf(info, "version_app_ver").asInt();
  // A version of 55 or more is production whatever "now_review" says; 54 or less is review only
  // when "now_review" is 1.
  const bool production = appVersion > kLastReviewAppVersion || fieldOf(info, "now_review").asInt() != 1;
  AppData::setInt("systemMode", production ? kModeProduction : kModeReview);
  const int serverVersion = fieldOf(info, keyFor("version_res_ver", production)).asInt();
  copySwitches(info, production);

  if (production && !checkClock(fieldOf(info, "currenttime").asInt())) return;
  if (fieldOf(info, keyFor("status", production)).asInt() == 1) {
    return stop(kPopupStop, "メンテナンス中",
                net::shownText(fieldOf(info, keyFor("maintenance_info", production)).asString()));
  }
  if (appVersion > kAppVersion && production) {
    return stop(kPopupUpdate, "アップデート",
                "新しいバージョンが\nリリースされました。\nストアで最新バージョンに\nアップデートをお願いします");
  }
  // Downloads that no longer open are fetched again, as a spoiled "version.json" is. A table
  // refused while the chain was unpacking over it says nothing of the files now in place.
  const bool spoiled = DataMaster::getInstance()->takeSpoiledDownloads();
  if (spoiled && !afterChain && !isSkipResourceDownload) {
    forgetDownloadedVersions();
    // The version was read before the files were removed; 0 makes the comparison below start the
    // first-install packages.
    local = 0;
  }
  if (local >= serverVersion || isSkipResourceDownload) return finish();

  // A whole pass of the chain that left the local version where it was would only repeat itself.
  if (afterChain && local == chainStartVersion_) return stopChain();
  chainStartVersion_ = local;
  // No local version equals -1, so the first step of a pass is not taken for a repeated one.
  lastStepVersion_ = -1;
  tutorialTries_ = 0;
  AppData::setInt("toGetServerResVersion", serverVersion);
  DataUser::getInstance()->resourceZipCount = 0;
  resourcePackageIndex = 0;
  getServerResources();
}

void ServerInfoCheck::stopChain() {
  engine::logWarning("resource chain brought no new version.json or tutorial.json");
  screen_.closeLoading(true);
  // The retry captures nothing and goes through the singleton, so it does not depend on this
  // object still being there.
  screen_.showAlertPopup(SceneLink::kAlertTransport, "", [] { DataServer::getInstance()->getServerInfo(); });
}

void ServerInfoCheck::finish() {
  DataUser& user = *DataUser::getInstance();
  if (user.isTutorialEnd) user.checkStoryProgress();
  screen_.closeLoading(false);
  screen_.eventFromView("endCheckServerInfo");
}

// The phase counts only while the tutorial is unfinished, up to and including phase 5; removed
// resources select this package for any player.
bool ServerInfoCheck::usesTutorialPackage() {
  const DataUser& user = *DataUser::getInstance();
  return (!user.isTutorialEnd && user.tutorialPhase <= kLastTutorialPhaseNeedingPackage) || user.isResourceRemoved;
}

void ServerInfoCheck::forgetDownloadedVersions() {
  engine::logWarning("downloaded resources do not open; they are fetched again");
  auto& files = engine::FileUtils::getInstance();
  const std::string folder = files.getWritablePath() + "resource/";
  files.removeFile(folder + "version.json");
  if (usesTutorialPackage()) files.removeFile(folder + "tutorial.json");
}

// Sends at most one request for each call; the next step waits for advance. The tutorial package
// is settled by its own version and ends the check here, without a second evaluate.
void ServerInfoCheck::getServerResources() {
  DataUser& user = *DataUser::getInstance();
  DataServer& server = *DataServer::getInstance();
  if (usesTutorialPackage()) {
    if (Manager::getLocalDownloadedTutorialVersion() == 0) {
      // Requests one to three go out; the fourth call without a tutorial version shows the alert.
      if (++tutorialTries_ > kTutorialPackageTries) return stopChain();
      server.requestTutorialZip();
    } else {
      screen_.eventFromView("endCheckServerInfo");
    }
    return;
  }
  const int local = Manager::getLocalDownloadedResVersion();
  const int target = AppData::getInt("toGetServerResVersion");
  if (local > 0) {
    // A package may bring a newer version than asked for: the check decides again.
    if (local >= target) {
      user.resourceZipCount = 0;
      return evaluate(true);
    }
    // The package of the last step did not raise the version: asking again would only loop.
    if (local == lastStepVersion_) return stopChain();
    lastStepVersion_ = local;
    // Set only while 0, so the total stays the same as local rises: from 57 to 60 it is 3 for the
    // whole pass.
    if (user.resourceZipCount == 0) user.resourceZipCount = target - local;
    // Steps go one version at a time: with local 57 and target 60 this asks for "60/58.zip".
    return server.requestZip(std::to_string(local + 1), target);
  }
  // Without a local version the named packages are fetched in array order, all under the target's
  // number.
  if (user.resourceZipCount == 0) user.resourceZipCount = kFirstInstallCount;
  if (resourcePackageIndex < kFirstInstallCount) {
    return server.requestZip(kFirstInstallPackages[resourcePackageIndex], target);
  }
  user.resourceZipCount = 0;
  evaluate(true);
}

// The index matters only to the first install; version steps follow the local version instead.
void ServerInfoCheck::advance() {
  ++resourcePackageIndex;
  getServerResources();
}
