// Backup, PIN and data transfer. The origin uploads its whole database and gets a transfer
// code; the target checks, confirms and executes the code, receiving the origin's database,
// and reports the end; the origin later learns whether its data moved away. Codes and PINs
// stay out of the log. Local data is replaced or wiped only on an answer from a permitted
// address (https, or the loopback development server).
#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

// The state of a transfer is held twice, in AppData and in DataUser's members, and
// setTransferState writes both. On the origin, postUserData stores the issued code and
// checkMigrated later either drops it or wipes the device. On the target, postMigrationCode serves
// checking, confirming and executing through one handler, which branches on the answer's err and
// finish members; postMigrationFinish then reports the end. Each handler returns early on a
// refused answer, before it touches local data.
constexpr int kThisPlatform = 2;
// Compared with the answer's "flag". Any other value, also the 0 read for a missing flag, means
// that the data has not moved, so a wipe needs an explicit 1.
constexpr int kMovedAway = 1;
// Compared with the "finish" of the answer, not of the request: only an answer that carries 1
// leads to the restore.
constexpr int kExecuteStep = 1;

// A number member read as an int; a missing or non-number member reads 0.
int numberMember(const nlohmann::json& answer, const char* key) {
  if (!answer.is_object()) return 0;
  const auto found = answer.find(key);
  return found != answer.end() && found->is_number() ? found->get<int>() : 0;
}

std::string upperAscii(std::string text) {
  for (char& c : text) {
    // Changes only a to z and leaves all other bytes alone, whatever the locale: "k7b2" becomes
    // "K7B2".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// {"data": the dump object itself, "os": "2"}.
std::string databaseBody() {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Parsed first so that the dump is nested as JSON; assigned as a string it would arrive quoted
  // and escaped. The last argument turns parse exceptions off.
  body["data"] = nlohmann::ordered_json::parse(DataUser::getInstance()->sqliteGetAllData(), nullptr, false);
  body["os"] = std::to_string(kThisPlatform);
  return net::bodyText(body);
}

std::string codeBody(const FieldMap& params) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["cc"] = fieldOf(params, "MIGRATION_CODE").asString();
  // Sent as text like the platform: FINISH 1 gives "finish":"1". Both the code step and the finish
  // report use this body.
  body["finish"] = std::to_string(fieldOf(params, "FINISH").asInt());
  body["os"] = std::to_string(kThisPlatform);
  return net::bodyText(body);
}

// Each setting first, then its mirror.
void setTransferState(const char* key, int value, int DataUser::*mirror) {
  AppData::setInt(key, value);
  // The pointer to member lets this one function serve every int mirror, so a setting and its
  // mirror are named together at the call.
  DataUser::getInstance()->*mirror = value;
}

void dropIssuedCode() {
  // The code has no int mirror and is therefore cleared directly; the two states after it go
  // through setTransferState.
  AppData::setString("continueCode", "");
  setTransferState("continueCodeStart", 0, &DataUser::continueCodeStart);
  setTransferState("continueCodeOrgDevice", 0, &DataUser::continueCodeOrgDevice);
}

}  // namespace

void DataServer::postUserData() {
  Request request;
  request.url = Manager::getEnvApi2Url("/user/send/");
  // The dump is taken anew at each send, so a retry uploads the database as it is then, not as it
  // was at the first try.
  request.body = databaseBody();
  send(request, &DataServer::onPostUserDataComplete);
}

void DataServer::onPostUserDataComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostUserDataComplete", kPostUserDataId, &DataServer::postUserData};
  // This status leads to a popup of its own, whose selector tells the listener which of the two
  // uploads failed.
  protocol.specialStatus = "NG_SEND";
  protocol.onSpecialStatus = &DataServer::showUserDataNgSend;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  const int64_t now = engine::Clock::now();
  // Stored in capitals; an answer without a code stores "".
  AppData::setString("continueCode", upperAscii(net::textMember(answer, "continueCode").value_or("")));
  setTransferState("continueCodeStart", static_cast<int>(now), &DataUser::continueCodeStart);
  // 1 marks this device as the origin. dropIssuedCode sets it back to 0 together with the start
  // time.
  setTransferState("continueCodeOrgDevice", 1, &DataUser::continueCodeOrgDevice);
  sendEvent(protocol.eventName);
}

void DataServer::postDataBackup() {
  Request request;
  request.url = Manager::getEnvApi2Url("/user/backup/");
  request.body = databaseBody();
  send(request, &DataServer::onPostDataBackupComplete);
}

void DataServer::onPostDataBackupComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostDataBackupComplete", kPostDataBackupId, &DataServer::postDataBackup};
  protocol.specialStatus = "NG_SEND";
  protocol.onSpecialStatus = &DataServer::showBackupNgSend;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Written only after an accepted answer, so a failed backup leaves the time of the last good
  // one.
  AppData::setInt("lastBackupSendTime", static_cast<int>(engine::Clock::now()));
  sendEvent(protocol.eventName);
}

void DataServer::showUserDataNgSend() { showSendFailurePopup("onPostUserDataNgSend"); }

void DataServer::showBackupNgSend() { showSendFailurePopup("onPostDataBackupNgSend"); }

void DataServer::showSendFailurePopup(const char* selector) {
  if (!sceneLink_) return;
  sceneLink_->showPopup({{"type", 0},
                         {"title", "エラー"},
                         {"message", "データの送信に失敗しました。"},
                         {"positiveBtnTitle", "OK"},
                         {"positiveSelector", selector}});
}

void DataServer::getPin() {
  Request request;
  request.url = Manager::getEnvApiUrl("/user/pin/");
  send(request, &DataServer::onGetPinComplete);
}

void DataServer::onGetPinComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetPinComplete", kGetPinId, &DataServer::getPin};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Kept before the event and the popup, so that both can find the new PIN; a missing one replaces
  // the old with "".
  savedPin_ = net::textMember(answer, "pin").value_or("");
  sendEvent(protocol.eventName);
  if (sceneLink_) sceneLink_->showUserPinCodePop();
}

void DataServer::checkMigrated() {
  Request request;
  request.url = Manager::getEnvApi2Url("/user/getcontinue/");
  request.body = net::bodyText({{"os", std::to_string(kThisPlatform)}});
  send(request, &DataServer::onCheckMigratedComplete);
}

void DataServer::onCheckMigratedComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onCheckMigratedComplete", kCheckMigratedId, &DataServer::checkMigrated};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  if (numberMember(answer, "flag") != kMovedAway) {
    // The data is still here, so the issued code and its origin state are dropped and the device
    // goes on with its own data.
    dropIssuedCode();
    sendEvent("onCheckMigratedNone");
    return;
  }
  // Must stand before the first deletion, as nothing below can be undone. On a refusal the local
  // data and the issued code both stay.
  if (!engine::isPermittedUrl(response.url)) {
    engine::logWarning("a wipe ordered from an address that is not permitted was ignored");
    return failAnswer(protocol, "");
  }
  DataUser* user = DataUser::getInstance();
  user->sqliteDeleteAllData();
  // Comes before the settings below, so the mirrors end with the values written there, whatever
  // initialize() puts into them.
  user->initialize();
  dropIssuedCode();
  setTransferState("continueCodeDone", 0, &DataUser::continueCodeDone);
  setTransferState("continueCodeTargetDevice", 0, &DataUser::continueCodeTargetDevice);
  // The stored flag and the members are set together, so that the wiped device starts the tutorial
  // again at phase 1, step 1, in this run as well as after a restart.
  AppData::setBool("isTutorialEnd", false);
  user->isTutorialEnd = false;
  user->tutorialPhase = 1;
  user->tutorialStep = 1;
  sendEvent("onCheckMigratedComplete");
}

void DataServer::postMigrationCode(const FieldMap& params) {
  // Kept for the handler too: it reads MIGRATION_CODE and DO from this map when the answer
  // arrives.
  migrationCodeParams_ = params;
  postMigrationCode();
}

void DataServer::postMigrationCode() {
  Request request;
  request.url = Manager::getEnvApi2Url("/user/continuecode2/");
  request.body = codeBody(migrationCodeParams_);
  send(request, &DataServer::onPostMigrationCodeComplete);
}

void DataServer::onPostMigrationCodeComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostMigrationCodeComplete", kPostMigrationCodeId, &DataServer::postMigrationCode};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Tested before "finish", so an answer that reports an error can't reach the restore.
  if (numberMember(answer, "err") > 0) return sendEvent("onPostMigrationCodeError");
  if (numberMember(answer, "finish") != kExecuteStep) {
    // Stored only once the server has taken the code without an error, and only in the steps
    // before the execution.
    AppData::setString("inputContinueCode", fieldOf(migrationCodeParams_, "MIGRATION_CODE").asString());
    // DO is never sent; it only selects the event: 1 gives onPostMigrationCodeDo, any other value
    // onPostMigrationCodeCheck.
    return sendEvent(fieldOf(migrationCodeParams_, "DO").asInt() == 1 ? "onPostMigrationCodeDo"
                                                                        : "onPostMigrationCodeCheck");
  }
  // The order matters: "||" stops at an address that is not permitted, so restoreTransferredData
  // is not even called for it.
  if (!engine::isPermittedUrl(response.url) || !restoreTransferredData(answer)) {
    return failAnswer(protocol, "");
  }
  sendEvent("onPostMigrationCodeDone");
}

// The origin's database replaces this one, all or nothing; a dump that does not restore
// leaves the local data as it was.
bool DataServer::restoreTransferredData(const nlohmann::json& answer) {
  // "db" is a text that holds JSON, hence this second parse. A missing member or broken text gives
  // a value that is no object, and the test below ends the restore.
  const auto tables = nlohmann::json::parse(net::textMember(answer, "db").value_or(""), nullptr, false);
  DataUser* user = DataUser::getInstance();
  if (!tables.is_object() || !user->sqliteRestoreAllData(nlohmann::json({{"db", tables}}).dump())) {
    engine::logWarning("the transferred data could not be restored; nothing was changed");
    return false;
  }
  // From here on the database has been replaced. The code this device had issued belonged to the
  // data that is gone.
  dropIssuedCode();
  // The account that arrived is this device's now: its secret, and no token of the one before.
  keepDeviceSecret(answer);
  AppData::setString("accessToken", "");
  setTransferState("continueCodeDone", static_cast<int>(engine::Clock::now()), &DataUser::continueCodeDone);
  setTransferState("continueCodeTargetDevice", 1, &DataUser::continueCodeTargetDevice);
  // The server's TLS switch of this run survives the reset.
  const int useSsl = user->useSsl;
  // Runs after the restore, so that the user object is set up from the data that arrived; the TLS
  // switch is put back last, when neither call can change it any more.
  user->initialize();
  user->setUserStatus();
  user->useSsl = useSsl;
  // The candy stays only when the origin names the same platform. Otherwise, also with no "os" in
  // the answer, both balances are spent: 30 in userFreeCandy and 20 in userCandy make
  // consumeCandy(50).
  if (numberMember(answer, "os") != kThisPlatform) user->consumeCandy(user->userFreeCandy + user->userCandy);
  return true;
}

void DataServer::postMigrationFinish(const FieldMap& params) {
  // Has a map of its own, so a resend of the finish report does not depend on the parameters kept
  // for the code step.
  migrationFinishParams_ = params;
  postMigrationFinish();
}

void DataServer::postMigrationFinish() {
  Request request;
  request.url = Manager::getEnvApi2Url("/user/migrarionfinish/");
  request.body = codeBody(migrationFinishParams_);
  send(request, &DataServer::onPostMigrationFinishComplete);
}

void DataServer::onPostMigrationFinishComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostMigrationFinishComplete", kPostMigrationFinishId, &DataServer::postMigrationFinish};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // An error here sends the same event as in the code step. Local data is not touched in either
  // case, as the restore is already done.
  sendEvent(numberMember(answer, "err") > 0 ? "onPostMigrationCodeError" : "onPostMigrationCodeFinish");
}
