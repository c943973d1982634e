// Friend requests: the friend summary the home screen reads for its friend badge, and a
// request sent to another player.
#include <nlohmann/json.hpp>

#include "app/Manager.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

void DataServer::getServerFriendSummary() {
  Request request;
  request.url = Manager::getEnvApiUrl("/friend/summary/");
  send(request, &DataServer::onGetServerFriendSummaryComplete);
}

void DataServer::onGetServerFriendSummaryComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetFriendSummaryComplete", kFriendSummaryId, &DataServer::getServerFriendSummary};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  friendSummary_.clear();
  const auto rows = answer.find("summary");
  if (rows != answer.end() && rows->is_array()) {
    for (const auto& row : *rows) {
      const auto status = row.is_object() ? row.find("status") : row.end();
      friendSummary_.push_back(
          {{"USER_ID", net::textMember(row, "userinfoid").value_or("")},
           {"FRIEND_ID", net::textMember(row, "friendid").value_or("")},
           {"STATUS", status != row.end() && status->is_number_integer() ? status->get<int>() : 0}});
    }
  }
  sendEvent(protocol.eventName);
}

void DataServer::postFriendRequest(const std::string& userId) {
  friendRequestUserId_ = userId;
  postFriendRequest();
}

void DataServer::postFriendRequest() {
  Request request;
  request.url = Manager::getEnvApiUrl("/friend/request/");
  request.body = nlohmann::json{{"searchuserid", friendRequestUserId_}}.dump();
  send(request, &DataServer::onPostFriendRequestComplete);
}

void DataServer::onPostFriendRequestComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostFriendRequestComplete", kPostFriendRequestId, &DataServer::postFriendRequest};
  protocol.onOtherStatus = &DataServer::onRefusedFriendRequest;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  sendEvent(protocol.eventName);
}

void DataServer::onRefusedFriendRequest(const std::string& status) {
  if (!sceneLink_) return;
  sceneLink_->showPopup(
      {{"type", 0}, {"title", "友達申請"}, {"message", status}, {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
}
