// The local game server asked as a stranger would ask it: the cards a party post names are the
// ones every row of that player shows, a registration date stays what it was, and requests no
// game makes (unknown events, scores no live reaches, malformed fields) get the request's own
// error status and change nothing.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "server/LiveLimits.h"
#include "engine/Clock.h"
#include "engine/TextFormat.h"

namespace {

// Mixes two ways of talking to the server: the client, which registers players and holds the
// token, and ask, which sends bodies the client itself would not build.
class ServerRecords : public NetTest {
 protected:
  // Tests here fix and advance the clock. Resetting it in TearDown covers a test that an ASSERT
  // ends early, so the next one starts with an unaltered clock.
  void TearDown() override {
    engine::Clock::reset();
    NetTest::TearDown();
  }

  // A request with the token the client holds, sent by hand.
  nlohmann::json ask(const std::string& path, const nlohmann::json& body) {
    httplib::Client http("127.0.0.1", server->port());
    // The token is read at the time of the call, so a request speaks for whoever logged in last.
    // After newPlayer or become, the same body is sent as a different player.
    const httplib::Headers headers = {{"AuthorizationOAuth", "oauth_consumer_key=\"" + GameConfig::get().apiConsumerKey +
                                                                 "\",oauth_token=\"" + AppData::getString("accessToken") + "\""}};
    const auto answer = http.Post(("/api/v1" + path).c_str(), headers, body.dump(), "application/json");
    // ADD_FAILURE stands here because ASSERT macros need a function that returns void; the caller
    // receives a null value.
    if (!answer) {
      ADD_FAILURE() << path << ": no answer";
      return {};
    }
    // A refusal is also an HTTP 200. What the server decided stands in the status members of the
    // body.
    EXPECT_EQ(answer->status, 200) << path;
    // With exceptions turned off, a body that is not JSON comes back as a discarded value and does
    // not throw.
    return nlohmann::json::parse(answer->body, nullptr, false);
  }

  // The blank USER_ID makes registerAndLogIn register a further player. The token moves to that
  // player, so a test that needs the earlier one again must keep the returned id for become.
  std::string newPlayer() {
    user.row["USER_ID"] = "";
    registerAndLogIn();
    return fieldOf(user.row, "USER_ID").asString();
  }

  // Goes back to a player registered earlier by holding the id and asking for a new token. The
  // events are cleared at the end so that a later wait cannot be met by one from this login.
  void become(const std::string& id) {
    holdPlayer(id);
    client->requestToken();
    ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
    scene.events.clear();
  }

  // The leader and the profile card get different ids and different status values, 0 and 1, so an
  // answer that mixes up the two cards shows it. Numbers travel as text in this request.
  static nlohmann::json partyPost(const std::string& leader, const std::string& profileCard) {
    return {{"lcharaid", leader}, {"lcharalv", "30"},    {"lcharaskilllv", "2"},       {"lcharalife", "5"},
            {"lcharavocal", "300"}, {"lcharaperform", "310"}, {"lcharavisual", "320"}, {"lcharastatus", "0"},
            {"pcharaid", profileCard}, {"pcharastatus", "1"}};
  }

  // Local time in the form the friend list uses, for instance 2026-03-01 12:00:00.
  static std::string dateText(int64_t unixSeconds) {
    const engine::LocalDate date = engine::Clock::localDate(unixSeconds);
    return engine::formatText("%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour, date.minute,
                              date.second);
  }
};

// The row of one player in a ranking answer's rows.
nlohmann::json rowOf(const nlohmann::json& answer, const char* rows, const std::string& userId) {
  // An answer without the rows member counts as an empty list, so a refused request ends in the
  // null result below.
  for (const auto& row : answer.value(rows, nlohmann::json::array())) {
    if (row.value("userid", "") == userId) return row;
  }
  return {};
}

}  // namespace

TEST_F(ServerRecords, the_cards_of_a_party_post_are_what_the_profile_and_every_row_show) {
  const std::string anna = newPlayer();
  // The party post comes first, and the posts after it place her in the score event and song
  // rankings. Her standing in the pvp event is set on the server directly.
  ASSERT_EQ(ask("/user/party/", partyPost("12", "57")).value("status", ""), "OK");
  ASSERT_EQ(ask("/scoreevent/score/", {{"eventid", "1"}, {"eventpoint", 150}, {"score", 9000}}).value("status", ""), "OK");
  ASSERT_EQ(ask("/music/send/", {{"eventid", "0"}, {"musicid", "3"}, {"difficulty", "2"}, {"highscore", "9000"},
                                 {"clearcount", "1"}}).value("status", ""), "OK");
  server->setEventStanding(anna, "pvpevent", 1, 50, 0, 0);
  const nlohmann::json own = ask("/user/profget/", {{"userid", anna}});
  EXPECT_EQ(own.value("pcharaid", ""), "57");
  EXPECT_EQ(own.value("pcharastatus", ""), "1");
  // Her places, so that another player can ask for the page that holds her.
  const nlohmann::json summary = ask("/scoreevent/summary/", {{"eventid", "1"}});
  const nlohmann::json song = {{"eventid", "0"}, {"musicid", 3}, {"difficulty", 2}, {"offset", 0}, {"count", 1}};
  // The answer names the asker's own place, so it has to be read while the token is still hers.
  const int songPlace = ask("/normalranking/highscoreranking/", song).value("highscoreranking", 0);
  // Places count from 1 and offsets from 0: place 7 is asked for with offset 6 and a count of 1, a
  // page that holds that one row.
  const auto page = [](int place) { return nlohmann::json{{"eventid", "1"}, {"offset", place - 1}, {"count", 1}}; };

  // From here on the token belongs to the new player, so the answers below show what another
  // player sees of her.
  newPlayer();
  const nlohmann::json seen = ask("/user/profget/", {{"userid", anna}});
  EXPECT_EQ(seen.value("pcharaid", ""), "57") << "others see the same card";
  EXPECT_EQ(seen.value("pcharastatus", ""), "1");
  struct Ranking {
    const char* path;
    nlohmann::json body;
    const char* rows;
  };
  nlohmann::json songPage = song;
  songPage["offset"] = songPlace - 1;
  const Ranking rankings[] = {
      {"/scoreevent/pointranking/", page(summary.value("pointranking", 0)), "scoreeventpointranking"},
      {"/scoreevent/highscoreranking/", page(summary.value("highscoreranking", 0)), "scoreeventhighscoreranking"},
      {"/normalranking/highscoreranking/", songPage, "normalhighscoreranking"},
      {"/pvp/pointranking/", page(1), "pvpeventpointranking"},
  };
  for (const Ranking& ranking : rankings) {
    const nlohmann::json row = rowOf(ask(ranking.path, ranking.body), ranking.rows, anna);
    // A null row has to stop the test here, because value() throws on a null.
    ASSERT_FALSE(row.is_null()) << ranking.path;
    // The ranking rows give the card as the number 12, while the profile and the friend search
    // give card ids as text. A default of 0 could not pass for 12.
    EXPECT_EQ(row.value("lcharaid", 0), 12) << ranking.path << ": the leader of the party post";
    EXPECT_EQ(row.value("lcharalv", 0), 30) << ranking.path;
    // The expected status is 0, so the default is -1; with 0, a row that lacks the member would
    // pass.
    EXPECT_EQ(row.value("lcharastatus", -1), 0) << ranking.path;
  }
  const nlohmann::json found = ask("/friend/search/", {{"searchuserid", anna}});
  EXPECT_EQ(found["userinfo"][0].value("lcharaid", ""), "12");
}

// A friend's registration date is the day the friend registered, however active since.
TEST_F(ServerRecords, a_registration_date_stays_the_day_of_registration) {
  const int64_t registered = engine::Clock::fromLocalDate({2026, 3, 1, 12, 0, 0});
  // Both players register at this fixed moment, which makes the dates at the end exact to the
  // second.
  engine::Clock::fix(static_cast<double>(registered));
  const std::string anna = newPlayer();
  const std::string ben = newPlayer();
  client->postFriendRequest(anna);
  ASSERT_TRUE(waitForEvent("onPostFriendRequestComplete"));
  // Five days are 432000 seconds. The login that follows happens on March 6, which moves the
  // update date and must leave the registration date alone.
  engine::Clock::advance(5 * 86400);
  // The request was sent to her, so she must hold the token to log in and accept it.
  become(anna);
  ASSERT_EQ(ask("/user/login/", {{"os", "2"}, {"loginnum", "3"}, {"username", "アンナ"}, {"timezone", "+0900"},
                                 {"model", "x"}, {"userid", anna}}).value("status", ""), "OK");
  client->postFriendAccept(ben);
  ASSERT_TRUE(waitForEvent("onPostFriendAcceptComplete"));

  // The list belongs to the asker: Ben's holds Anna, whose dates are the ones under test.
  become(ben);
  client->getServerFriendList();
  ASSERT_TRUE(waitForEvent("onGetFriendListComplete"));
  const FieldMapList friends = client->getFriendList();
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(fieldOf(friends[0], "USER_INFO_REGIST_DATE").asString(), dateText(registered));
  // The update date must have moved to March 6, 12:00. Without this, a server that recorded no
  // activity would pass the registration check as well.
  EXPECT_EQ(fieldOf(friends[0], "USER_INFO_UPDATE_DATE").asString(), dateText(registered + 5 * 86400));
}

// Requests no game makes: each is refused with the status its request uses for refusals, and
// nothing of them is kept.
TEST_F(ServerRecords, requests_no_game_makes_are_refused_and_keep_nothing) {
  const std::string anna = newPlayer();
  struct Case {
    const char* path;
    nlohmann::json body;
    const char* statusKey;  // the status member that refuses: "status" or the request's own
    // Kept as JSON because some requests refuse with a text such as NG_REQUEST and others with the
    // number 400.
    nlohmann::json refusal;
  };
  // Rows with event 99 name an event the server must not know; the others spoil a value, for
  // example points sent as the text 10 where a number is due, or difficulties 0 and 6. Unknown
  // events in /pvp/point/ refuse through pointstatus, a wrong type in the same request through
  // status.
  const Case cases[] = {
      {"/scoreevent/score/", {{"eventid", "99"}, {"eventpoint", 10}, {"score", 100}}, "status", "NG_REQUEST"},
      {"/teamscoreevent/score/", {{"eventid", "99"}, {"eventpoint", 10}, {"score", 100}, {"teamid", 0}}, "status",
       "NG_REQUEST"},
      {"/scoreevent/score/", {{"eventid", "1"}, {"eventpoint", 10}, {"score", 100000001}}, "status", "NG_REQUEST"},
      {"/exchangeevent/point/", {{"eventid", "99"}, {"eventpoint", 10}}, "exchagestatus", 400},
      {"/levelupevent/point/", {{"eventid", "99"}, {"eventpoint", 10}}, "exchagestatus", 400},
      {"/pvp/point/", {{"eventid", "99"}, {"eventpoint", 10}}, "pointstatus", 400},
      {"/pvp/point/", {{"eventid", "1"}, {"eventpoint", "10"}}, "status", "NG_REQUEST"},
      {"/music/send/", {{"eventid", "0"}, {"musicid", "3"}, {"difficulty", "6"}, {"highscore", "900"}, {"clearcount", "1"}},
       "status", "NG_REQUEST"},
      {"/music/send/", {{"eventid", "0"}, {"musicid", "3"}, {"difficulty", "0"}, {"highscore", "900"}, {"clearcount", "1"}},
       "status", "NG_REQUEST"},
      {"/music/send/",
       {{"eventid", "0"}, {"musicid", "3"}, {"difficulty", "2"}, {"highscore", "9999999999"}, {"clearcount", "1"}},
       "status", "NG_REQUEST"},
      {"/score/send/", {{"eventid", "0"}, {"musicid", "3"}, {"difficulty", "9"}, {"score", "900"}}, "status", "NG_REQUEST"},
      {"/scoreevent/summary/", {{"eventid", "99"}}, "status", "NG_REQUEST"},
      {"/scoreevent/pointranking/", {{"eventid", "1"}, {"offset", "x"}, {"count", 20}}, "status", "NG_REQUEST"},
      {"/pvp/summary/", {{"eventid", "99"}}, "status", "NG_REQUEST"},
      {"/pvp/pointranking/", {{"eventid", "1"}, {"offset", "x"}, {"count", 20}}, "status", "NG_REQUEST"},
      {"/pvp/pointranking/", {{"eventid", "1"}, {"offset", 0}, {"count", "20"}}, "status", "NG_REQUEST"},
      {"/pvp/pointranking/", {{"eventid", "99"}, {"offset", 0}, {"count", 20}}, "status", "NG_REQUEST"},
      // Ranks go as far as the pack's rank table, as in the game.
      {"/user/update2/", {{"username", "a"}, {"userrank", "999999999"}, {"plateid", "1"}}, "status", "12302"},
      {"/user/update2/", {{"username", "a"}, {"userrank", "101"}, {"plateid", "1"}}, "status", "12302"},
      {"/user/update2/", {{"username", "a"}, {"userrank", "0"}, {"plateid", "1"}}, "status", "12302"},
      {"/user/reg/", {{"key", GameConfig::get().apiConsumerKey}, {"username", "a"}, {"userrank", "101"}}, "status",
       "NG_REQUEST"},
  };
  for (const Case& c : cases) {
    const nlohmann::json answer = ask(c.path, c.body);
    // A missing status member reads as null, which equals none of the refusals, so silence does
    // not pass as one.
    EXPECT_EQ(answer.value(c.statusKey, nlohmann::json()), c.refusal) << c.path << " " << c.body.dump();
  }
  for (const char* kind : {"scoreevent", "teamscoreevent", "exchangeevent", "levelupevent", "pvpevent"}) {
    EXPECT_TRUE(server->eventRanking(kind, 99).empty()) << kind;
    // Event 1 does exist, and some rows name it, so its rankings must have stayed empty too.
    EXPECT_TRUE(server->eventRanking(kind, 1).empty()) << kind;
  }
  EXPECT_TRUE(server->scores().empty());
  // The three refused rank updates named this player, so a stored rank would show here.
  EXPECT_EQ(server->profileOf(anna).count("user_rank"), 0u);
  // Rank 100 is accepted where 101 was refused, which pins the limit. It also proves that the rank
  // was missing above because of the refusals, not because this request stores none.
  EXPECT_EQ(ask("/user/update2/", {{"username", "a"}, {"userrank", "100"}, {"plateid", "1"}}).value("status", ""), "OK");
  EXPECT_EQ(server->profileOf(anna).at("user_rank"), "100");

  // The title's report channel keeps its counters in the old score form's members.
  EXPECT_EQ(ask("/score/send/", {{"eventid", "9000"}, {"musicid", "0"}, {"difficulty", "7"}, {"score", "2"}}).value("status", ""),
            "OK");
  // This one is the counter post just above; the refused scores added nothing.
  EXPECT_EQ(server->scores().size(), 1u);
}

// What no live of the pack gives, by its charts, its cards and skills, and its event tables:
// a score for a chart the pack lacks or above the chart's best, event points above one live's
// best, and a live posted sooner after the last than a live lasts.
TEST_F(ServerRecords, scores_and_points_no_live_gives_are_refused) {
  // The bounds are worked out from the same pack directory the fixture uses, so the test follows
  // the pack and holds no numbers of its own.
  const devserver::LiveLimits limits(pack.path());
  const long long best = limits.bestScore(1, 1).value_or(0);
  // A chart missing from the pack would give 0 and make the comparisons below meaningless, so the
  // test stops here in that case.
  ASSERT_GT(best, 0);
  // Time stands still from here, so whether a post comes too soon depends on the advance calls and
  // not on how fast the test runs.
  engine::Clock::fix(engine::Clock::nowPrecise());
  newPlayer();
  const auto song = [](int musicId, long long score) {
    return nlohmann::json{{"eventid", "0"}, {"musicid", std::to_string(musicId)}, {"difficulty", "1"},
                          {"highscore", std::to_string(score)}, {"clearcount", "1"}};
  };
  const auto status = [&](const char* path, const nlohmann::json& body, const char* key) {
    return ask(path, body).value(key, nlohmann::json());
  };
  EXPECT_EQ(status("/music/send/", song(12345, 900), "status"), "NG_REQUEST") << "a song the pack lacks";
  EXPECT_EQ(status("/music/send/", song(1, best + 1), "status"), "NG_REQUEST");
  EXPECT_EQ(status("/score/send/", {{"eventid", "0"}, {"musicid", "1"}, {"difficulty", "1"}, {"score", std::to_string(best + 1)}},
                   "status"),
            "NG_REQUEST");
  // The best score itself passes where one more was refused, so the bound is inclusive. It passes
  // straight after several refusals, which shows that a refused post does not start the wait for
  // the next live.
  EXPECT_EQ(status("/music/send/", song(1, best), "status"), "OK");
  EXPECT_EQ(status("/music/send/", song(1, 900), "status"), "NG_REQUEST") << "sooner than the song lasts";
  // One second more than the chart lasts, so the same post that was just refused is now accepted.
  engine::Clock::advance(*limits.liveSeconds(1, 1) + 1);
  EXPECT_EQ(status("/music/send/", song(1, 900), "status"), "OK");
  // The best score and the later 900 are kept; the refused posts are not among them.
  EXPECT_EQ(server->scores().size(), 2u);

  const auto points = [](long long eventPoints, long long score) {
    return nlohmann::json{{"eventid", "1"}, {"eventpoint", eventPoints}, {"score", score}};
  };
  const long long mostPoints = limits.bestPoints("scoreevent", 1);
  EXPECT_EQ(status("/scoreevent/score/", points(mostPoints + 1, 900), "status"), "NG_REQUEST");
  EXPECT_EQ(status("/scoreevent/score/", points(10, limits.bestAnyScore() + 1), "status"), "NG_REQUEST");
  // No time has passed since the last song post, yet this one is accepted: the song's wait does
  // not hold back the score event.
  EXPECT_EQ(status("/scoreevent/score/", points(mostPoints, 900), "status"), "OK");
  EXPECT_EQ(status("/scoreevent/score/", points(10, 900), "status"), "NG_REQUEST") << "sooner than a live lasts";
  const struct {
    const char* path;
    const char* kind;
    const char* key;
    // The status member and the refusal differ by request. For the pvp event, too many points
    // refuse through status, while an unknown event uses pointstatus.
    nlohmann::json refusal;
  } changes[] = {{"/exchangeevent/point/", "exchangeevent", "exchagestatus", 400},
                 {"/levelupevent/point/", "levelupevent", "exchagestatus", 400},
                 {"/pvp/point/", "pvpevent", "status", "NG_REQUEST"}};
  for (const auto& change : changes) {
    const long long most = limits.bestPoints(change.kind, 1);
    // One point above the best is refused for each kind, and nothing is booked, so the exchange
    // post of 60 right after this loop counts as the first.
    EXPECT_EQ(status(change.path, {{"eventid", "1"}, {"eventpoint", most + 1}}, change.key), change.refusal) << change.path;
  }
  EXPECT_EQ(status("/exchangeevent/point/", {{"eventid", "1"}, {"eventpoint", 60}}, "exchagestatus"), 200);
  EXPECT_EQ(status("/exchangeevent/point/", {{"eventid", "1"}, {"eventpoint", 10}}, "exchagestatus"), 400)
      << "sooner than a live lasts";
  EXPECT_EQ(status("/campaign/point/", {{"campaignid", "3"}, {"campaignpoint", 1}}, "campaignstatus"), 400)
      << "no exchange of the pack books that campaign";
  // The event posts name no song, so their wait is measured by the shortest live of the pack.
  engine::Clock::advance(limits.shortestLiveSeconds() + 1);
  EXPECT_EQ(status("/scoreevent/score/", points(10, 900), "status"), "OK");
  // The two accepted posts add up to the most points plus 10; the post that came too soon must not
  // be in the sum.
  EXPECT_EQ(server->eventRanking("scoreevent", 1).at(0).at("total"), std::to_string(mostPoints + 10));
  // Likewise the 10 points sent too soon after the 60 are left out.
  EXPECT_EQ(server->eventRanking("exchangeevent", 1).at(0).at("total"), "60");
}
