/*
 * Counts the player's friends and incoming requests from the server's friend summary and compares
 * them with the counts stored in AppData. Calling it can also write to the user data, so it is
 * more than a query.
 */
#include "framework/FriendBadge.h"

#include <algorithm>
#include <string>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "net/DataServer.h"

namespace friendbadge {

namespace {
constexpr int kFriendStatus = 2;
constexpr int kRequestStatus = 1;
}  // namespace

int count() {
  DataUser* user = DataUser::getInstance();
  FieldMap info = user->userInfo_get();
  const std::string me = fieldOf(info, "USER_ID").asString();
  int friends = 0;
  int requests = 0;
  for (const FieldMap& row : DataServer::getInstance()->getFriendSummary()) {
    const int status = fieldOf(row, "STATUS").asInt();
    // Friends are counted on rows the player owns, requests on rows that name the player as the
    // friend; other statuses add nothing.
    if (fieldOf(row, "USER_ID").asString() == me) {
      friends += status == kFriendStatus ? 1 : 0;
    } else if (fieldOf(row, "FRIEND_ID").asString() == me) {
      requests += status == kRequestStatus ? 1 : 0;
    }
  }
  // Only ever raised: losing friends leaves the recorded maximum alone.
  if (fieldOf(info, "USER_FRIEND_MAX").asInt() < friends) {
    info["USER_FRIEND_MAX"] = std::to_string(friends);
    user->userInfo_update(info);
  }
  // Each difference is clamped by itself, so lost friends cannot hide new requests: friends 5
  // after 8 and requests 3 after 1 give 0 + 2 = 2.
  return std::max(0, friends - AppData::getInt("PAST_FRIEND_COUNT0")) +
         std::max(0, requests - AppData::getInt("PAST_FRIEND_COUNT2"));
}

}  // namespace friendbadge
