// Server information (full and simple), the web-version list and the share text and image.
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

// All requests here go out without authorization, and their handlers judge the response themselves
// through isReadableBody instead of acceptAnswer. The full and the simple server information share
// one sender, which picks its handler by the kept mode: the full form reports failures by an alert
// with a retry, the simple one repeats quietly on a timer until its count runs out. Results go to
// members, AppData or a file before the event or the scene link's check follows.
constexpr int kSimpleInfoMode = 1;
constexpr int kSimpleInfoMaxRetries = 100;
constexpr float kSimpleInfoRetrySpacing = 0.5f;
constexpr int kWebVersionTimeoutMs = 2000;

// The number and text members of every group, flattened; a later group wins a shared name.
FieldMap flattenGroups(const nlohmann::json& answer) {
  FieldMap map;
  for (const auto& [groupName, group] : answer.items()) {
    // Members that stand outside a group, such as a top-level status text, are left out. Groups
    // come in the order of their names, as nlohmann::json sorts keys: with
    // {"b":{"x":1},"a":{"x":2}} the result is x = 1, whatever order the server wrote.
    if (!group.is_object()) continue;
    for (const auto& [name, value] : group.items()) {
      if (value.is_number_integer() || value.is_number_unsigned()) {
        map[name] = static_cast<int>(value.get<long long>());
      } else if (value.is_number_float()) {
        // Fractions are cut, so 2.9 is stored as 2.
        map[name] = static_cast<int>(value.get<double>());
      } else if (value.is_string()) {
        map[name] = value.get<std::string>();
      }
    }
  }
  return map;
}

// The share text and image live in the other platform's folder of the static host.
std::string shareUrl(const std::string& path) { return GameConfig::get().staticContent.origin() + "/apps/zq_ios" + path; }

bool isReadableBody(const engine::HttpResponse& response) {
  // A body of nothing but white space counts as a failure even with code 200. The trim serves this
  // test only; the data itself stays unchanged.
  return response.succeed && response.responseCode == 200 && !Manager::trim(response.data).empty();
}

}  // namespace

void DataServer::getServerInfo(int mode) {
  serverInfoMode_ = mode;
  // Reset only for a new call. The timed repeats enter through the overload without a parameter,
  // so their count goes on.
  retryCount1_ = 0;
  getServerInfo();
}

void DataServer::getServerInfo() {
  const bool simple = serverInfoMode_ == kSimpleInfoMode;
  // The test is "greater than", so the counts 0 to 100 each send a request: after 101 failures the
  // count is 101 and the failure event ends the series.
  if (simple && retryCount1_ > kSimpleInfoMaxRetries) {
    sendEvent("onGetSimpleServerInfoFaild");
    return;
  }
  Request request;
  request.url = Manager::getEnvCoreServerUrl();
  request.withAuthorization = false;
  // The body is the bare time zone text, not JSON.
  request.body = AppData::getString("timeZone");
  // The simple form runs without a loading display, which is why its handler closes none.
  request.showLoading = !simple;
  send(request, simple ? &DataServer::onGetSimpleServerInfoComplete : &DataServer::onGetServerInfoComplete);
}

void DataServer::onGetSimpleServerInfoComplete(const engine::HttpResponse& response) {
  // An unreadable response becomes a null value, so the one test below covers a failed transport,
  // an empty body and an answer that is no object.
  const nlohmann::json answer = isReadableBody(response) ? net::parseAnswer(response.data) : nlohmann::json();
  if (!answer.is_object()) {
    ++retryCount1_;
    // Spaced, so that a server that is down is not hammered.
    if (sceneLink_) sceneLink_->runLater(kSimpleInfoRetrySpacing, [this] { getServerInfo(); });
    return;
  }
  // Replaced only by a good answer; through all the repeats the earlier values stay readable.
  serverInfoSimple_ = flattenGroups(answer);
  sendEvent("onGetSimpleServerInfoComplete");
}

void DataServer::onGetServerInfoComplete(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  // The typed pointer picks the overload without a parameter, so a retry keeps the mode.
  void (DataServer::*retry)() = &DataServer::getServerInfo;
  if (!isReadableBody(response)) {
    engine::log(response.succeed ? "network error code %ld" : "network error!!!", response.responseCode);
    showAlert(SceneLink::kAlertTransport, "", retry);
    return;
  }
  // Placed between the two kinds of failure: a transport error keeps the old information, while an
  // answer that arrives but can't be used leaves it empty.
  serverInfo_.clear();
  const nlohmann::json answer = net::parseAnswer(response.data);
  if (!answer.is_object()) {
    showAlert(SceneLink::kAlertStatus, net::kUnreadableAnswer, retry);
    return;
  }
  FieldMap info = flattenGroups(answer);
  // Without the server's clock the check would blame the player's: a refused or mistyped
  // answer is the server's failure.
  if (fieldOf(info, "currenttime").getType() != Variant::Type::Int) {
    engine::logWarning("server information without its clock");
    // A status text sent by the server is shown in preference to the general one.
    showAlert(SceneLink::kAlertStatus, net::textMember(answer, "status").value_or(net::kUnreadableAnswer), retry);
    return;
  }
  // Stored before the check is called, so that the check can find the new values. The full form
  // sends no event of its own.
  serverInfo_ = std::move(info);
  if (sceneLink_) sceneLink_->checkServerInfo();
}

void DataServer::getInfoWebVersion() {
  Request request;
  request.url = Manager::getEnvStaticUrl("/web_ver.txt");
  request.get = true;
  request.withAuthorization = false;
  request.connectTimeoutMs = kWebVersionTimeoutMs;
  request.readTimeoutMs = kWebVersionTimeoutMs;
  send(request, &DataServer::onGetInfoWebVersionComplete);
}

void DataServer::onGetInfoWebVersionComplete(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  if (isReadableBody(response)) {
    size_t start = 0;
    const std::string& body = response.data;
    // With "<=" a body ending in a line break gets one more pass with an empty line, which is
    // skipped below; start then lies past the end and the loop stops.
    while (start <= body.size()) {
      // find() gives npos on a last line without a line break; the minimum turns that into the end
      // of the body.
      const size_t end = std::min(body.find('\n', start), body.size());
      const std::string line = body.substr(start, end - start);
      start = end + 1;
      const size_t comma = line.find(',');
      const std::string name = line.substr(0, comma);
      if (Manager::trim(name).empty()) continue;
      const std::string version = comma == std::string::npos ? "" : line.substr(comma + 1);
      // Only the text between the first and second comma counts: "info,12,x" sets
      // server_info_version to 12.
      AppData::setInt("server_" + name + "_version", leadingInt(version.substr(0, version.find(','))));
    }
  }
  // Sent even when the list could not be read; the versions stored earlier then remain in force.
  sendEvent("onGetInfoWebVersionComplete");
}

void DataServer::getTweetText() {
  Request request;
  request.url = shareUrl("/tweet.txt");
  request.get = true;
  request.withAuthorization = false;
  send(request, &DataServer::onGetTweetTextComplete);
}

void DataServer::onGetTweetTextComplete(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  if (!isReadableBody(response)) {
    showAlert(SceneLink::kAlertTransport, "", &DataServer::getTweetText);
    return;
  }
  // Trimmed because a line break at the end of the file would otherwise become part of the shared
  // text.
  AppData::setString("TWEET_TEXT", Manager::trim(response.data));
  sendEvent("onGetTweetTextComplete");
}

void DataServer::getTweetImage() {
  Request request;
  request.url = shareUrl("/tweet.png");
  request.get = true;
  request.withAuthorization = false;
  send(request, &DataServer::onGetTweetImageComplete);
}

void DataServer::onGetTweetImageComplete(const engine::HttpResponse& response) {
  if (sceneLink_) sceneLink_->closeLoading(false);
  if (!isReadableBody(response)) {
    showAlert(SceneLink::kAlertTransport, "", &DataServer::getTweetImage);
    return;
  }
  // The image bytes are written untrimmed, since a byte that looks like white space may belong to
  // the picture.
  engine::FileUtils::getInstance().writeFileAtomically(Manager::getPathTweetImage(), response.data);
  sendEvent("onGetTweetImageComplete");
}
