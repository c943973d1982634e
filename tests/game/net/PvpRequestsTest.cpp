// PvP room requests against the local game server: a private room filled by computer
// members and played through, the failures the screens hear as events, the poll's token
// renewal and the room requests' own short time-outs.
#include "NetFixture.h"

namespace {

std::string text(const FieldMap& row, const char* key) { return fieldOf(row, key).asString(); }

}  // namespace

class PvpRequestsTest : public NetTest {
 protected:
  // Polls until the rows satisfy done; false when they never do.
  bool pollUntil(const std::string& room, const std::function<bool(const FieldMapList&)>& done) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      scene.events.clear();
      client->getPvpRoom(room, false);
      if (!pumpUntil([&] { return !scene.events.empty(); })) return false;
      if (done(client->getSavedPvpRoom())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  static bool allAt(const FieldMapList& rows, size_t count, const char* status) {
    return rows.size() == count &&
           std::all_of(rows.begin(), rows.end(), [&](const FieldMap& row) { return text(row, "rst") == status; });
  }

  void update(const std::string& room, int from, int to, FieldMap values) {
    scene.events.clear();
    values["rid"] = room;
    values["rst"] = to;
    values["orst"] = from;
    client->pvpRoomUpdate(values, true);
    ASSERT_TRUE(waitForEvent("onPvpRoomUpdateComplete")) << from << "->" << to;
  }

  // Registers a further player, whose token the next requests carry.
  std::string newPlayer() {
    user.row["USER_ID"] = "";
    registerAndLogIn();
    return text(user.row, "USER_ID");
  }

  void become(const std::string& id) {
    holdPlayer(id);
    client->requestToken();
    ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
    scene.events.clear();
  }

  std::string createPrivateRoom() {
    client->pvpRoomCreate({{"rn", "プライベートライブ"}, {"rt", 1}, {"isp", 1}, {"eid", 1}, {"et", 1}, {"rnum", 4},
                           {"upcid", 4}, {"upcst", 0}, {"roid", 1}, {"rst", 90}, {"uv1", 0}, {"mv2", 0}});
    EXPECT_TRUE(waitForEvent("onPvpRoomCreateComplete"));
    return client->getCreatedPvpRoomId();
  }

  // A private room, named, that computer members join at once and act in at their pace.
  std::string openComputerRoom(double paceSeconds) {
    devserver::PvpSettings settings;
    settings.computerJoinSeconds = 0;
    settings.computerPaceSeconds = paceSeconds;
    server->setPvpSettings(settings);
    const std::string room = createPrivateRoom();
    EXPECT_FALSE(room.empty());
    EXPECT_EQ(client->isPrivate(), 1);
    // Unnamed, nobody joins.
    EXPECT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return allAt(rows, 1, "90"); }));
    update(room, 90, 100, {{"rn", "ないしょの部屋"}});
    return room;
  }
};

TEST_F(PvpRequestsTest, a_private_room_fills_with_computer_members_and_plays_through) {
  registerAndLogIn();
  const std::string room = openComputerRoom(0);
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return allAt(rows, 4, "200"); }));
  const FieldMapList members = client->getSavedPvpRoom();
  EXPECT_EQ(text(members[0], "un"), "みく \"q\"\\");
  EXPECT_EQ(text(members[0], "roid"), "1");
  EXPECT_EQ(text(members[0], "rnum"), "4");
  EXPECT_EQ(text(members[1], "upcid").empty(), false);

  update(room, 200, 300, {{"uv1", 3}, {"uv2", 0}});
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return rows.size() == 4 && text(rows[0], "mid") == "3"; }));
  EXPECT_EQ(text(client->getSavedPvpRoom()[0], "rst"), "300");
  update(room, 300, 400, {{"mdif", 2}, {"ut", 1200}});
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return allAt(rows, 4, "1000"); }));

  scene.events.clear();
  client->postPvpLive({{"rid", room}, {"mv1", 42}});
  ASSERT_TRUE(waitForEvent("onPostPvpLiveComplete"));
  EXPECT_EQ(text(client->getSavedPvpLiveData()[0], "mv1"), "42");

  // The score goes as text holding a decimal number.
  update(room, 1000, 1100, {{"mv2", "345678.000000"}, {"mv3", 99}});
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return allAt(rows, 4, "1100"); }));
  EXPECT_EQ(text(client->getSavedPvpRoom()[0], "mv2"), "345678");

  scene.events.clear();
  client->getPvpRelation({{"rid", room}});
  ASSERT_TRUE(waitForEvent("onGetPvpRelationComplete"));
  EXPECT_EQ(client->getSavedPvpRelationData().size(), 3u);

  // The points of that live are taken once, also when the first answer was lost and the
  // player tapped the retry.
  fault("/api/v1/pvp/point/", "lose");
  scene.alerts.clear();
  client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
  ASSERT_TRUE(waitForAlert());
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onPostPvpPointDataComplete"));
  EXPECT_TRUE(scene.popups.empty());
  EXPECT_EQ(fieldOf(client->getPvpPointData(), "eventpoint").asInt(), 40);
  scene.events.clear();
  client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "不正な操作です。\n(400)");

  client->getPvpEventSummary({{"EVENT_ID", 1}});
  ASSERT_TRUE(waitForEvent("onGetPvpEventSummaryComplete"));
  EXPECT_EQ(fieldOf(client->getPvpEventSummaryData(), "totaleventpoint").asInt(), 40);
  const int ownRank = fieldOf(client->getPvpEventSummaryData(), "pointranking").asInt();
  EXPECT_GE(ownRank, 1);
  client->getPvpEventPointRankingData({{"EVENT_ID", 1}, {"OFFSET", 0}, {"COUNT", 20}});
  ASSERT_TRUE(waitForEvent("onGetPvpEventPointRankingDataComplete"));
  const FieldMapList ranking = client->getPvpEventPointRankings();
  ASSERT_EQ(ranking.size(), 4u);  // the player and the three computer members
  EXPECT_EQ(fieldOf(ranking[ownRank - 1], "totaleventpoint").asInt(), 40);
  EXPECT_EQ(fieldOf(client->getPvpEventPointRankingMetaData(), "pointranking").asInt(), ownRank);
}

// The relations name each other member by user id with the friend state between the two:
// a friendship or a request either way is not 0. A room the holder is not in is refused.
// The cancel sent alone in the room may reach the server after the room filled: the member is
// let go all the same, with no error popup to send it again.
TEST_F(PvpRequestsTest, a_cancel_that_crosses_the_room_filling_lets_the_member_go) {
  registerAndLogIn();
  const std::string room = openComputerRoom(600);
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return allAt(rows, 4, "200"); }));

  scene.events.clear();
  client->cancelPvpRoom({{"rid", room}});
  ASSERT_TRUE(waitForEvent("onCancelPvpRoomComplete"));
  EXPECT_TRUE(scene.alerts.empty());
  for (const auto& row : server->pvpRoom(room)) EXPECT_NE(row.at("uid"), text(user.row, "USER_ID"));
}

TEST_F(PvpRequestsTest, relations_give_the_friend_state_of_each_other_member_of_own_rooms_only) {
  const std::string anna = newPlayer();
  const std::string cara = newPlayer();
  const std::string ben = newPlayer();
  client->postFriendRequest(anna);
  ASSERT_TRUE(waitForEvent("onPostFriendRequestComplete"));
  become(anna);
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = -1;
  server->setPvpSettings(settings);
  const std::string room = createPrivateRoom();
  update(room, 90, 100, {{"rn", "部屋"}});
  become(ben);
  client->pvpRoomJoin({{"rid", room}, {"upcid", 4}, {"upcst", 0}});
  ASSERT_TRUE(waitForEvent("onPvpRoomJoinComplete"));
  become(anna);
  settings.computerJoinSeconds = 0;
  server->setPvpSettings(settings);
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return rows.size() == 4; }));
  const std::string befriended = text(client->getSavedPvpRoom()[2], "uid");
  const std::string stranger = text(client->getSavedPvpRoom()[3], "uid");
  client->postFriendRequest(befriended);  // a computer member takes it at once
  ASSERT_TRUE(waitForEvent("onPostFriendRequestComplete"));

  scene.events.clear();
  client->getPvpRelation({{"rid", room}});
  ASSERT_TRUE(waitForEvent("onGetPvpRelationComplete"));
  std::map<std::string, int> states;
  for (const FieldMap& row : client->getSavedPvpRelationData()) {
    states[text(row, "friendid")] = fieldOf(row, "requestingstatus").asInt();
  }
  EXPECT_EQ(states, (std::map<std::string, int>{{ben, 1}, {befriended, 2}, {stranger, 0}}));

  become(cara);
  client->getPvpRelation({{"rid", room}});
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
}

TEST_F(PvpRequestsTest, room_failures_come_as_events_without_popups) {
  registerAndLogIn();
  server->setPvpSettings({-1, 0, 20, 300, 90, 600});
  struct Case {
    std::function<void()> send;
    const char* event;
  };
  const Case cases[] = {
      {[&] { client->pvpRoomJoin({{"rid", "00000"}, {"upcid", 4}}); }, "onPvpRoomJoinNotFound"},
      {[&] { client->pvpAutoJoin({{"eid", 1}, {"upcid", 4}}); }, "onPvpAutoJoinRoomNotFound"},
      {[&] { client->getPvpRoom("00000", false); }, "onGetPvpRoomNotFound"},
      {[&] { client->pvpRoomUpdate({{"rid", "00000"}, {"rst", 300}, {"orst", 200}}, true); }, "onGetPvpRoomNotFound"},
      {[&] { client->postPvpLive({{"rid", "00000"}, {"mv1", 1}}); }, "onPostPvpLiveNotFound"},
  };
  for (const Case& c : cases) {
    scene.events.clear();
    c.send();
    ASSERT_TRUE(waitForEvent(c.event)) << c.event;
  }
  EXPECT_TRUE(scene.alerts.empty());

  // A room already full is told apart from a missing one.
  const std::string room = createPrivateRoom();
  update(room, 90, 100, {{"rn", "部屋"}});
  server->setPvpSettings({0, 0, 20, 300, 90, 600});
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return rows.size() == 4; }));
  scene.events.clear();
  client->pvpRoomJoin({{"rid", room}});
  // The holder is in the room already: the join answers that room.
  ASSERT_TRUE(waitForEvent("onPvpRoomJoinComplete"));
  EXPECT_EQ(client->getJoinPvpRoomName(), "部屋");
  EXPECT_EQ(client->isPrivate(), 1);
}

// An expired token during polling is renewed once and the next poll goes through; a second
// refusal right after is a failed poll, not another renewal.
TEST_F(PvpRequestsTest, an_expired_token_while_polling_is_renewed_once) {
  registerAndLogIn();
  const std::string room = createPrivateRoom();
  scene.events.clear();
  fault("/api/v1/pvp/room/", "ng_token");
  const int tokensBefore = server->requestCount("/api/v1/token/get/");
  client->getPvpRoom(room, false);
  ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), tokensBefore + 1);
  EXPECT_FALSE(hasEvent("onGetPvpRoomComplete"));
  ASSERT_TRUE(pollUntil(room, [](const FieldMapList& rows) { return rows.size() == 1; }));

  fault("/api/v1/pvp/room/", "ng_token", 2);
  scene.events.clear();
  client->getPvpRoom(room, false);
  ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
  scene.events.clear();
  client->getPvpRoom(room, false);
  ASSERT_TRUE(waitForEvent("onGetPvpRoomFaild"));
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), tokensBefore + 2);
  EXPECT_TRUE(scene.alerts.empty());
}

// A room request gives up after 2 s to connect and 2 s to read; the requests after it keep
// their own longer time-outs.
TEST_F(PvpRequestsTest, room_requests_give_up_after_two_seconds_and_leave_other_requests_theirs) {
  registerAndLogIn();
  fault("/api/v1/pvp/room/", "delay", 1, 5000);
  client->getPvpRoom("123456", false);
  ASSERT_TRUE(waitForEvent("onGetPvpRoomFaild"));
  EXPECT_TRUE(scene.alerts.empty());

  fault("/api/v1/scoreevent/score/", "delay", 1, 5000);
  client->postScoreEventData({{"EVENT_ID", 1}, {"EVENT_POINT", 3}, {"SCORE", 10}});
  ASSERT_TRUE(waitForEvent("onPostScoreEventDataComplete"));
  EXPECT_TRUE(scene.alerts.empty());
}

// Each status a point post may answer: the balance kept or nothing, the event the live hears,
// and the refusals' popup with their code.
TEST_F(PvpRequestsTest, each_point_status_keeps_the_balance_or_nothing_and_says_which) {
  registerAndLogIn();
  server->setEventStanding(text(user.row, "USER_ID"), "pvpevent", 1, 75, 0, 0);
  struct Case {
    int code;
    const char* event;
    bool kept;
  };
  const Case cases[] = {{200, "onPostPvpPointDataComplete", true},    {201, "onPostPvpPointDataComplete20x", true},
                        {202, "onPostPvpPointDataComplete20x", true}, {300, "onPostPvpPointDataComplete300", true},
                        {301, "onPostPvpPointDataComplete301", true}, {302, "onPostPvpPointDataComplete", true},
                        {399, "onPostPvpPointDataComplete", true},    {400, "onPostPvpPointDataComplete40x", false},
                        {401, "onPostPvpPointDataComplete40x", false}};
  for (const Case& c : cases) {
    scene.events.clear();
    scene.popups.clear();
    server->setFault("/api/v1/pvp/point/", {"answer", 1, 0, 0, c.code});
    client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
    ASSERT_TRUE(pumpUntil([&] { return !scene.events.empty(); })) << c.code;
    EXPECT_EQ(scene.events, std::vector<std::string>{c.event}) << c.code;
    EXPECT_EQ(client->getPvpPointData().empty(), !c.kept) << c.code;
    EXPECT_EQ(fieldOf(client->getPvpPointData(), "eventpoint").asInt(), c.kept ? 75 : 0) << c.code;
    ASSERT_EQ(scene.popups.size(), c.kept ? 0u : 1u) << c.code;
    if (!c.kept) {
      EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "不正な操作です。\n(" + std::to_string(c.code) + ")");
    }
  }
  EXPECT_EQ(server->eventRanking("pvpevent", 1).front().at("total"), "75") << "a switched answer takes nothing";

  // Without a status the points count as taken.
  scene.events.clear();
  fault("/api/v1/pvp/point/", "mistyped");
  client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
  ASSERT_TRUE(waitForEvent("onPostPvpPointDataComplete"));
}

// A new point post forgets the last balance as it goes; a summary or a ranking page answered
// with a refusal forgets the one before.
TEST_F(PvpRequestsTest, a_new_post_or_a_refused_answer_leaves_nothing_stale) {
  registerAndLogIn();
  server->setEventStanding(text(user.row, "USER_ID"), "pvpevent", 1, 75, 0, 0);
  server->setFault("/api/v1/pvp/point/", {"answer", 1, 0, 0, 200});
  client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
  ASSERT_TRUE(pumpUntil([&] { return !scene.events.empty(); }));
  ASSERT_FALSE(client->getPvpPointData().empty());
  fault("/api/v1/pvp/point/", "delay", 1, 300);
  client->postPvpPointData({{"eventid", 1}, {"eventpoint", 40}});
  EXPECT_TRUE(client->getPvpPointData().empty());
  ASSERT_TRUE(pumpUntil([&] { return scene.events.size() == 2; }));

  client->getPvpEventSummary({{"EVENT_ID", 1}});
  ASSERT_TRUE(waitForEvent("onGetPvpEventSummaryComplete"));
  client->getPvpEventPointRankingData({{"EVENT_ID", 1}, {"OFFSET", 0}, {"COUNT", 20}});
  ASSERT_TRUE(waitForEvent("onGetPvpEventPointRankingDataComplete"));
  ASSERT_EQ(fieldOf(client->getPvpEventSummaryData(), "totaleventpoint").asInt(), 75);
  ASSERT_FALSE(client->getPvpEventPointRankings().empty());
  fault("/api/v1/pvp/summary/", "ng_send");
  client->getPvpEventSummary({{"EVENT_ID", 1}});
  ASSERT_TRUE(waitForAlert());
  EXPECT_TRUE(client->getPvpEventSummaryData().empty());
  scene.alerts.clear();
  fault("/api/v1/pvp/pointranking/", "ng_send");
  client->getPvpEventPointRankingData({{"EVENT_ID", 1}, {"OFFSET", 0}, {"COUNT", 20}});
  ASSERT_TRUE(waitForAlert());
  EXPECT_TRUE(client->getPvpEventPointRankings().empty());
  EXPECT_TRUE(client->getPvpEventPointRankingMetaData().empty());
}

// The room update without an indicator, the relations and the leave show none and close none:
// another request's indicator stays up until that request's own answer.
TEST_F(PvpRequestsTest, requests_without_an_indicator_leave_another_requests_indicator_alone) {
  registerAndLogIn();
  const std::string room = createPrivateRoom();
  scene.loadingShown = scene.loadingClosed = 0;
  fault("/api/v1/friend/list/", "delay", 1, 3000);
  client->getServerFriendList();
  ASSERT_EQ(scene.loadingShown, 1);
  const std::function<void()> quiet[] = {
      [&] { client->pvpRoomUpdate({{"rid", room}, {"rn", "部屋"}, {"rst", 100}, {"orst", 90}}, false); },
      [&] { client->getPvpRelation({{"rid", room}}); },
      [&] { client->cancelPvpRoom({{"rid", room}}); },
  };
  for (const auto& send : quiet) {
    const size_t heard = scene.events.size();
    send();
    ASSERT_TRUE(pumpUntil([&] { return scene.events.size() > heard && scene.events.back() != "onGetFriendListComplete"; }));
  }
  EXPECT_EQ(scene.loadingShown, 1);
  EXPECT_EQ(scene.loadingClosed, hasEvent("onGetFriendListComplete") ? 1 : 0);
  ASSERT_TRUE(waitForEvent("onGetFriendListComplete"));
  EXPECT_EQ(scene.loadingClosed, 1);
}
