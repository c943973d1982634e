// Friend requests between two registered players and the computer-made ones, over real HTTP
// to the local game server: every action changes both sides, only the addressee answers a
// request, and refusals come back as the server's text in the action's popup.
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "data/user/DataUser.h"
#include "net/FriendRecords.h"

namespace {

// Runs friend actions through the real client and compares three views of the result: the event or
// popup, the server's status in both directions, and the client's lists. SetUp registers two
// players on one device, and since the client carries one player's token at a time, a test calls
// become() before it acts for the other side. act() goes through send() and turns the outcome into
// one text, which lets a table of steps be checked in a loop.
class FriendTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(registerAndLogIn());
    anna = fieldOf(user.row, "USER_ID").asString();
    // The second registration starts from an empty id, as the first did, so that it gives another
    // player; the device is left holding ben.
    user.row["USER_ID"] = "";
    ASSERT_NO_FATAL_FAILURE(registerAndLogIn());
    ben = fieldOf(user.row, "USER_ID").asString();
  }

  // The device now holds the player's data: the next requests carry that player's token.
  void become(const std::string& id) {
    // The id must come from registerAndLogIn(), which files the device secret that goes back with
    // it. The token has to be asked for after this, or it would belong to the previous player.
    holdPlayer(id);
    client->requestToken();
    ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
    scene.events.clear();
    scene.popups.clear();
  }

  // Sends the action and waits for its event or its refusal popup; "" when it went through,
  // else the popup's title and message.
  std::string act(const std::string& name, const std::string& target) {
    scene.events.clear();
    scene.popups.clear();
    const std::string event = send(name, target);
    // Not a fatal assertion, because those need a function that returns void. A transport failure
    // raises an alert, which is neither outcome, so the wait would then run to its time limit and
    // fail here.
    EXPECT_TRUE(pumpUntil([&] { return hasEvent(event) || !scene.popups.empty(); }));
    if (scene.popups.empty()) return "";
    return fieldOf(scene.popups[0], "title").asString() + ":" + fieldOf(scene.popups[0], "message").asString();
  }

  // Sends one action; answers the event its success sends.
  std::string send(const std::string& name, const std::string& target) {
    if (name == "request") client->postFriendRequest(target);
    if (name == "cancel") client->postFriendCancel(target);
    if (name == "accept") client->postFriendAccept(target);
    if (name == "refuse") client->postFriendRefuse(target);
    if (name == "remove") client->postFriendRemove(target);
    // Events are matched letter by letter, so the small p in the name for "remove" has to stay as
    // the client sends it. An unknown action sends nothing and makes at() throw.
    const std::map<std::string, std::string> events = {{"request", "onPostFriendRequestComplete"},
                                                       {"cancel", "onPostFriendCancelComplete"},
                                                       {"accept", "onPostFriendAcceptComplete"},
                                                       {"refuse", "onPostFriendRefuseComplete"},
                                                       {"remove", "onpostFriendRemoveComplete"}};
    return events.at(name);
  }

  std::vector<std::string> idsOf(const FieldMapList& rows) {
    std::vector<std::string> ids;
    for (const FieldMap& row : rows) ids.push_back(fieldOf(row, "USER_ID").asString());
    return ids;
  }

  std::string anna, ben;
};

}  // namespace

TEST_F(FriendTest, each_action_changes_both_sides_and_only_the_addressee_answers) {
  struct Step {
    bool byAnna;
    const char* action;
    std::string refusal;  // "" when the server takes it
    // Status as one side holds it toward the other: 0 is no tie, 1 an open request sent by that
    // side, 2 a friendship.
    int annaToBen, benToAnna;
  };
  // Steps build on one another, and a refused one repeats the numbers of the row before. Anna's
  // request gives 1, 0; her own accept finds nothing, because the request is addressed to ben.
  // Ben's refusal gives 0, 0. After a new request ben cannot cancel what anna sent, but she can. A
  // third request and ben's accept give 2, 2, and one remove by anna clears both sides, so ben's
  // remove is refused.
  const std::vector<Step> steps = {
      {true, "request", "", 1, 0},
      {true, "request", "友達申請:すでに友達申請しています", 1, 0},
      {false, "request", "友達申請:相手から友達申請が届いています", 1, 0},
      {true, "accept", "友達申請:友達申請が見つかりません", 1, 0},
      {false, "refuse", "", 0, 0},
      {true, "request", "", 1, 0},
      {false, "cancel", "友達申請:友達申請が見つかりません", 1, 0},
      {true, "cancel", "", 0, 0},
      {true, "request", "", 1, 0},
      {false, "accept", "", 2, 2},
      {true, "request", "友達申請:すでに友達です", 2, 2},
      {true, "remove", "", 0, 0},
      {false, "remove", "友達解除:友達ではありません", 0, 0},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    ASSERT_NO_FATAL_FAILURE(become(step.byAnna ? anna : ben));
    EXPECT_EQ(act(step.action, step.byAnna ? ben : anna), step.refusal) << "step " << i;
    EXPECT_EQ(server->friendshipStatus(anna, ben), step.annaToBen) << "step " << i;
    EXPECT_EQ(server->friendshipStatus(ben, anna), step.benToAnna) << "step " << i;
  }
  ASSERT_NO_FATAL_FAILURE(become(anna));
  EXPECT_EQ(act("request", anna), "友達申請:自分自身には申請できません");
  EXPECT_EQ(act("request", "123456789012"), "友達申請:ユーザーが見つかりません");
}

TEST_F(FriendTest, both_players_lists_the_summary_the_search_and_the_guests_follow_the_requests) {
  ASSERT_NO_FATAL_FAILURE(become(anna));
  ASSERT_EQ(act("request", ben), "");
  client->getServerRequestingFriendList();
  ASSERT_TRUE(waitForEvent("onGetServerRequestingFriendListComplete"));
  EXPECT_EQ(idsOf(client->getRequestingFriendList()), std::vector<std::string>{ben});
  EXPECT_EQ(fieldOf(client->getRequestingFriendList()[0], "IS_FRIEND").asString(), "0");

  ASSERT_NO_FATAL_FAILURE(become(ben));
  client->getServerFriendSummary();
  ASSERT_TRUE(waitForEvent("onGetFriendSummaryComplete"));
  ASSERT_EQ(client->getFriendSummary().size(), 1u);
  // The row runs from sender to addressee, so anna is USER_ID although ben is the one asking for
  // it.
  EXPECT_EQ(fieldOf(client->getFriendSummary()[0], "USER_ID").asString(), anna);
  EXPECT_EQ(fieldOf(client->getFriendSummary()[0], "FRIEND_ID").asString(), ben);
  EXPECT_EQ(fieldOf(client->getFriendSummary()[0], "STATUS").asInt(), 1);
  client->searchServerFriendInfo(anna);
  EXPECT_TRUE(client->getSearchedfriendInfo().empty()) << "emptied as the search goes out";
  ASSERT_TRUE(waitForEvent("onSearchServerFriendInfoComplete"));
  const FieldMap found = client->getSearchedfriendInfo();
  EXPECT_EQ(fieldOf(found, "USER_ID").asString(), anna);
  // Both numbers are seen from ben, who searches: he has sent nothing, 0, and has anna's open
  // request, 1.
  EXPECT_EQ(fieldOf(found, "REQUESTING_STATUS").asInt(), 0);
  EXPECT_EQ(fieldOf(found, "REQUESTED_STATUS").asInt(), 1);
  client->getServerRequestedFriendList();
  ASSERT_TRUE(waitForEvent("onGetServerRequestedFriendListComplete"));
  EXPECT_EQ(idsOf(client->getRequestedFriendList()), std::vector<std::string>{anna});
  ASSERT_EQ(act("accept", anna), "");

  // The new friend comes first among the guests, marked as a friend, before the computer players.
  DataUser::getInstance()->isTutorialEnd = true;
  client->clearGuestList();
  client->getServerGuestList();
  ASSERT_TRUE(waitForEvent("onGetGuestListComplete"));
  // DataUser is one shared instance that outlives this test, so the flag is put back.
  DataUser::getInstance()->isTutorialEnd = false;
  const FieldMapList guests = client->getGuestList();
  ASSERT_GT(guests.size(), 1u);
  EXPECT_EQ(fieldOf(guests[0], "USER_ID").asString(), anna);
  EXPECT_EQ(fieldOf(guests[0], "IS_FRIEND").asString(), "1");
  EXPECT_EQ(fieldOf(guests[1], "IS_FRIEND").asString(), "0");
  client->getServerFriendList();
  ASSERT_TRUE(waitForEvent("onGetFriendListComplete"));
  EXPECT_EQ(idsOf(client->getFriendList()), std::vector<std::string>{anna});

  // A computer-made player takes a request at once.
  ASSERT_EQ(act("request", "900000000002"), "");
  EXPECT_EQ(server->friendshipStatus("900000000002", ben), 2);
  client->getServerFriendList();
  ASSERT_TRUE(waitForEvent("onGetFriendListComplete"));
  // The extra parentheses keep the comma between the two ids from splitting the macro's arguments.
  EXPECT_EQ(idsOf(client->getFriendList()), (std::vector<std::string>{anna, "900000000002"}));

  scene.popups.clear();
  client->searchServerFriendInfo("000000000000");
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "title").asString(), "ID検索");
  EXPECT_TRUE(client->getSearchedfriendInfo().empty());
  // Holds because act() above emptied the events, which drops the one from the earlier successful
  // search.
  EXPECT_FALSE(hasEvent("onSearchServerFriendInfoComplete"));
}

// A transport failure offers the retry, which sends the same action with the same kept id.
TEST_F(FriendTest, a_failed_action_is_sent_again_to_its_own_path_with_the_kept_id) {
  ASSERT_NO_FATAL_FAILURE(become(anna));
  // The rows run in order: ben is asked, the request is cancelled, and he is asked again, so his
  // status goes 1, 0, 1. The remove goes to the computer-made player instead.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"request", "/api/v1/friend/request/"}, {"cancel", "/api/v1/friend/cancel/"},
      {"request", "/api/v1/friend/request/"}, {"remove", "/api/v1/friend/remove/"}};
  ASSERT_EQ(act("request", "900000000003"), "") << "a friend to remove later";
  for (const auto& entry : cases) {
    const std::string action = entry.first;
    const std::string path = entry.second;
    const int before = server->requestCount(path);
    // The fault lasts for one request, the default count, so the retry gets a normal answer.
    fault(path, "500");
    scene.alerts.clear();
    const std::string target = action == "remove" ? "900000000003" : ben;
    // send() and not act(): a transport failure shows an alert, while act() waits for an event or
    // a popup.
    send(action, target);
    ASSERT_TRUE(waitForAlert()) << action;
    scene.alerts[0].retry();
    // Both the failed attempt and the retry are counted, hence two more than before; a retry sent
    // to another path would leave this at one more.
    ASSERT_TRUE(pumpUntil([&] { return server->requestCount(path) == before + 2; })) << action;
  }
  // The count tells that a request arrived, not that its change is done, so the last status is
  // waited for.
  ASSERT_TRUE(pumpUntil([&] { return server->friendshipStatus(anna, "900000000003") == 0; }));
  EXPECT_EQ(server->friendshipStatus(anna, ben), 1) << "request, cancel, request again";
}

TEST(FriendRecord, copied_keys_are_texts_and_the_computed_ones_follow_the_list) {
  const nlohmann::json user = {{"userid", "42"},         {"lcharavocal", "10"}, {"lcharaperform", "20"},
                               {"lcharavisual", "30"},   {"friendid", ""},      {"requestingstatus", "2"},
                               {"userinfoupdatedate", "2026"}};
  const FieldMap guest = net::friendRecord(user, net::FriendRecordKind::guest);
  EXPECT_EQ(fieldOf(guest, "LEADER_CHARA_TOTAL").asInt(), 60);
  EXPECT_EQ(fieldOf(guest, "USER_INFO_UPDATE_TIME_STAMP").asInt(), 0) << "a date too short to read";
  EXPECT_EQ(fieldOf(guest, "IS_FRIEND").asString(), "0");
  EXPECT_EQ(guest.count("REQUESTING_STATUS"), 0u);
  EXPECT_EQ(fieldOf(guest, "USER_NAME").asString(), "") << "a missing member is the empty text";
  const FieldMap searched = net::friendRecord(user, net::FriendRecordKind::search);
  EXPECT_EQ(fieldOf(searched, "REQUESTING_STATUS").asString(), "2");
  EXPECT_EQ(searched.count("IS_FRIEND"), 0u);
  EXPECT_EQ(searched.count("UPDATE_AT"), 0u);
  const FieldMap best = net::friendRecord(user, net::FriendRecordKind::multiSearch);
  EXPECT_EQ(fieldOf(best, "FRIEND_TYPE").asInt(), 1);
  // The same JSON gave "0" as a guest, so here the flag comes from the kind of list.
  EXPECT_EQ(fieldOf(net::friendRecord(user, net::FriendRecordKind::friendList), "IS_FRIEND").asString(), "1");
}

TEST_F(NetTest, the_friend_summary_completes_and_a_refused_one_offers_the_retry) {
  registerAndLogIn();
  client->getServerFriendSummary();
  ASSERT_TRUE(waitForEvent("onGetFriendSummaryComplete"));
  EXPECT_TRUE(client->getFriendSummary().empty()) << "no one has asked yet";

  fault("/api/v1/friend/summary/", "500");
  // Both answers bring an event of the same name; without this the last wait would be met by the
  // first one.
  scene.events.clear();
  client->getServerFriendSummary();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onGetFriendSummaryComplete"));
}

// A search is held to what the game sends: its best friends, never more than a friend list
// holds. A longer one is refused with the request's error status.
TEST_F(NetTest, a_multi_search_longer_than_a_friend_list_is_refused_with_its_error_status) {
  registerAndLogIn();
  const size_t most = devserver::DevServer::kFriendLimit;
  // One id repeated: the length of the list counts, not the number of different players. The later
  // search with exactly the limit passes, which fixes the boundary.
  client->multiSearchServerFriendInfo(std::vector<std::string>(most + 1, "100000000001"));
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  EXPECT_EQ(scene.alerts[0].detail, "NG_REQUEST");
  client->multiSearchServerFriendInfo(std::vector<std::string>(most, "100000000001"));
  ASSERT_TRUE(waitForEvent("onMultiSearchServerFriendInfoComplete"));
  EXPECT_EQ(scene.alerts.size(), 1u);
}
