// The user record, profiles and reports against the local game server.
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "data/user/DataUser.h"

namespace {

// Sends the user record, profile and reports, then compares what the client keeps with what the
// server stored. The in-memory player supplies the texts and the id, while the play counts come
// from the song records in DataUser, which SetUp brings to zero so that addRecord() decides the
// totals. A popup tells the player about the input or the report, an alert offers the retry, and
// the tests keep the two apart.
class ProfileRequests : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // While this is false, a post fills the client's stored profile by itself; the first test
    // relies on that and later switches the flag on.
    AppData::setBool("IS_PROFILE_SEND", false);
    DataUser* player = DataUser::getInstance();
    player->prepareDatabase(true);
    // Only the records a test writes count.
    for (FieldMap record : player->userMusic_get()) {
      // The loop works on a copy, so the update call is what changes the store. The key must match
      // the column's spelling as it stands.
      record["CELAR_COUNT"] = "0";
      record["FULL_COMBO_COUNT"] = "0";
      player->userMusic_update(record);
    }
    registerAndLogIn();
  }

  static void addRecord(int musicId, int difficulty, int clears, int fullCombos) {
    DataUser::getInstance()->userMusic_insert({{"MUSIC_ID", std::to_string(musicId)},
                                               {"DIFFICULTY", std::to_string(difficulty)},
                                               {"PLAY_COUNT", "1"},
                                               {"HIGH_SCORE", "0"},
                                               {"MAX_COMBO", "0"},
                                               {"FULL_COMBO_COUNT", std::to_string(fullCombos)},
                                               {"CELAR_COUNT", std::to_string(clears)},
                                               {"MISSION_CLEAR", "0"},
                                               {"OTHER", "0"}});
  }

  // Read anew on each call, so after a second registration it gives the second player.
  std::string userId() const { return fieldOf(user.row, "USER_ID").asString(); }
};

}  // namespace

TEST_F(ProfileRequests, the_profile_carries_the_comment_and_counts_and_comes_back_from_the_server) {
  // Difficulty 2 is the normal one. 9001 was never cleared, so one song counts as cleared; its 0
  // and the 4 of 9002 make a play count of 4, although PLAY_COUNT is 1 in both. The 9 clears of
  // 9003 go nowhere.
  addRecord(9001, 2, 0, 0);
  addRecord(9002, 2, 4, 1);
  addRecord(9003, 6, 9, 9);
  user.row["COMMENT"] = "よろしく \"ね\"";
  client->postUserProfile();
  EXPECT_EQ(fieldOf(client->getUserProfile(), "clearcountnormal").asInt(), 1) << "filled before any answer";
  EXPECT_EQ(fieldOf(client->getUserProfile(), "comment").asString(), "よろしく \"ね\"");
  ASSERT_TRUE(waitForEvent("onPostUserProfileComplete"));
  const auto stored = server->profileOf(userId());
  EXPECT_EQ(stored.at("comment"), "よろしく \"ね\"");
  EXPECT_EQ(stored.at("clearcountnormal"), "1");
  EXPECT_EQ(stored.at("fullcombonormal"), "1");
  EXPECT_EQ(stored.at("playcountnormal"), "4");
  EXPECT_EQ(stored.at("clearcountmother"), "0") << "difficulty 6 counts nowhere";

  AppData::setBool("IS_PROFILE_SEND", true);
  const FieldMap before = client->getUserProfile();
  user.row["COMMENT"] = "二回目";
  client->postUserProfile();
  EXPECT_EQ(client->getUserProfile(), before) << "once sent, the stored profile waits for the server";
  // The event of the first post is still recorded and would end a wait at once, so the server's
  // copy is watched.
  ASSERT_TRUE(pumpUntil([&] { return server->profileOf(userId()).at("comment") == "二回目"; }));

  client->getServerUserProfile(userId());
  ASSERT_TRUE(waitForEvent("onGetUserProfileComplete"));
  EXPECT_EQ(fieldOf(client->getUserProfile(), "comment").asString(), "二回目");
  EXPECT_EQ(fieldOf(client->getUserProfile(), "playcountnormal").asString(), "4");
}

TEST_F(ProfileRequests, a_computer_players_profile_shows_the_plate_of_its_friend_rows) {
  client->getServerUserProfile("900000000001");
  ASSERT_TRUE(waitForEvent("onGetUserProfileComplete"));
  EXPECT_EQ(fieldOf(client->getUserProfile(), "plateid").asString(), "1");
}

TEST_F(ProfileRequests, a_comment_the_server_refuses_shows_the_input_error_and_no_event) {
  user.row["COMMENT"] = "<script>";
  client->postUserProfile();
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "title").asString(), "入力エラー");
  EXPECT_FALSE(hasEvent("onPostUserProfileComplete"));
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(ProfileRequests, a_new_comment_or_name_is_kept_only_once_the_server_has_taken_it) {
  struct Case {
    const char* column;
    const char* refused;
    const char* path;
    const char* event;
    const char* serverKey;
  };
  const Case cases[] = {
      {"COMMENT", "<script>", "/api/v1/user/profupdate/", "onPostUserProfileComplete", "comment"},
      {"USER_NAME", "a\tb", "/api/v1/user/update2/", "onPostUserInfoComplete", "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    user.row[c.column] = "まえ";
    scene.popups.clear();
    const bool comment = std::string(c.column) == "COMMENT";
    // With a text, the post sends that text and the row keeps its old one until the server agrees;
    // without one it sends what the row holds.
    const auto post = [&](const std::string& text) { comment ? client->postUserProfile(text) : client->postUserInfo(text); };
    post(c.refused);
    ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
    EXPECT_EQ(fieldOf(user.row, c.column).asString(), "まえ") << "refused: nothing kept";
    scene.events.clear();
    comment ? client->postUserProfile() : client->postUserInfo();
    ASSERT_TRUE(waitForEvent(c.event));
    EXPECT_EQ(server->profileOf(userId()).at(c.serverKey), "まえ") << "the refused text is not sent again";

    scene.events.clear();
    scene.alerts.clear();
    fault(c.path, "500");
    post("あと");
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(fieldOf(user.row, c.column).asString(), "まえ") << "unanswered: nothing kept yet";
    // The new text travels with the retry, as the row still holds the old one at this point.
    scene.alerts[0].retry();
    ASSERT_TRUE(waitForEvent(c.event));
    EXPECT_EQ(fieldOf(user.row, c.column).asString(), "あと");
    EXPECT_EQ(server->profileOf(userId()).at(c.serverKey), "あと");
  }
}

TEST_F(ProfileRequests, a_refused_profile_answer_leaves_the_stored_profile_empty_and_a_mistyped_member_reads_empty) {
  // Fills the stored profile, so that its being empty further down is the work of the refused
  // request.
  client->postUserProfile();
  ASSERT_TRUE(waitForEvent("onPostUserProfileComplete"));
  client->getServerUserProfile("no-such-player");
  ASSERT_TRUE(waitForAlert());
  EXPECT_TRUE(client->getUserProfile().empty());

  scene.alerts.clear();
  fault("/api/v1/user/profget/", "mistyped");
  client->getServerUserProfile(userId());
  ASSERT_TRUE(waitForEvent("onGetUserProfileComplete"));
  EXPECT_EQ(fieldOf(client->getUserProfile(), "clearcounteasy").asString(), "");
  // The mistyped member is kept as an empty text and not left out, so it still counts among the
  // 22.
  EXPECT_EQ(client->getUserProfile().size(), 22u);
}

TEST_F(ProfileRequests, the_user_record_and_a_report_reach_the_server_and_bad_names_are_refused) {
  user.row["USER_NAME"] = "みく";
  user.row["PLATE_ID"] = "3";
  client->postUserInfo();
  ASSERT_TRUE(waitForEvent("onPostUserInfoComplete"));
  EXPECT_EQ(server->profileOf(userId()).at("name"), "みく");
  EXPECT_EQ(server->profileOf(userId()).at("plate_id"), "3");

  user.row["USER_NAME"] = "a\tb";
  client->postUserInfo();
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "無効な文字が入力されています。");

  // Another player to report.
  const std::string reporter = userId();
  // An empty id makes the next registration a new player; the reporter's id is saved above so the
  // device can go back to it.
  user.row["USER_ID"] = "";
  user.row["USER_NAME"] = "相手";
  registerAndLogIn();
  const std::string other = userId();
  // Without a fresh token after this, the report would be sent as the other player.
  holdPlayer(reporter);
  client->requestToken();
  ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
  // The popup from the refused name is still recorded and would spoil the check for a quiet
  // report.
  scene.popups.clear();
  client->postViolationReport(other, 100, 1, 5);
  ASSERT_TRUE(waitForEvent("onPostViolationReportComplete"));
  EXPECT_TRUE(scene.popups.empty()) << "quiet";
  const auto reports = server->reports();
  ASSERT_EQ(reports.size(), 1u);
  const std::map<std::string, std::string> kept = {
      {"reporter", reporter}, {"violator", other}, {"reason_id", "100"}, {"from_system", "1"}};
  // Compares the whole record; the last argument, 5, is not among what is kept.
  EXPECT_EQ(reports[0], kept);
  // With 0 instead of 1 as the third argument, the player is told by a popup that the report was
  // made.
  client->postViolationReport(other, 100, 0, 0);
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "title").asString(), "通報完了");
}
