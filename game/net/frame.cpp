// The request frame every sender shares and the completion protocol every answer goes
// through: indicator, transport and status checks, popups with retry, token renewal.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/Downloader.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/WorkerThread.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/DataUserLink.h"
#include "net/SceneLink.h"

namespace {

// This is 100 * 1024 * 1024 bytes. It serves only as a length limit in format(); no buffer of this
// size is allocated here.
constexpr size_t kFormatBufferBytes = 104857600;

std::string quoted(const std::string& text) { return net::bodyText(text); }

}  // namespace

// The static local is set up once, on the first call, and the language makes that step thread
// safe. initialize() runs before the pointer is handed out, so no caller sees a half-built object.
// Nothing here deletes the instance, which the callbacks that capture this rely on.
DataServer* DataServer::getInstance() {
  static DataServer* instance = [] {
    auto* created = new DataServer();
    created->initialize();
    return created;
  }();
  return instance;
}

// Passing null makes both setters pick their defaults. The user link must be set this early
// because userInfo() uses it without a check.
DataServer::DataServer() {
  setSceneLink(nullptr);
  setUserLink(nullptr);
}
DataServer::~DataServer() = default;

// The downloader's callbacks are tied to this object's onError, onProgress and onSuccess. They
// hold a plain this pointer, so the object must outlive the downloader's tasks.
void DataServer::initialize() {
  progress_ = 0;
  downloader_ = std::make_shared<engine::Downloader>();
  unzipWorker_ = std::make_unique<engine::WorkerThread>();
  downloader_->onTaskError = [this](const engine::DownloadTask& task, int code, int internal,
                                    const std::string& text) { onError(task, code, internal, text); };
  // onProgress takes the expected size first and the received size second, the reverse of the
  // callback's order. The second callback argument is unnamed because it is not used.
  downloader_->onTaskProgress = [this](const engine::DownloadTask& task, int64_t, int64_t received,
                                       int64_t expected) {
    onProgress(static_cast<double>(expected), static_cast<double>(received), task.requestURL, task.identifier);
  };
  downloader_->onFileTaskSuccess = [this](const engine::DownloadTask& task) {
    onSuccess(task.requestURL, task.storagePath, task.identifier);
  };
}

// The arguments travel as C varargs, so their types must match the format text; a std::string has
// to be passed as c_str().
std::string DataServer::format(const char* formatText, ...) {
  va_list arguments;
  va_start(arguments, formatText);
  std::string text = engine::formatTextV(formatText, arguments);
  // va_end must run in the same function as va_start, and before any return.
  va_end(arguments);
  // The result the fixed scratch buffer gave: cut one short of its size.
  if (text.size() > kFormatBufferBytes - 1) {
    text.resize(kFormatBufferBytes - 1);
  }
  return text;
}

// An empty map gives "{}". A map with A = 1 and B = "x" gives {"A":1, "B":"x"}.
std::string DataServer::parseValueMapToJson(const FieldMap& map) {
  // Member by member so that the map's order is kept; each key and text escaped by the library.
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) text += ", ";
    first = false;
    text += quoted(key) + ":";
    // Only the Int type is written as a bare number. Every other type goes through asString() and
    // ends up in quotes.
    text += value.getType() == Variant::Type::Int ? std::to_string(value.asInt()) : quoted(value.asString());
  }
  return text + "}";
}

// The transport request is filled completely first, since it is moved away when it is sent. The
// completion is a member function that is called later with the answer.
void DataServer::send(const Request& request, Completion completion) {
  engine::HttpRequest http;
  http.type = request.get ? engine::HttpRequest::Type::Get : engine::HttpRequest::Type::Post;
  http.url = request.url;
  http.body = request.body;
  http.connectTimeout = std::chrono::milliseconds(request.connectTimeoutMs);
  http.readTimeout = std::chrono::milliseconds(request.readTimeoutMs);
  if (request.withAuthorization) {
    // The access token is read at each send, so a resend after a renewal carries whatever token is
    // stored by then.
    http.headers.push_back("AuthorizationOAuth: oauth_consumer_key=\"" + GameConfig::get().apiConsumerKey + "\",oauth_token=\"" +
                           AppData::getString("accessToken") + "\"");
  }
  // Only POST requests ask for a request id, looked up by URL. An empty id means the header is
  // left out.
  if (!request.get) {
    const std::string id = requestIds_.idFor(request.url);
    if (!id.empty()) http.headers.push_back(std::string(net::RequestIds::kHeader) + ": " + id);
  }
  // The member pointer is captured by value, because the request passed in may be gone by the time
  // the answer arrives.
  http.callback = [this, completion](const engine::HttpResponse& response) { (this->*completion)(response); };
  // A transport that was set takes the place of the engine's HTTP client for all requests sent
  // from here.
  if (transport_) {
    transport_(std::move(http));
  } else {
    engine::HttpClient::getInstance().send(std::move(http));
  }
  // An indicator opened here is closed in acceptAnswer, but only if the protocol has closesLoading
  // set, so the two flags have to agree for each request.
  if (request.showLoading && sceneLink_) sceneLink_->showLoading();
}

void DataServer::setTransport(Transport transport) { transport_ = std::move(transport); }

// The running scene link is the fallback and may itself be null, which is why every use of
// sceneLink_ checks it first. The pointer is stored as it is and not owned.
void DataServer::setSceneLink(SceneLink* link) { sceneLink_ = link ? link : SceneLink::running(); }

// The default link is a static object, so it stays valid for as long as the program runs. A link
// passed in is not owned and must outlive its use here.
void DataServer::setUserLink(UserLink* link) {
  static DataUserLink gameStores;
  userLink_ = link ? link : &gameStores;
}

FieldMap DataServer::userInfo() const { return userLink_->userInfo(); }

void DataServer::sendEvent(const std::string& name) {
  if (sceneLink_) sceneLink_->eventFromView(name);
}

// The retry runs only from the popup's callback and inside requestIds_.resend(). With no scene
// link there is no popup and therefore no retry.
void DataServer::showAlert(int kind, const std::string& detail, void (DataServer::*retry)()) {
  // A status popup always names its code: an answer that gave none could not be read.
  const std::string code = kind == SceneLink::kAlertStatus && detail.empty() ? net::kUnreadableAnswer : detail;
  if (sceneLink_) {
    sceneLink_->showAlertPopup(kind, net::shownText(code), [this, retry] { requestIds_.resend([&] { (this->*retry)(); }); });
  }
}

// The renewal mark is removed first, so that a later retry of this request may renew the token
// once more. Then the failure mode decides: report sends the normal event name, dropStatus stays
// silent, and anything else shows the popup with a retry.
void DataServer::failAnswer(const Protocol& protocol, const std::string& status) {
  if (protocol.pendingId) renewedOnce_.erase(protocol.pendingId);
  if (protocol.failure == Failure::report) return sendEvent(protocol.eventName);
  if (protocol.failure == Failure::dropStatus) return;
  showAlert(SceneLink::kAlertStatus, status, protocol.retry);
}

// Returns true only for status "OK"; on false the failure has been dealt with here and the
// completion should just return. The answer is written only after the transport checks pass, so
// callers can tell by a null answer that nothing was parsed.
bool DataServer::acceptAnswer(const engine::HttpResponse& response, const Protocol& protocol, nlohmann::json* answer) {
  if (sceneLink_ && protocol.closesLoading) sceneLink_->closeLoading(false);
  // Here only the report mode avoids the popup. A request with dropStatus, silent on a bad status,
  // still shows the transport popup.
  const auto transportFailure = [&] {
    if (protocol.failure == Failure::report) {
      sendEvent(protocol.eventName);
    } else {
      showAlert(SceneLink::kAlertTransport, "", protocol.retry);
    }
    return false;
  };
  if (!response.succeed) {
    engine::log("network error!!!");
    return transportFailure();
  }
  if (response.responseCode != 200) {
    engine::log("network error code %ld", response.responseCode);
    return transportFailure();
  }
  // A body of nothing but white space counts as a transport failure and never reaches the parser.
  if (Manager::trim(response.data).empty()) {
    engine::log("network error code %ld data length %d", response.responseCode, 0);
    return transportFailure();
  }
  *answer = net::parseAnswer(response.data);
  // A missing status becomes empty text. If no handler takes it, it ends in failAnswer, and
  // showAlert then puts the code for an unreadable answer in its place.
  const std::string status = net::textMember(*answer, "status").value_or("");
  engine::log("json status:%s", status.c_str());

  // The special status is tested before "OK", so it wins over all the rules below. A protocol that
  // sets it must also set onSpecialStatus, which is called without a check.
  if (protocol.specialStatus && status == protocol.specialStatus) {
    (this->*protocol.onSpecialStatus)();
    return false;
  }
  if (status == "OK") {
    // Success removes the renewal mark, so the next expired token gets its own renewal.
    if (protocol.pendingId) renewedOnce_.erase(protocol.pendingId);
    return true;
  }
  // A protocol without a pending id cannot be resent by id, so its "NG_TOKEN" falls through to the
  // handling of other statuses. With an id, the first "NG_TOKEN" finds no mark, sets it and queues
  // the request; if the resend gets "NG_TOKEN" too, erase() finds the mark and the popup follows.
  if (status == "NG_TOKEN" && protocol.pendingId) {
    // One renewal per request: a second "NG_TOKEN" right after one goes to the popup.
    if (renewedOnce_.erase(protocol.pendingId)) {
      failAnswer(protocol, status);
      return false;
    }
    engine::log("NG TOKEN 再度TOKENを取得-----");
    renewedOnce_.insert(protocol.pendingId);
    // Each id is queued once, however many answers ask for it.
    if (std::find(waitingForToken_.begin(), waitingForToken_.end(), protocol.pendingId) == waitingForToken_.end()) {
      waitingForToken_.push_back(protocol.pendingId);
    }
    pendingRequestId = protocol.pendingId;
    // Several requests can fail on the same expired token. The first one starts the renewal and
    // the others only join the queue.
    if (!tokenRequestInFlight_) requestToken();
    return false;
  }
  // This handler replaces failAnswer altogether: there is no retry popup and the failure mode is
  // not looked at. That is why the renewal mark has to be removed here as well.
  if (protocol.onOtherStatus) {
    if (protocol.pendingId) renewedOnce_.erase(protocol.pendingId);
    (this->*protocol.onOtherStatus)(status);
    return false;
  }
  failAnswer(protocol, status);
  return false;
}

// Ties each pending id to the method that sends the request again. These methods take no
// arguments, so whatever they send must already be kept in members. A new request that uses a
// pending id needs a row here to be found. The text is not always the method's name:
// "storeRequest" stands for resendStoreRequest.
const std::vector<DataServer::Resend>& DataServer::resendTable() {
  // The table is built on the first call and then stays, so the reference returned remains valid.
  static const std::vector<Resend> table = {
      {kPostScoreOldId, "postScoreOld", &DataServer::postScoreOld},
      {kPostScoreId, "postScore", &DataServer::postScore},
      {kPostScoreEventId, "postScoreEventData", &DataServer::postScoreEventData},
      {kPostTeamScoreEventId, "postTeamScoreEventData", &DataServer::postTeamScoreEventData},
      {kPostExchangeEventId, "postExchangeEventData", &DataServer::postExchangeEventData},
      {kPostLevelUpEventId, "postLevelUpEventData", &DataServer::postLevelUpEventData},
      {kPostCampaignId, "postCampaignData", &DataServer::postCampaignData},
      {kScoreEventSummaryId, "getScoreEventSummary", &DataServer::getScoreEventSummary},
      {kScoreEventPointRankingId, "getScoreEventPointRankingData", &DataServer::getScoreEventPointRankingData},
      {kScoreEventHighScoreRankingId, "getScoreEventHighScoreRankingData", &DataServer::getScoreEventHighScoreRankingData},
      {kTeamScoreEventSummaryId, "getTeamScoreEventSummary", &DataServer::getTeamScoreEventSummary},
      {kTeamScoreEventPointRankingId, "getTeamScoreEventPointRankingData", &DataServer::getTeamScoreEventPointRankingData},
      {kTeamScoreEventHighScoreRankingId, "getTeamScoreEventHighScoreRankingData",
       &DataServer::getTeamScoreEventHighScoreRankingData},
      {kNormalClearCountRankingId, "getNormalClearCountRankingData", &DataServer::getNormalClearCountRankingData},
      {kNormalHighScoreRankingId, "getNormalHighScoreRankingData", &DataServer::getNormalHighScoreRankingData},
      {kGuestListId, "getServerGuestList", &DataServer::getServerGuestList},
      {kPostUserInfoId, "postUserInfo", &DataServer::sendUserInfo},
      {kFriendSummaryId, "getServerFriendSummary", &DataServer::getServerFriendSummary},
      {kFriendListId, "getServerFriendList", &DataServer::getServerFriendList},
      {kRequestingListId, "getServerRequestingFriendList", &DataServer::getServerRequestingFriendList},
      {kRequestedListId, "getServerRequestedFriendList", &DataServer::getServerRequestedFriendList},
      {kSearchFriendId, "searchServerFriendInfo", &DataServer::searchServerFriendInfo},
      {kMultiSearchFriendId, "multiSearchServerFriendInfo", &DataServer::multiSearchServerFriendInfo},
      {kPostFriendRequestId, "postFriendRequest", &DataServer::postFriendRequest},
      {kPostFriendCancelId, "postFriendCancel", &DataServer::postFriendCancel},
      {kPostFriendAcceptId, "postFriendAccept", &DataServer::postFriendAccept},
      {kPostFriendRefuseId, "postFriendRefuse", &DataServer::postFriendRefuse},
      {kPostFriendRemoveId, "postFriendRemove", &DataServer::postFriendRemove},
      {kPresentCodeId, "searchServerPresentCode", &DataServer::searchServerPresentCode},
      {kPresentSupportId, "getServerPresentSupport", &DataServer::getServerPresentSupport},
      {kUserProfileId, "getServerUserProfile", &DataServer::getServerUserProfile},
      {kPostUserProfileId, "postUserProfile", &DataServer::sendUserProfile},
      {kViolationReportId, "postViolationReport", &DataServer::postViolationReport},
      {kPostUserDataId, "postUserData", &DataServer::postUserData},
      {kPostMigrationCodeId, "postMigrationCode", &DataServer::postMigrationCode},
      {kPostMigrationFinishId, "postMigrationFinish", &DataServer::postMigrationFinish},
      {kCheckMigratedId, "checkMigrated", &DataServer::checkMigrated},
      {kPostDataBackupId, "postDataBackup", &DataServer::postDataBackup},
      {kGetPinId, "getPin", &DataServer::getPin},
      {kPostPartyInfoId, "postPartyInfo", &DataServer::postPartyInfo},
      {kPostLoginInfoId, "postLoginInfo", &DataServer::postLoginInfo},
      {kMigrateUserMusicId, "migrateUserMusic", &DataServer::migrateUserMusic},
      {kPostPlayCountId, "postPlayCount", &DataServer::postPlayCount},
      {kPostPurchaseSummaryId, "postPurchaseSummary", &DataServer::postPurchaseSummary},
      {kPostPurchaseLogId, "postPurchaseLog", &DataServer::postPurchaseLog},
      {kPostGachaResultId, "postGachaResult", &DataServer::postGachaResult},
      {kPostDeletedCharaId, "postDeletedChara", &DataServer::postDeletedChara},
      {kPvpRoomCreateId, "pvpRoomCreate", &DataServer::pvpRoomCreate},
      {kPvpRoomUpdateId, "pvpRoomUpdate", &DataServer::pvpRoomUpdate},
      {kPvpRoomJoinId, "pvpRoomJoin", &DataServer::pvpRoomJoin},
      {kCancelPvpRoomId, "cancelPvpRoom", &DataServer::cancelPvpRoom},
      {kPvpRelationId, "getPvpRelation", &DataServer::getPvpRelation},
      {kPvpAutoJoinId, "pvpAutoJoin", &DataServer::pvpAutoJoin},
      {kPostPvpPointId, "postPvpPointData", &DataServer::postPvpPointData},
      {kPvpPointRankingId, "getPvpEventPointRankingData", &DataServer::getPvpEventPointRankingData},
      {kStoreRequestId, "storeRequest", &DataServer::resendStoreRequest},
      {kPvpSummaryId, "getPvpEventSummary", &DataServer::getPvpEventSummary},
  };
  return table;
}
