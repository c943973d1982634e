// The player's public face: the user record other players see, the profile with its record
// counts, any player's profile for the profile popup, and the report of another player.
#include <array>
#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

// Sends the player's name, plate, comment and song counts to the game server, fetches a profile
// for the popup and reports another player. The methods that take arguments keep them in members
// and hand over to a sending step that takes none; the answer handler passes that step on in its
// Protocol, so a repeat sends the same values. A pending name, plate or comment reaches the local
// user record only after its answer is accepted, and is dropped when the server refuses it. The
// fetch and the upload both fill userProfile_.
constexpr const char* kStatusBadUserInfo = "12302";
constexpr const char* kStatusBadProfile = "12502";
constexpr int kDifficulties = 5;
constexpr std::array<const char*, kDifficulties> kSuffixes = {"easy", "normal", "hard", "expert", "mother"};
constexpr std::array<const char*, 3> kCountNames = {"clearcount", "fullcombo", "playcount"};
constexpr std::array<const char*, 7> kProfileTexts = {
    "comment", "editstatus", "plateid", "requestedstatus", "requestingstatus", "pcharaid", "pcharastatus"};

// Per difficulty: songs cleared, songs with a full combo, clears over all songs.
struct ProfileCounts {
  // The first index is the kind, in the order of kCountNames, the second the difficulty less one.
  // The braces zero the counts, which the additions in profileCounts rely on.
  std::array<std::array<int, kDifficulties>, 3> counts{};
};

ProfileCounts profileCounts() {
  ProfileCounts result;
  for (const FieldMap& record : DataUser::getInstance()->userMusic_get()) {
    const int d = fieldOf(record, "DIFFICULTY").asInt();
    // DIFFICULTY runs from 1 to 5; any other value would index outside the arrays, so its row is
    // left out.
    if (d < 1 || d > kDifficulties) continue;
    const int clears = fieldOf(record, "CELAR_COUNT").asInt();
    const int fullCombos = fieldOf(record, "FULL_COMBO_COUNT").asInt();
    const auto i = static_cast<size_t>(d - 1);
    // The first two kinds count songs, the third adds up clears. A row of difficulty 2 with 3
    // clears and 1 full combo adds 1 to counts[0][1], 1 to counts[1][1] and 3 to counts[2][1].
    result.counts[0][i] += clears >= 1 ? 1 : 0;
    result.counts[1][i] += fullCombos >= 1 ? 1 : 0;
    result.counts[2][i] += clears;
  }
  return result;
}

// Kind 1 with difficulty index 2 gives "fullcombohard". The same text is the member name in the
// request and the answer and the key in userProfile_, so renaming an entry of either array changes
// all three.
std::string countKey(size_t kind, size_t difficulty) { return std::string(kCountNames[kind]) + kSuffixes[difficulty]; }

}  // namespace

// Both pending values are emptied because an earlier post still waiting for acceptance may have
// left one behind; sendUserInfo then takes everything from the local record.
void DataServer::postUserInfo() {
  nameToSave_.reset();
  plateToSave_.reset();
  sendUserInfo();
}

void DataServer::postUserInfo(const std::string& name) {
  nameToSave_ = name;
  plateToSave_.reset();
  sendUserInfo();
}

void DataServer::postUserInfoWithPlate(int plateId) {
  nameToSave_.reset();
  plateToSave_ = plateId;
  sendUserInfo();
}

void DataServer::sendUserInfo() {
  const FieldMap info = userInfo();
  Request request;
  request.url = Manager::getEnvApiUrl("/user/update2/");
  // A pending name or plate wins over the stored one. The request carries all three members even
  // when only one changes.
  request.body = net::bodyText({{"username", nameToSave_.value_or(fieldOf(info, "USER_NAME").asString())},
                                {"userrank", std::to_string(fieldOf(info, "USER_RANK").asInt())},
                                {"plateid", std::to_string(plateToSave_.value_or(fieldOf(info, "PLATE_ID").asInt()))}});
  send(request, &DataServer::onPostUserInfoComplete);
}

void DataServer::onPostUserInfoComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostUserInfoComplete", kPostUserInfoId, &DataServer::sendUserInfo};
  protocol.specialStatus = kStatusBadUserInfo;
  protocol.onSpecialStatus = &DataServer::refuseUserInfo;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Stored only now, so a refused or failed post leaves the local record as it was.
  if (nameToSave_) userLink_->storeInfoText("USER_NAME", *nameToSave_);
  if (plateToSave_) userLink_->storeInfoText("PLATE_ID", std::to_string(*plateToSave_));
  // Has to be read before the reset below, and before the event, so that a listener can tell a
  // rename from a post without a new name.
  userInfoRenamed_ = nameToSave_.has_value();
  nameToSave_.reset();
  plateToSave_.reset();
  sendEvent(protocol.eventName);
}

void DataServer::getServerUserProfile(const std::string& userId) {
  profileUserId_ = userId;
  getServerUserProfile();
}

void DataServer::getServerUserProfile() {
  Request request;
  request.url = Manager::getEnvApiUrl("/user/profget/");
  request.body = net::bodyText({{"userid", profileUserId_}});
  send(request, &DataServer::onGetUserProfileComplete);
}

void DataServer::onGetUserProfileComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetUserProfileComplete", kUserProfileId, &DataServer::getServerUserProfile};
  // Any answer empties the profile first: a refused one leaves nothing stale behind.
  const bool answered = response.succeed && response.responseCode == 200 && !Manager::trim(response.data).empty();
  // This must come before acceptAnswer, because a refused answer returns right after it. A failed
  // transfer, a code other than 200 or a blank body keeps the previous profile.
  if (answered) userProfile_.clear();
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // A member the answer lacks is stored as empty text, so after an accepted answer all these keys
  // exist.
  for (const char* key : kProfileTexts) userProfile_[key] = net::textMember(answer, key).value_or("");
  for (size_t kind = 0; kind < kCountNames.size(); ++kind) {
    for (size_t d = 0; d < kDifficulties; ++d) {
      const std::string key = countKey(kind, d);
      userProfile_[key] = net::textMember(answer, key.c_str()).value_or("");
    }
  }
  sendProfileEvent(protocol.eventName);
}

void DataServer::postUserProfile() {
  commentToSave_.reset();
  sendUserProfile();
}

void DataServer::postUserProfile(const std::string& comment) {
  commentToSave_ = comment;
  sendUserProfile();
}

// Counts the songs anew at each send, so a repeat carries the figures of that moment together with
// the same pending comment.
void DataServer::sendUserProfile() {
  const FieldMap info = userInfo();
  const std::string comment = commentToSave_.value_or(fieldOf(info, "COMMENT").asString());
  const ProfileCounts counts = profileCounts();
  // A list with one pair led by text becomes a JSON object here, not an array, and ordered_json
  // keeps the members in the order they are added.
  nlohmann::ordered_json body = {{"comment", comment}};
  for (size_t kind = 0; kind < kCountNames.size(); ++kind) {
    for (size_t d = 0; d < kDifficulties; ++d) body[countKey(kind, d)] = std::to_string(counts.counts[kind][d]);
  }
  if (!AppData::getBool("IS_PROFILE_SEND")) {
    // Until the figures were sent once, the popup draws them from here.
    userProfile_.clear();
    const FieldMap leader = DataUser::getInstance()->getLeaderCharaInfo();
    userProfile_["comment"] = comment;
    userProfile_["plateid"] = fieldOf(info, "PLATE_ID").asString();
    // These states and the counts below go in as numbers, while onGetUserProfileComplete stores
    // text under the same keys; code that reads userProfile_ can meet either type.
    userProfile_["editstatus"] = 0;
    userProfile_["requestedstatus"] = 0;
    userProfile_["requestingstatus"] = 0;
    userProfile_["pcharaid"] = std::to_string(fieldOf(leader, "CHARA_ID").asInt());
    userProfile_["pcharastatus"] = std::to_string(fieldOf(leader, "STATUS").asInt());
    for (size_t kind = 0; kind < kCountNames.size(); ++kind) {
      for (size_t d = 0; d < kDifficulties; ++d) userProfile_[countKey(kind, d)] = counts.counts[kind][d];
    }
  }
  Request request;
  request.url = Manager::getEnvApiUrl("/user/profupdate/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostUserProfileComplete);
}

void DataServer::onPostUserProfileComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostUserProfileComplete", kPostUserProfileId, &DataServer::sendUserProfile};
  protocol.specialStatus = kStatusBadProfile;
  protocol.onSpecialStatus = &DataServer::refuseProfile;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  if (commentToSave_) userLink_->storeInfoText("COMMENT", *commentToSave_);
  commentToSave_.reset();
  sendProfileEvent(protocol.eventName);
}

void DataServer::refuseUserInfo() {
  nameToSave_.reset();
  plateToSave_.reset();
  showInvalidNamePopup();
}

// Shows the same popup as a refused name. Dropping the comment keeps the refused text from being
// stored by a later accepted answer.
void DataServer::refuseProfile() {
  commentToSave_.reset();
  showInvalidNamePopup();
}

void DataServer::postViolationReport(const std::string& violator, int reasonId, int quiet, int fromSystem) {
  violatorUserId_ = violator;
  violationReasonId_ = reasonId;
  // Stays on the device: it only decides about the popup after the answer and is not part of the
  // request.
  violationQuiet_ = quiet;
  violationFromSystem_ = fromSystem != 0;
  postViolationReport();
}

void DataServer::postViolationReport() {
  Request request;
  request.url = Manager::getEnvApiUrl("/user/violataion/");
  request.body = net::bodyText({{"violator", violatorUserId_},
                                {"reasonid", std::to_string(violationReasonId_)},
                                {"fromsystem", violationFromSystem_ ? "1" : "0"}});
  send(request, &DataServer::onPostViolationReportComplete);
}

void DataServer::onPostViolationReportComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostViolationReportComplete", kViolationReportId, &DataServer::postViolationReport};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  sendProfileEvent(protocol.eventName);
  // The event has gone out by now in either case; only the popup depends on the quiet value being
  // 0 and on a linked scene.
  if (violationQuiet_ != 0 || !sceneLink_) return;
  sceneLink_->showPopup({{"type", 0},
                         {"title", "通報完了"},
                         {"message", "通報しました"},
                         {"positiveSelector", ""},
                         {"positiveBtnTitle", "OK"}});
}

// The profile popup is told directly, after the general event. Without a linked scene only the
// general event goes out.
void DataServer::sendProfileEvent(const std::string& name) {
  sendEvent(name);
  if (sceneLink_) sceneLink_->eventToProfilePopup(name);
}
