// Friendships between players and the guests offered before a live. The player is the
// token's holder: a request, a cancel and a removal act from the holder's side, and only the
// player a request is addressed to can accept or refuse it. Every action changes both
// players' rows at once. A computer-made player accepts a request as it comes. Refusals
// answer a text the client shows as it is.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/Clock.h"
#include "server/ComputerPlayers.h"
#include "server/DevServer.h"
#include "server/Friendships.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"
#include "server/SavedData.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

// Refusal texts. The actions below return one of these pointers, or null for success, so a new
// text must be non-null and must outlive the lock it is returned through, as a string literal
// does.
constexpr const char* kUnknownUser = "ユーザーが見つかりません";
constexpr const char* kSelf = "自分自身には申請できません";
constexpr const char* kAlreadyFriends = "すでに友達です";
constexpr const char* kAlreadyAsked = "すでに友達申請しています";
constexpr const char* kAskedByThem = "相手から友達申請が届いています";
constexpr const char* kOwnLimit = "友達の人数が上限に達しています";
constexpr const char* kTheirLimit = "相手の友達の人数が上限に達しています";
constexpr const char* kNoRequest = "友達申請が見つかりません";
constexpr const char* kNotFriends = "友達ではありません";

// Null means the id belongs to no computer-made player. The callers use that both as the test for
// the kind of player and as the lookup itself.
const ComputerPlayer* computerPlayer(const std::string& userId) {
  const auto& players = computerPlayers();
  const auto found = std::find_if(players.begin(), players.end(),
                                  [&userId](const ComputerPlayer& player) { return userId == player.userId; });
  return found == players.end() ? nullptr : &*found;
}

// The date in the form the player objects carry, in local time. tm_year counts from 1900 and
// tm_mon from 0, so a tm_year of 120 and a tm_mon of 0 print as "2020-01".
std::string dateText(long long unixSeconds) {
  const std::tm local = engine::Clock::localTime(unixSeconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// An empty column counts as a missing one, which lets calls nest: playerObject tries the profile's
// name, then the account's, then "". With an empty profile name and an account name of "Aki" the
// answer is "Aki".
std::string valueOr(const std::map<std::string, std::string>& row, const std::string& key, const std::string& fallback) {
  const auto found = row.find(key);
  return found == row.end() || found->second.empty() ? fallback : found->second;
}

}  // namespace

// The card a player leads with. A computer-made player has its own user object; for others it is
// read from the body of the latest party post, whose members routeProgress checked before keeping
// it.
nlohmann::json DevServer::leaderOf(const std::string& userId) {
  if (const ComputerPlayer* player = computerPlayer(userId)) return userObject(*player, "");
  const auto party = saved_->latestProgressPost(userId, "party");
  // With exceptions turned off, a body that does not parse gives a discarded value, which is not
  // an object, so the next line turns it into an empty object. A player who has posted no party
  // ends up with the same empty object.
  auto leader = nlohmann::json::parse(party ? party->at("body") : "{}", nullptr, false);
  return leader.is_object() ? leader : nlohmann::json::object();
}

// The user object of userId as viewer sees it. It takes no lock itself: the routes call it inside
// locked, since it reads the friendships, the accounts, the records and the saved posts.
nlohmann::json DevServer::playerObject(const std::string& userId, const std::string& viewer) {
  // Worked out before the computer-made players leave the function, because both kinds of object
  // carry it: the player's id when the two are friends, an empty text when they are not.
  const bool friends = friendships_->status(viewer, userId) == Friendships::kFriends;
  const std::string friendId = friends ? userId : "";
  if (const ComputerPlayer* player = computerPlayer(userId)) return userObject(*player, friendId);
  const auto account = store_->user(userId).value_or(UserStore::Row{});
  const auto profile = records_->profile(userId).value_or(PlayerRecords::Row{});
  nlohmann::json object = {{"userid", userId},
                           {"username", valueOr(profile, "name", valueOr(account, "name", ""))},
                           {"userrank", valueOr(profile, "user_rank", valueOr(account, "user_rank", "1"))},
                           {"plateid", valueOr(profile, "plate_id", "0")},
                           {"friendid", friendId}};
  const nlohmann::json leader = leaderOf(userId);
  for (const char* key : {"lcharaid", "lcharalv", "lcharaskilllv", "lcharalife", "lcharavocal", "lcharaperform",
                          "lcharavisual", "lcharastatus"}) {
    // Set for each key even when leaderOf gave an empty object, so the members are present for a
    // player without a party too.
    object[key] = textOf(leader, key);
  }
  const auto login = saved_->latestProgressPost(userId, "login");
  // A login post wins over a party post even if the party post is newer; the party post counts
  // only when there is no login. With neither, the current time stands in, so the date is filled
  // in any case.
  const auto seen = login ? login : saved_->latestProgressPost(userId, "party");
  const long long now = engine::Clock::now();
  const std::string updated = dateText(seen ? std::stoll(seen->at("received_at")) : now);
  object["userinfoupdatedate"] = updated;
  object["userinforegistdate"] = dateText(records_->registeredAt(userId, now));
  object["updatedate"] = updated;
  return object;
}

// Adds both directions of the friendship to the user object: "requestingstatus" is the viewer's
// side towards the player, "requestedstatus" the player's side towards the viewer. Swapping the
// arguments would show a sent request as a received one.
nlohmann::json DevServer::searchedObject(const std::string& userId, const std::string& viewer) {
  nlohmann::json object = playerObject(userId, viewer);
  object["requestingstatus"] = std::to_string(friendships_->status(viewer, userId));
  object["requestedstatus"] = std::to_string(friendships_->status(userId, viewer));
  return object;
}

bool DevServer::isPlayer(const std::string& userId) { return computerPlayer(userId) || store_->hasUser(userId); }

// Returns null when done, or the text of the first check that fails. The caller holds the lock
// over the whole call, so that the checks still hold when the row is written.
const char* DevServer::askFriend(const std::string& user, const std::string& target) {
  if (target == user) return kSelf;
  if (!isPlayer(target)) return kUnknownUser;
  if (friendships_->status(user, target) == Friendships::kFriends) return kAlreadyFriends;
  if (friendships_->status(user, target) == Friendships::kAsking) return kAlreadyAsked;
  // A request that crosses one from the other side is refused, not turned into a friendship; the
  // player has to accept the one already waiting.
  if (friendships_->status(target, user) == Friendships::kAsking) return kAskedByThem;
  // The comparison is >= because the friendship would add one more: a player with kFriendLimit
  // friends is refused, one with a single place left is not.
  if (friendships_->friendCount(user) >= kFriendLimit) return kOwnLimit;
  // For a real player only the request is written. Their own limit is not looked at here but in
  // answerFriend, since their count can change before they answer.
  if (!computerPlayer(target)) {
    friendships_->ask(user, target);
    return nullptr;
  }
  // A computer-made player becomes a friend within this call, so its limit has to be checked now.
  if (friendships_->friendCount(target) >= kFriendLimit) return kTheirLimit;
  friendships_->befriend(user, target);
  return nullptr;
}

// Here user is the one answering and asker the one who sent the request. The status is read from
// asker to user, so players cannot accept a request they sent themselves: that one runs the other
// way and gives kNoRequest.
const char* DevServer::answerFriend(const std::string& user, const std::string& asker, bool accept) {
  if (friendships_->status(asker, user) != Friendships::kAsking) return kNoRequest;
  if (!accept) {
    friendships_->drop(asker, user);
    return nullptr;
  }
  // Both counts are checked at acceptance, as either may have grown since the request. A refusal
  // here leaves the request waiting, so it can be accepted once there is room; refusing a request,
  // above, needs no room.
  if (friendships_->friendCount(user) >= kFriendLimit) return kOwnLimit;
  if (friendships_->friendCount(asker) >= kFriendLimit) return kTheirLimit;
  friendships_->befriend(asker, user);
  return nullptr;
}

// Serves both cancel and remove: status is the state the pair must be in, and it also picks the
// refusal text. If a request was accepted just before its sender cancels it, the status is
// kFriends and not kAsking, so the cancel answers kNoRequest and the friendship stays.
const char* DevServer::endFriend(const std::string& user, const std::string& target, int status) {
  if (friendships_->status(user, target) != status) return status == Friendships::kFriends ? kNotFriends : kNoRequest;
  friendships_->drop(user, target);
  return nullptr;
}

// Routes that only read are registered with Post, those that change a friendship with postOnce, so
// that a repeated sending does not act twice.
void DevServer::routeFriends() {
  // A list of the player's peers of one status, as user objects under one member.
  const auto list = [this](const char* path, const char* member, int status, bool outgoing) {
    server_->Post(path, [this, member, status, outgoing](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      nlohmann::json rows = nlohmann::json::array();
      // The lock is taken once for the ids and again for each player object, so other requests can
      // run in between; the list is not a picture of one single moment.
      for (const std::string& peer : locked([&] { return friendships_->peers(*user, status, outgoing); })) {
        rows.push_back(locked([&] { return playerObject(peer, *user); }));
      }
      answerJson(response, {{"status", "OK"}, {member, rows}});
    });
  };
  // The three lists differ only in status and direction: friends, players this one has asked, and
  // players who have asked this one. All of them answer under the member "friend".
  list("/api/v1/friend/list/", "friend", Friendships::kFriends, true);
  list("/api/v1/friend/requesting/", "friend", Friendships::kAsking, true);
  list("/api/v1/friend/requested/", "friend", Friendships::kAsking, false);

  server_->Post("/api/v1/friend/summary/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : locked([&] { return friendships_->rowsOf(*user); })) {
      // The status goes out as a JSON number here, while searchedObject sends its statuses as
      // text.
      rows.push_back({{"userinfoid", row.at("from_id")}, {"friendid", row.at("to_id")}, {"status", std::stoi(row.at("status"))}});
    }
    answerJson(response, {{"status", "OK"}, {"summary", rows}});
  });

  // Friends first, then the computer-made players who are not.
  server_->Post("/api/v1/friend/guest/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto friends = locked([&] { return friendships_->peers(*user, Friendships::kFriends, true); });
    nlohmann::json guests = nlohmann::json::array();
    for (const std::string& peer : friends) guests.push_back(locked([&] { return playerObject(peer, *user); }));
    for (const ComputerPlayer& player : computerPlayers()) {
      // Friends who are computer-made were already added above with their friendid, so they are
      // skipped here; otherwise they would appear twice, the second time as strangers.
      if (std::find(friends.begin(), friends.end(), player.userId) == friends.end()) guests.push_back(userObject(player, ""));
    }
    answerJson(response, {{"status", "OK"}, {"guest", guests}});
  });

  server_->Post("/api/v1/friend/search/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string target = textOf(*body, "searchuserid");
    const auto found = locked([&]() -> std::optional<nlohmann::json> {
      // Searching for oneself gets the same answer as an unknown id.
      if (target == *user || !isPlayer(target)) return std::nullopt;
      return searchedObject(target, *user);
    });
    if (!found) return answerStatus(response, kUnknownUser);
    answerJson(response, {{"status", "OK"}, {"userinfo", nlohmann::json::array({*found})}});
  });

  server_->Post("/api/v1/friend/msearch/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    // The game asks for its best friends, who are friends: never more than a friend list holds.
    if (!body || !(*body)["searchusers"].is_array() || (*body)["searchusers"].size() > kFriendLimit) {
      return answerStatus(response, "NG_REQUEST");
    }
    const nlohmann::json& wanted = (*body)["searchusers"];
    nlohmann::json found = nlohmann::json::array();
    for (const auto& entry : wanted) {
      // An entry that is not an object is looked up as an empty id instead of failing the request.
      // Each entry adds one answer in the order asked, and players not found are marked by
      // "userexits" false, not left out.
      const std::string target = entry.is_object() ? textOf(entry, "searchuserid") : "";
      found.push_back(locked([&]() -> nlohmann::json {
        if (target == *user || !isPlayer(target)) return {{"userexits", false}, {"userid", target}};
        nlohmann::json object = searchedObject(target, *user);
        object["userexits"] = true;
        return object;
      }));
    }
    answerJson(response, {{"status", "OK"}, {"userinfo", found}});
  });

  // An action on the player named by "searchuserid"; the handler answers null or a refusal.
  const auto action = [this](const char* path, std::function<const char*(const std::string&, const std::string&)> act) {
    postOnce(path, [this, act](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      if (!body || !(*body)["searchuserid"].is_string()) return answerStatus(response, "NG_REQUEST");
      // The check and the change run under one lock, so two requests cannot both pass a limit or a
      // status check before either writes.
      const char* refusal = locked([&] { return act(*user, (*body)["searchuserid"].get<std::string>()); });
      answerStatus(response, refusal ? refusal : "OK");
    });
  };
  action("/api/v1/friend/request/", [this](const std::string& user, const std::string& target) { return askFriend(user, target); });
  action("/api/v1/friend/accept/", [this](const std::string& user, const std::string& target) { return answerFriend(user, target, true); });
  action("/api/v1/friend/refuse/", [this](const std::string& user, const std::string& target) { return answerFriend(user, target, false); });
  action("/api/v1/friend/cancel/", [this](const std::string& user, const std::string& target) {
    return endFriend(user, target, Friendships::kAsking);
  });
  action("/api/v1/friend/remove/", [this](const std::string& user, const std::string& target) {
    return endFriend(user, target, Friendships::kFriends);
  });
}

int DevServer::friendshipStatus(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  return friendships_->status(from, to);
}

// The same rules as the request route, for callers that do not come through it: askFriend takes no
// lock, so it is taken here. Null means the request was made, or accepted at once by a
// computer-made player.
const char* DevServer::requestFriendship(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  return askFriend(from, to);
}

}  // namespace devserver
