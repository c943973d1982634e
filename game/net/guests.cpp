// The guests offered before a live: other players whose leader card can join it. The list
// is kept between lives until the live start clears it.
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/HttpClient.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/FriendRecords.h"

void DataServer::getServerGuestList() {
  if (!guestList_.empty()) return sendEvent("onGetGuestListComplete");
  Request request;
  request.url = Manager::getEnvApiUrl("/friend/guest/");
  send(request, &DataServer::onGetServerGuestListComplete);
}

void DataServer::onGetServerGuestListComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onGetGuestListComplete", kGuestListId, &DataServer::getServerGuestList};
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  guestList_.clear();
  const auto rows = answer.find("guest");
  if (rows != answer.end() && rows->is_array()) {
    for (const auto& guest : *rows) {
      if (!guest.is_object()) continue;
      guestList_.push_back(net::friendRecord(guest, net::FriendRecordKind::guest));
      // Before the tutorial ends the first guest is the only one.
      if (!DataUser::getInstance()->isTutorialEnd) break;
    }
  }
  sendEvent(protocol.eventName);
}
