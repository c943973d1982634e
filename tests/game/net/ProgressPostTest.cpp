// Progress and log posts against the local game server, from a real database: what the
// server keeps, and the completions that stay quiet.
#include <nlohmann/json.hpp>

#include "NetFixture.h"

#include "data/user/DataUser.h"
#include "engine/Clock.h"

namespace {

// Logs a freshly registered player in against a prepared user database, so that the posts draw on
// DataUser and not on hand-made rows. Tests send through post() and read what the server kept
// through lastPost().
class ProgressPostTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    client->setUserLink(nullptr);
    trustLocalGameServer(*server, writable.path());
    DataUser* user = DataUser::getInstance();
    // The database has to be ready before registerAndLogIn(): lastPost() compares the server's
    // user id with the one DataUser holds, so registration must be able to store it there.
    user->initialize();
    user->prepareDatabase(true);
    registerAndLogIn();
  }

  // The body of the last kept post of a kind.
  nlohmann::json lastPost(const std::string& kind) {
    // Nothing kept gives a null JSON value, because back() on an empty list is undefined.
    const auto posts = server->progressPosts(kind);
    if (posts.empty()) return nlohmann::json();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning JSON.
    EXPECT_EQ(posts.back().at("user_id"), fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString());
    return nlohmann::json::parse(posts.back().at("body"));
  }

  // Clears the events first, so that an earlier completion of the same name cannot satisfy the
  // wait. A timeout ends only this helper; the calling test runs on to its own checks.
  void post(const std::function<void()>& send, const std::string& event) {
    scene.events.clear();
    send();
    ASSERT_TRUE(waitForEvent(event)) << event;
  }
};

}  // namespace

TEST_F(ProgressPostTest, each_post_reaches_the_server_with_every_value_as_a_string) {
  DataUser* user = DataUser::getInstance();
  post([&] { client->postPartyInfo(); }, "onPostPartyInfoComplete");
  const FieldMap leader = user->getLeaderCharaInfo();
  nlohmann::json party = lastPost("party");
  // CHARA_ID is an integer in the leader row but must arrive as text, hence the to_string.
  EXPECT_EQ(party["lcharaid"], std::to_string(fieldOf(leader, "CHARA_ID").asInt()));
  EXPECT_EQ(party["pcharaid"], party["lcharaid"]) << "no profile card of its own: the leader twice";
  EXPECT_EQ(party["pcharastatus"], party["lcharastatus"]);

  // Stored before the send, since the login post is expected to carry the zone found in AppData.
  AppData::setString("timeZone", "+0900");
  post([&] { client->postLoginInfo(); }, "onPostLoginInfoComplete");
  const nlohmann::json login = lastPost("login");
  EXPECT_EQ(login["timezone"], "+0900");
  EXPECT_EQ(login["os"], "2");
  EXPECT_EQ(login["loginnum"], "0");

  post([&] { client->postPlayCount(); }, "onPostPlayCountComplete");
  EXPECT_EQ(lastPost("playcount")["totalexpertclearcount"], "0");
  post([&] { client->postPurchaseSummary(); }, "onPostPurchaseSummaryComplete");
  EXPECT_EQ(lastPost("purchase_summary")["coin"], std::to_string(user->userCoin));

  post([&] {
    // Price, os and the two jewel counts go in as bare integers and must come back quoted: 120
    // becomes "120".
    client->postPurchaseLog({{"productid", "jewel.100"}, {"price", 120}, {"appicationdate", "2027-01-02 10:00:00"},
                             {"os", 2}, {"tz", "+0900"}, {"jewel", 100}, {"freejewel", 5}});
  }, "onPostPurchaseLogComplete");
  // Compares the whole object, so a missing, extra or unquoted field fails, while key order does
  // not matter.
  EXPECT_EQ(lastPost("purchase_log"), nlohmann::json::parse(R"({"productid":"jewel.100","price":"120",)"
                                                            R"("appicationdate":"2027-01-02 10:00:00","os":"2",)"
                                                            R"("tz":"+0900","jewel":"100","freejewel":"5"})"));

  post([&] {
    client->postGachaResult({{"GACHA_ID", 0}, {"GACHA_TYPE", 0}, {"GACHA_WAY", 1}, {"GACHA_COUNT", 1},
                             {"USE_ITEM_TYPE", 0}, {"USE_ITEM_COUNT", 0}, {"RESULT", "1:2"}});
  }, "onPostGachaResultComplete");
  EXPECT_EQ(lastPost("gacha_result")["result"], "1:2");

  // The two access times are seconds since 1970 sent as local dates, so the zone is fixed to make
  // the expected text independent of the machine. It must be in force when the post is built.
  engine::Clock::setTimeZone("Asia/Tokyo");
  post([&] {
    client->postDeletedChara({{{"CHARA_ID", 7}, {"STATUS", 1}, {"AWAKE_STATUS", 0}, {"LEVEL", 30}, {"LEVEL_EXP", 5},
                               {"LOVE", 2}, {"LUCK", 1}, {"SKILL_LEVEL", 3}, {"SYSTEM_FIRST_TIME", "0"},
                               {"SYSTEM_ACCESS_TIME", "86400"}, {"REASON_ID", 2}}});
  }, "onPostDeletedCharaComplete");
  engine::Clock::setTimeZone("");
  const nlohmann::json removed = lastPost("deleted_chara")["charas"];
  ASSERT_EQ(removed.size(), 1u);
  // Tokyo is nine hours ahead of UTC: second 0 reads 09:00 on January 1, and 86400, one full day
  // later, reads 09:00 on January 2.
  EXPECT_EQ(removed[0]["lft"], "1970-01-01 09:00:00");
  EXPECT_EQ(removed[0]["lat"], "1970-01-02 09:00:00");
  EXPECT_EQ(removed[0]["rid"], "2");
  // Covers every post above, as post() clears events but leaves alerts alone.
  EXPECT_TRUE(scene.alerts.empty());
}

// A post whose answer was lost, sent again by the popup's retry, is kept once.
TEST_F(ProgressPostTest, a_post_whose_answer_was_lost_is_kept_once) {
  const struct {
    const char* path;
    std::function<void()> send;
    const char* event;
    const char* kind;
  } cases[] = {
      {"/api/v1/user/party/", [&] { client->postPartyInfo(); }, "onPostPartyInfoComplete", "party"},
      {"/api/v1/user/login/", [&] { client->postLoginInfo(); }, "onPostLoginInfoComplete", "login"},
      {"/api/v1/summary/playcount/", [&] { client->postPlayCount(); }, "onPostPlayCountComplete", "playcount"},
      {"/api/v1/summary/purchase/", [&] { client->postPurchaseSummary(); }, "onPostPurchaseSummaryComplete",
       "purchase_summary"},
  };
  for (const auto& c : cases) {
    fault(c.path, "lose");
    // Drops the popup of the previous case, so that alerts[0] below is the one this post raised.
    scene.alerts.clear();
    c.send();
    ASSERT_TRUE(waitForAlert()) << c.path;
    post([&] { scene.alerts[0].retry(); }, c.event);
    // Two sends must leave one entry; 2 would mean the retry was stored as a new post. Each kind
    // occurs in a single case, so the other cases cannot blur the count.
    EXPECT_EQ(server->progressPosts(c.kind).size(), 1u) << c.path;
  }
}

TEST_F(ProgressPostTest, song_records_go_up_one_difficulty_per_answer_and_a_failure_changes_nothing_quietly) {
  DataUser* user = DataUser::getInstance();
  user->userMusic_insert({{"MUSIC_ID", "1"}, {"DIFFICULTY", "4"}, {"PLAY_COUNT", "3"}, {"HIGH_SCORE", "0"},
                          {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "2"}, {"MISSION_CLEAR", "0"},
                          {"OTHER", "0"}});
  // Same difficulty as song 1 but with a clear count of 0: it is absent from the list expected
  // below, which holds song 1 alone.
  user->userMusic_insert({{"MUSIC_ID", "2"}, {"DIFFICULTY", "4"}, {"PLAY_COUNT", "1"}, {"HIGH_SCORE", "0"},
                          {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "0"}, {"MISSION_CLEAR", "0"},
                          {"OTHER", "0"}});
  // The saved number is the last difficulty already sent, so 3 makes the next request carry
  // difficulty 4.
  AppData::setInt("SAVED_MIGRATE_DIFFICULTY", 3);
  AppData::setBool("SAVED_MIGRATE_USER_MUSIC_IS_END", false);
  post([&] { client->migrateUserMusic(); }, "onMigrateUserMusicComplete");
  EXPECT_EQ(lastPost("music_migrate")["migrate"],
            nlohmann::json::parse(R"([{"ei":"0","mi":"1","dc":"4","hs":"0","cc":"2"}])"));
  EXPECT_EQ(AppData::getInt("SAVED_MIGRATE_DIFFICULTY"), 4);
  EXPECT_FALSE(AppData::getBool("SAVED_MIGRATE_USER_MUSIC_IS_END"));

  // The completion event also comes after a failure, so only the saved number tells the outcome:
  // it stays at 4, and difficulty 5 is still due.
  for (const char* mode : {"500", "drop"}) {
    fault("/api/v1/music/migrate/", mode);
    post([&] { client->migrateUserMusic(); }, "onMigrateUserMusicComplete");
    EXPECT_EQ(AppData::getInt("SAVED_MIGRATE_DIFFICULTY"), 4) << mode;
  }
  EXPECT_TRUE(scene.alerts.empty()) << "never a popup";

  // No song was stored at difficulty 5, yet an empty list is still posted and counted. Reaching 5
  // is what sets the end flag.
  post([&] { client->migrateUserMusic(); }, "onMigrateUserMusicComplete");
  EXPECT_EQ(lastPost("music_migrate")["migrate"], nlohmann::json::array());
  EXPECT_EQ(AppData::getInt("SAVED_MIGRATE_DIFFICULTY"), 5);
  EXPECT_TRUE(AppData::getBool("SAVED_MIGRATE_USER_MUSIC_IS_END"));
}

TEST_F(ProgressPostTest, a_refused_draw_log_is_dropped_without_popup_or_event_but_a_lost_one_is_retried) {
  const FieldMap draw = {{"GACHA_ID", 0}, {"GACHA_TYPE", 0}, {"GACHA_WAY", 1}, {"GACHA_COUNT", 1},
                         {"USE_ITEM_TYPE", 0}, {"USE_ITEM_COUNT", 0}, {"RESULT", ""}};
  fault("/api/v1/userlog/gacharesult/", "ng_send");
  client->postGachaResult(draw);
  // The condition is never true, so this pumps for the full second and gives an unwanted event or
  // popup time to appear.
  pumpUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_TRUE(scene.events.empty());
  EXPECT_TRUE(scene.alerts.empty());
  EXPECT_TRUE(server->progressPosts("gacha_result").empty());

  fault("/api/v1/userlog/gacharesult/", "500");
  client->postGachaResult(draw);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  // The alert list was empty before this post, so the first entry is its popup.
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onPostGachaResultComplete"));
  // One entry in all: the refused draw left none, and the failed send with its retry left one.
  EXPECT_EQ(server->progressPosts("gacha_result").size(), 1u);
}

// A list is held to what the game can send: the cards parted with at once are at most the
// member limit and a draw over it. A longer one is refused and kept nowhere.
TEST_F(ProgressPostTest, a_list_longer_than_the_game_can_send_is_refused_and_kept_nowhere) {
  const FieldMap card = {{"CHARA_ID", 7}, {"STATUS", 1}, {"AWAKE_STATUS", 0}, {"LEVEL", 30}, {"LEVEL_EXP", 5},
                         {"LOVE", 2}, {"LUCK", 1}, {"SKILL_LEVEL", 3}, {"SYSTEM_FIRST_TIME", "0"},
                         {"SYSTEM_ACCESS_TIME", "0"}, {"REASON_ID", 2}};
  // Exactly 1000 cards is still accepted, which pins the limit together with the 1001 below.
  post([&] { client->postDeletedChara(FieldMapList(1000, card)); }, "onPostDeletedCharaComplete");
  ASSERT_EQ(lastPost("deleted_chara")["charas"].size(), 1000u);

  scene.events.clear();
  // A refusal raises neither event nor popup, so the closing of the loading indicator is the only
  // sign that the answer came. The count is taken before the send, to wait for a new closing.
  const int answered = scene.loadingClosed;
  client->postDeletedChara(FieldMapList(1001, card));
  ASSERT_TRUE(pumpUntil([&] { return scene.loadingClosed > answered; }));
  // Still the one post of 1000 cards: the longer list is refused whole, not cut to fit.
  EXPECT_EQ(server->progressPosts("deleted_chara").size(), 1u);
  EXPECT_TRUE(scene.events.empty());
  EXPECT_TRUE(scene.alerts.empty()) << "a refused log goes quietly";
}
