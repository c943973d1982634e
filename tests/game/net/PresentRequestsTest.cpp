// Present codes and support presents against the local game server.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "server/PlayerRecords.h"

namespace {

// Fetches presents through the client and checks both the answer it keeps and the rows that end up
// in the player's database. SetUp gives that database the id the server issued, so the two
// describe one player. Codes go through askForCode(), which stops at whichever outcome comes first
// and leaves the judgement to the test; support presents go through fetchSupport() and are read
// back with presents(). Where time matters, the clock is fixed and moved by hand.
class PresentRequests : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    DataUser* player = DataUser::getInstance();
    player->prepareDatabase(true);
    FieldMap info = player->userInfo_get();
    registerAndLogIn();
    // Registration stored the id in the in-memory player; the database row was read before it and
    // needs the same id.
    info["USER_ID"] = fieldOf(user.row, "USER_ID").asString();
    player->userInfo_update(info);
  }

  void TearDown() override {
    // The base class drains late completions first and resets the clock last; this gives them the
    // running clock.
    engine::Clock::reset();
    NetTest::TearDown();
  }

  static FieldMapList presents(const std::string& event, const std::string& eventId) {
    return DataUser::getInstance()->userPresent_get(event, eventId);
  }

  void askForCode(const std::string& code) {
    scene.events.clear();
    scene.popups.clear();
    client->searchServerPresentCode(code);
    // Alerts are not cleared here, so a caller that has already had one must clear them first, or
    // this wait ends before the new answer.
    ASSERT_TRUE(pumpUntil([&] { return !scene.events.empty() || !scene.popups.empty() || !scene.alerts.empty(); }));
  }

  void fetchSupport() {
    // Lets a second call wait for its own answer and not for the event of the first.
    scene.events.clear();
    client->getServerPresentSupport();
    ASSERT_TRUE(waitForEvent("onGetServerPresentSupportComplete"));
  }
};

}  // namespace

TEST_F(PresentRequests, a_code_is_granted_once_and_unknown_or_expired_ones_are_refused) {
  // Time now moves by advance() alone, so the retry window can be crossed exactly.
  engine::Clock::fix(static_cast<double>(engine::Clock::now()));
  askForCode("VIVLUNE");
  ASSERT_EQ(scene.events, std::vector<std::string>{"onSearchServerPresentCodeComplete"});
  const FieldMap info = client->getSearchedPresentInfo();
  EXPECT_EQ(fieldOf(info, "CODE").asString(), "VIVLUNE");
  EXPECT_EQ(fieldOf(info, "ITEM_TYPE").asString(), "0");
  EXPECT_EQ(fieldOf(info, "ITEM_ID").asString(), "2");
  EXPECT_EQ(fieldOf(info, "ITEM_NUM").asString(), "50");

  // Past the time a retry may take, the code stays used.
  engine::Clock::advance(static_cast<double>(devserver::PlayerRecords::kCodeRetrySeconds + 1));
  // A used, an expired and an unknown code: all three give the same popup, which does not tell
  // them apart.
  for (const char* refused : {"VIVLUNE", "SPRING2020", "NOSUCHCODE"}) {
    askForCode(refused);
    EXPECT_TRUE(scene.events.empty()) << refused;
    ASSERT_EQ(scene.popups.size(), 1u) << refused;
    EXPECT_EQ(fieldOf(scene.popups[0], "title").asString(), "合言葉入力");
    EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "合言葉が正しくありません");
    EXPECT_EQ(fieldOf(scene.popups[0], "positiveSelector").asString(), "");
  }
  EXPECT_TRUE(scene.alerts.empty());
}

// The grant whose answer never came is answered again to the retry, and still counts once.
TEST_F(PresentRequests, a_code_whose_answer_was_lost_is_granted_to_its_retry) {
  engine::Clock::fix(static_cast<double>(engine::Clock::now()));
  // The server grants the code but the answer is lost, so the retry meets a code that is already
  // used.
  fault("/api/v1/present/code/", "lose");
  askForCode("VIVLUNE");
  ASSERT_EQ(scene.alerts.size(), 1u);
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  engine::Clock::advance(60);
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onSearchServerPresentCodeComplete"));
  EXPECT_EQ(fieldOf(client->getSearchedPresentInfo(), "CODE").asString(), "VIVLUNE");
  EXPECT_EQ(fieldOf(client->getSearchedPresentInfo(), "ITEM_NUM").asString(), "50");
  EXPECT_EQ(server->requestCount("/api/v1/present/code/"), 2);

  // The window runs from the grant: with the 60 seconds before the retry, 60 + kCodeRetrySeconds
  // have now passed since then.
  engine::Clock::advance(static_cast<double>(devserver::PlayerRecords::kCodeRetrySeconds));
  scene.alerts.clear();
  askForCode("VIVLUNE");
  EXPECT_TRUE(scene.events.empty()) << "granted once: past the retry time, it is used";
  ASSERT_EQ(scene.popups.size(), 1u);
}

TEST_F(PresentRequests, a_hostile_code_travels_as_data_and_its_retry_sends_the_same_code) {
  // Quotes, braces and slashes would break a JSON body or a path built by plain joining; the raw
  // string keeps them as written.
  const std::string code = R"(../"},{"x":"1"} /../present/)";
  server->addPresentCode({{"code", code},
                          {"title", "t"},
                          {"message", "m"},
                          {"itemtype", "0"},
                          {"itemid", "1"},
                          {"itemnum", "5"},
                          {"expires", "0"}});
  fault("/api/v1/present/code/", "drop");
  askForCode(code);
  ASSERT_EQ(scene.alerts.size(), 1u);
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onSearchServerPresentCodeComplete"));
  EXPECT_EQ(fieldOf(client->getSearchedPresentInfo(), "CODE").asString(), code);
  EXPECT_EQ(server->requestCount("/api/v1/present/code/"), 2);
}

TEST_F(PresentRequests, a_failed_transport_offers_the_retry_and_a_mistyped_answer_keeps_no_number) {
  fault("/api/v1/present/code/", "500");
  askForCode("VIVLUNE");
  EXPECT_EQ(scene.alerts.size(), 1u) << "a transport failure still offers the retry";
  scene.alerts.clear();
  server->clearFaults();
  fault("/api/v1/present/code/", "mistyped");
  // The answer is accepted and its event sent; the member of the wrong type ends up empty.
  client->searchServerPresentCode("VIVLUNE");
  ASSERT_TRUE(waitForEvent("onSearchServerPresentCodeComplete"));
  EXPECT_EQ(fieldOf(client->getSearchedPresentInfo(), "ITEM_NUM").asString(), "") << "a number is not a text";
}

TEST_F(PresentRequests, support_presents_arrive_once_and_deductions_are_spent_at_once) {
  DataUser* player = DataUser::getInstance();
  player->setUserStatus();
  player->userFreeCandy = 10;
  player->userCandy = 50;
  player->updateUserStatus();
  server->addSupportPresent(
      fieldOf(user.row, "USER_ID").asString(),
      {{"itemtype", "1000"}, {"itemid", "2"}, {"itemnum", "30"}, {"title", "回収"}, {"message", "m"}});
  server->addSupportPresent("someone-else", {{"itemtype", "0"}, {"itemid", "1"}, {"itemnum", "1"}});
  fetchSupport();
  fetchSupport();
  const FieldMapList coins = presents("SUPPORT", "1");
  ASSERT_EQ(coins.size(), 1u) << "listed twice, stored once";
  EXPECT_EQ(fieldOf(coins[0], "STATUS").asString(), "0");
  EXPECT_EQ(fieldOf(coins[0], "ITEM_NUM").asString(), "3000");
  const FieldMapList deduction = presents("SUPPORT", "2");
  ASSERT_EQ(deduction.size(), 1u);
  // The deduction came in as type 1000 and is stored under type 0 with status 9, where the
  // ordinary present has status 0.
  EXPECT_EQ(fieldOf(deduction[0], "STATUS").asString(), "9");
  EXPECT_EQ(fieldOf(deduction[0], "ITEM_TYPE").asString(), "0");
  EXPECT_TRUE(presents("SUPPORT", "3").empty()) << "another player's present";
  player->setUserStatus();
  // The deduction of 30 empties the 10 free candies first and takes the other 20 from the 50,
  // leaving 30; the second fetch takes nothing more.
  EXPECT_EQ(player->userFreeCandy, 0);
  EXPECT_EQ(player->userCandy, 30);
}

// The deduction and its row are one change: with the row refused nothing is taken, and the
// next answer takes it once.
TEST_F(PresentRequests, a_deduction_the_store_cannot_record_takes_nothing_until_it_is_taken_once) {
  DataUser* player = DataUser::getInstance();
  player->setUserStatus();
  player->userFreeCandy = 0;
  player->userCandy = 50;
  player->updateUserStatus();
  server->addSupportPresent(fieldOf(user.row, "USER_ID").asString(),
                            {{"itemtype", "1000"}, {"itemid", "2"}, {"itemnum", "30"}, {"title", "回収"}, {"message", "m"}});
  userdb::Connection db;
  // The trigger makes the insert fail inside SQLite, so a deduction not bound to its row would
  // show as 20 candies at the check below.
  ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON userPresent BEGIN SELECT RAISE(ABORT, 'full'); END"));
  fetchSupport();
  EXPECT_TRUE(presents("SUPPORT", "2").empty());
  EXPECT_EQ(player->userCandy, 50);
  ASSERT_TRUE(db.exec("DROP TRIGGER refuse"));
  fetchSupport();
  // Fetched once more to show that the entry, now recorded, is not taken again: 50 - 30 = 20 has
  // to stay 20.
  fetchSupport();
  EXPECT_EQ(presents("SUPPORT", "2").size(), 1u);
  player->setUserStatus();
  EXPECT_EQ(player->userCandy, 20);
}

TEST_F(PresentRequests, a_refused_support_answer_offers_the_retry) {
  // A count of -1 keeps the fault on until clearFaults(), which therefore has to come before the
  // retry.
  fault("/api/v1/present/support/", "ng_token", -1);
  client->getServerPresentSupport();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].detail, "NG_TOKEN");
  server->clearFaults();
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onGetServerPresentSupportComplete"));
  EXPECT_EQ(presents("SUPPORT", "1").size(), 1u);
}

// Entries that come without an id are kept apart by what they give, each once however often
// they are listed.
TEST_F(PresentRequests, support_entries_without_an_id_are_each_kept_once) {
  const std::string answer = R"({"status":"OK","presentsupport":[
      {"itemtype":0,"itemid":1,"itemnum":100,"title":"a","message":"m"},
      {"itemtype":0,"itemid":1,"itemnum":200,"title":"b","message":"m"}]})";
  client->setTransport([&](engine::HttpRequest&& request) {
    engine::HttpResponse response;
    response.succeed = true;
    response.responseCode = 200;
    response.data = answer;
    response.url = request.url;
    // Posted and not called on the spot, so the answer arrives while fetchSupport() pumps the
    // queue. The callback is moved into the posted step because the request may be gone by then.
    engine::MainThread::post([callback = std::move(request.callback), response] { callback(response); });
  });
  fetchSupport();
  fetchSupport();
  // The client is shared and outlives the test, while the lambda refers to the local answer text,
  // so it must be taken out before that text goes.
  client->setTransport(nullptr);
  std::vector<std::string> counts;
  for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) {
    if (fieldOf(present, "EVENT").asString() == "SUPPORT") counts.push_back(fieldOf(present, "ITEM_NUM").asString());
  }
  // The order of the rows is not part of the check.
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<std::string>{"100", "200"}));
}
