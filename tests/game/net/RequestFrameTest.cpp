/*
 * Drives the client's request cycle against the local game server: registration, token, signed
 * posts, and what happens when an answer is refused, broken or oversized. A test usually logs in,
 * arms a fault for one path, sends, then pumps until the recording scene has heard an event or a
 * popup. The outcome is read from three places: the scene's events and alerts, the server's
 * request counts and kept scores, and the tokens in AppData. Faults must be armed before the send
 * they are meant for. Token counts include the request made by the login itself.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "net/Answer.h"
#include "engine/Utf8.h"

TEST_F(NetTest, register_then_token_then_score_post_reaches_the_server_with_the_live_values) {
  registerAndLogIn();
  EXPECT_FALSE(fieldOf(user.row, "USER_ID").asString().empty());
  EXPECT_FALSE(AppData::getString("accessToken").empty());
  EXPECT_FALSE(AppData::getString("secretToken").empty());

  client->postScore({{"EVENT_ID", 3}, {"MUSIC_ID", 1}, {"DIFFICULTY", 4}, {"HIGHSCORE", 987654}, {"CLEAR_COUNT", 21}});
  ASSERT_TRUE(waitForEvent("onPostScoreComplete"));
  // Sent only after the first post has completed, which fixes the order of the two kept scores
  // checked below.
  client->postScoreOld({{"EVENT_ID", 9000}, {"MUSIC_ID", 1}, {"DIFFICULTY", 2}, {"SCORE", 3}});
  ASSERT_TRUE(waitForEvent("onPostScoreOldComplete"));

  const auto scores = server->scores();
  ASSERT_EQ(scores.size(), 2u);
  // The complete entry is compared. The server keeps every value as text, and a music post leaves
  // the score column empty because it carries only a high score.
  const std::map<std::string, std::string> music = {
      {"user_id", fieldOf(user.row, "USER_ID").asString()},
      {"kind", "music"}, {"eventid", "3"}, {"musicid", "1"}, {"difficulty", "4"},
      {"highscore", "987654"}, {"clearcount", "21"}, {"score", ""}};
  EXPECT_EQ(scores[0], music);
  EXPECT_EQ(scores[1].at("kind"), "score");
  EXPECT_EQ(scores[1].at("eventid"), "9000");
  EXPECT_EQ(scores[1].at("score"), "3");
  // Holds over the whole exchange: each indicator opened by a request was closed again.
  EXPECT_EQ(scene.loadingShown, scene.loadingClosed);
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(NetTest, ng_token_once_renews_and_sends_the_request_again_once) {
  registerAndLogIn();
  const std::string oldToken = AppData::getString("accessToken");
  fault("/api/v1/music/send/", "ng_token", 1);
  client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 5}, {"DIFFICULTY", 1}, {"HIGHSCORE", 100}, {"CLEAR_COUNT", 1}});
  ASSERT_TRUE(waitForEvent("onPostScoreComplete"));
  // The complete list in order: the renewal ends first, then the post sent again, each heard once.
  EXPECT_EQ(scene.events, (std::vector<std::string>{"onGetRequestTokenComplere", "onPostScoreComplete"}));
  // One token request from the login and one renewal.
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), 2);
  // The refused send and its repeat; only the repeat is kept, so the scores below count 1.
  EXPECT_EQ(server->requestCount("/api/v1/music/send/"), 2);
  EXPECT_NE(AppData::getString("accessToken"), oldToken);
  EXPECT_EQ(server->scores().size(), 1u);
  EXPECT_EQ(client->pendingRequestId, 0);
}

TEST_F(NetTest, ng_token_forever_ends_in_the_error_popup_after_one_renewal) {
  registerAndLogIn();
  fault("/api/v1/music/send/", "ng_token", -1);
  client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 5}, {"DIFFICULTY", 1}, {"HIGHSCORE", 100}, {"CLEAR_COUNT", 1}});
  ASSERT_TRUE(waitForAlert());
  // Give a runaway loop the chance to show itself.
  pumpUntil([] { return false; }, std::chrono::seconds(1));
  ASSERT_EQ(scene.alerts.size(), 1u);
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  EXPECT_EQ(scene.alerts[0].detail, "NG_TOKEN");
  // Login plus a single renewal, and below the first send plus a single repeat. The second refusal
  // goes to the popup; a loop would push both counts past 2.
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), 2);
  EXPECT_EQ(server->requestCount("/api/v1/music/send/"), 2);
  EXPECT_FALSE(hasEvent("onPostScoreComplete"));

  // The popup's retry sends the kept parameters again once the server is well.
  server->clearFaults();
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onPostScoreComplete"));
  EXPECT_EQ(server->scores().size(), 1u);
  // The retry was given no values, so musicid 5 shows they came from the original post.
  EXPECT_EQ(server->scores()[0].at("musicid"), "5");
}

TEST_F(NetTest, requests_waiting_for_one_token_answer_are_all_sent_again) {
  registerAndLogIn();
  fault("/api/v1/music/send/", "ng_token", 1);
  fault("/api/v1/score/send/", "ng_token", 1);
  // Holds the token answer back for 400 ms, so that both posts can be refused while one renewal is
  // still under way.
  fault("/api/v1/token/get/", "delay", 1, 400);
  client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 5}, {"DIFFICULTY", 1}, {"HIGHSCORE", 100}, {"CLEAR_COUNT", 1},
                     {"SCORE", 50}});
  client->postScoreOld();
  // Waits for both completions at once, because the order of the two repeated posts is not fixed.
  ASSERT_TRUE(pumpUntil([&] { return hasEvent("onPostScoreComplete") && hasEvent("onPostScoreOldComplete"); }));
  // The login and one renewal shared by both posts; a renewal for each would make 3.
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), 2);
  EXPECT_EQ(server->scores().size(), 2u);
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(NetTest, broken_answers_show_the_matching_popup_and_never_an_event) {
  struct Case {
    const char* mode;
    int kind;
    const char* detail;
  };
  // A failed transfer or an empty body counts as a transport error without detail. A body that
  // arrives but cannot be understood is a status error carrying the unreadable code.
  const Case cases[] = {
      {"500", SceneLink::kAlertTransport, ""},   {"drop", SceneLink::kAlertTransport, ""},
      {"empty", SceneLink::kAlertTransport, ""}, {"malformed", SceneLink::kAlertStatus, net::kUnreadableAnswer},
      {"mistyped", SceneLink::kAlertStatus, net::kUnreadableAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A fresh scene per case empties the alerts and sets the indicator counts back, so alerts[0]
    // and the comparison below belong to this request.
    scene = RecordingScene();
    fault("/api/v1/user/reg/", c.mode);
    client->getServerUserId();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(scene.alerts[0].kind, c.kind);
    EXPECT_EQ(scene.alerts[0].detail, c.detail);
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(scene.loadingShown, scene.loadingClosed);

    // The same broken forms on the token answer.
    scene = RecordingScene();
    // Set by hand, since a broken registration supplies no user id for the token request.
    user.row["USER_ID"] = "someone";
    fault("/api/v1/token/get/", c.mode);
    client->requestToken();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(scene.alerts[0].kind, c.kind);
    EXPECT_TRUE(scene.events.empty());
  }
}

// An answer that cannot be read names the unreadable code in its popup, never an empty one.
TEST_F(NetTest, unreadable_registration_token_and_score_answers_name_their_code) {
  // A fatal failure inside the helper would end only the helper; the wrapper stops this test too,
  // before its cases run without a login.
  ASSERT_NO_FATAL_FAILURE(registerAndLogIn());
  const struct {
    const char* what;
    const char* path;
    const char* mode;
    std::function<void()> send;
  } cases[] = {
      {"registration not JSON", "/api/v1/user/reg/", "malformed", [this] { client->getServerUserId(); }},
      {"registration mistyped", "/api/v1/user/reg/", "mistyped", [this] { client->getServerUserId(); }},
      {"token not JSON", "/api/v1/token/get/", "malformed", [this] { client->requestToken(); }},
      {"token mistyped", "/api/v1/token/get/", "mistyped", [this] { client->requestToken(); }},
      {"score not JSON", "/api/v1/music/send/", "malformed",
       [this] { client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"HIGHSCORE", 10}, {"CLEAR_COUNT", 1}}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene = RecordingScene();
    fault(c.path, c.mode);
    c.send();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
    EXPECT_EQ(scene.alerts[0].detail, net::kUnreadableAnswer);
  }
}

// Registration is what supplies the user id a token is asked for, so a renewal could not help
// here.
TEST_F(NetTest, registration_meets_ng_token_with_the_popup_not_a_renewal) {
  fault("/api/v1/user/reg/", "ng_token");
  client->getServerUserId();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  EXPECT_EQ(scene.alerts[0].detail, "NG_TOKEN");
  // This test never logs in, so the count starts at 0 and any token request would be a renewal.
  EXPECT_EQ(server->requestCount("/api/v1/token/get/"), 0);
}

TEST_F(NetTest, name_check_with_an_invalid_name_opens_the_input_error_popup) {
  // The hex escape ends at the n, which is no hex digit. A letter from a to f or a digit in that
  // place would be read as part of the escape.
  client->checkUserRegWithName("bad\x01name");
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "title").asString(), "入力エラー");
  EXPECT_FALSE(hasEvent("onCheckUserRegComplete"));
  // A valid name, and one outside ASCII, must pass after the refusal: the check neither rejects
  // everything nor stays stuck on the earlier error.
  client->checkUserRegWithName("みく");
  ASSERT_TRUE(waitForEvent("onCheckUserRegComplete"));
}

TEST(DataServerFormat, value_maps_become_one_level_json_with_bare_ints_and_escaped_texts) {
  EXPECT_EQ(DataServer::parseValueMapToJson({}), "{}");
  // The text is compared exactly, so the space after the comma and the lack of one after the colon
  // are part of the expected format.
  EXPECT_EQ(DataServer::parseValueMapToJson({{"a", 5}, {"b", "x"}}), "{\"a\":5, \"b\":\"x\"}");
  EXPECT_EQ(DataServer::parseValueMapToJson({{"q", "say \"hi\"\\"}}), "{\"q\":\"say \\\"hi\\\"\\\\\"}");
  EXPECT_EQ(DataServer::format("%d-%s", 7, "x"), "7-x");
  // Text that is not UTF-8 still gives JSON, never an exception.
  EXPECT_TRUE(nlohmann::json::accept(DataServer::parseValueMapToJson({{"bad", "\xff\xfe"}})));
}

TEST_F(NetTest, tokens_user_ids_and_one_time_addresses_never_reach_the_log) {
  std::vector<std::string> lines;
  // Installed before the login so that the registration and token lines are captured too. The sink
  // writes to a local vector, so the previous one is put back before the checks.
  const auto previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  // The image has to exist in the pack before it is requested, or no download would take place
  // whose address could be logged.
  std::filesystem::create_directories(pack.path() + "resource/image/chara/large");
  std::ofstream(pack.path() + "resource/image/chara/large/c1.png") << "png";
  registerAndLogIn();
  client->requestImage("c1", "image/chara/large/");
  ASSERT_TRUE(waitForEvent("onRequestResourceComplete"));
  engine::setLogSink(previous);

  const std::vector<std::string> secrets = {AppData::getString("accessToken"), AppData::getString("secretToken"),
                                            fieldOf(user.row, "USER_ID").asString(), "/files/"};
  for (const auto& secret : secrets) {
    // An empty text is found at position 0 of every line, so a missing token would show up as a
    // leak; this stops the test with the real cause instead.
    ASSERT_FALSE(secret.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(NetTest, huge_and_deeply_nested_answers_cannot_harm_the_client) {
  // Three texts of 2 MiB: past the answer cap, a failed transfer and nothing read.
  server->setFault("/api/v1/user/reg/", {"huge", 1, 0, 2u << 20});
  client->getServerUserId();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  EXPECT_TRUE(scene.events.empty());
  // The failed transfer must not leave a partly read id behind.
  EXPECT_EQ(fieldOf(user.row, "USER_ID").asString(), "");

  // Arrays nested 100000 deep beside a good answer: read like any other answer.
  scene = RecordingScene();
  fault("/api/v1/user/reg/", "deep");
  client->getServerUserId();
  ASSERT_TRUE(waitForEvent("onGetServerUserIdComplete"));
  EXPECT_FALSE(fieldOf(user.row, "USER_ID").asString().empty());
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(NetTest, a_huge_status_text_is_cut_before_it_reaches_the_popup_and_the_log) {
  std::vector<std::string> lines;
  const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  // Texts of 512 KiB stay under the answer cap, unlike the 2 MiB ones in the test above, so the
  // answer is read and ends as a status error and not as a transport error.
  server->setFault("/api/v1/user/reg/", {"huge", 1, 0, 512u << 10});
  client->getServerUserId();
  ASSERT_TRUE(waitForAlert());
  engine::setLogSink(previous);
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  const std::string& detail = scene.alerts[0].detail;
  // Bounded on both sides: the text must be shortened to 2048 bytes at most, yet not dropped
  // altogether.
  EXPECT_GT(detail.size(), 1000u);
  EXPECT_LE(detail.size(), 2048u);
  // A cut through the middle of a multi-byte character would leave a broken sequence, which is
  // looked for here as the replacement character.
  EXPECT_EQ(engine::utf8ToUtf32(detail).find(U'\uFFFD'), std::u32string::npos);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 4096u + 16);
}

// The registration binds the account to this device: its secret is kept with the tokens and
// every renewal carries it. Another device asking with the user id alone is refused.
TEST_F(NetTest, the_token_renewal_carries_the_secret_the_registration_gave_this_device) {
  registerAndLogIn();
  const std::string secret = AppData::getString("deviceSecret");
  ASSERT_FALSE(secret.empty());
  client->requestToken();
  ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
  // A renewal leaves the secret as it was; a changed one would mean the device had been bound
  // anew.
  EXPECT_EQ(AppData::getString("deviceSecret"), secret);

  // The successful renewal above left the same event name, which would make the last check fail.
  scene.events.clear();
  // Clearing the stored secret makes the next request look like another device that knows only the
  // user id.
  AppData::setString("deviceSecret", "");
  client->requestToken();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  EXPECT_EQ(scene.alerts[0].detail, "NG_DEVICE");
  EXPECT_FALSE(hasEvent("onGetRequestTokenComplere"));
}

// A store from before devices were bound keeps working: its account's first renewal binds this
// device and hands it the secret, which the next renewals carry.
TEST_F(NetTest, an_old_store_without_a_device_secret_gets_one_at_its_first_renewal) {
  // The player is created on the server directly, so no registration has handed this device a
  // secret.
  user.row["USER_ID"] = server->addPlayer("old", 3);
  AppData::setString("deviceSecret", "");
  // The first pass obtains the secret, the second must be accepted with it: the test above shows
  // that a bound account is refused without its secret.
  for (int renewal = 0; renewal < 2; ++renewal) {
    // Without this the event of the first renewal would satisfy the wait of the second.
    scene.events.clear();
    client->requestToken();
    ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere")) << renewal;
    EXPECT_FALSE(AppData::getString("deviceSecret").empty());
  }
  EXPECT_TRUE(scene.alerts.empty());
}
