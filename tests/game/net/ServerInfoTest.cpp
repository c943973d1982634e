/*
 * Checks how the client fetches the server information and the web versions, on good answers and
 * on spoiled ones. A full request, getServerInfo(0), hands its result to the scene's check or
 * raises an alert with a retry. The simple one, getServerInfo(1), repeats by itself and reports by
 * event. Request counts on the server are running totals within a test.
 */
#include "NetFixture.h"

TEST_F(NetTest, full_server_information_is_flattened_and_handed_to_the_check) {
  AppData::setString("timeZone", "+0900");
  server->setResourceVersion(7);
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return scene.serverInfoChecks == 1; }));
  const FieldMap info = client->getLocalServerInfo();
  EXPECT_EQ(fieldOf(info, "version_res_ver"), Variant(7));
  EXPECT_EQ(fieldOf(info, "version_app_ver"), Variant(55));
  EXPECT_EQ(fieldOf(info, "now_review"), Variant(0));
  EXPECT_EQ(fieldOf(info, "maintenance_info"), Variant(""));
  // The time differs from run to run, so its type is checked and not its value.
  EXPECT_EQ(fieldOf(info, "currenttime").getType(), Variant::Type::Int);
  EXPECT_EQ(scene.loadingShown, 1);
  EXPECT_EQ(scene.loadingClosed, 1);
}

TEST_F(NetTest, unreadable_server_information_shows_91101_and_leaves_the_map_empty) {
  // A good answer fills the map first; without it, the emptiness checked below would not show that
  // a bad answer clears the old values.
  client->getServerInfo(0);
  ASSERT_TRUE(pumpUntil([&] { return scene.serverInfoChecks == 1; }));
  fault("/info/info_android.php", "malformed");
  client->getServerInfo(0);
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertStatus);
  EXPECT_EQ(scene.alerts[0].detail, "91101");
  EXPECT_TRUE(client->getLocalServerInfo().empty());

  // A dropped connection brings no answer to judge, so this alert is of the transport kind,
  // whereas the malformed answer gave a status alert.
  fault("/info/info_android.php", "drop");
  scene.alerts[0].retry();
  ASSERT_TRUE(pumpUntil([&] { return scene.alerts.size() == 2; }));
  EXPECT_EQ(scene.alerts[1].kind, SceneLink::kAlertTransport);
  scene.alerts[1].retry();
  ASSERT_TRUE(pumpUntil([&] { return scene.serverInfoChecks == 2; }));
}

TEST_F(NetTest, simple_server_information_retries_spaced_then_reports_failure_after_101_tries) {
  fault("/info/info_android.php", "500", 2);
  client->getServerInfo(1);
  ASSERT_TRUE(waitForEvent("onGetSimpleServerInfoComplete"));
  // Two answers with status 500 and one good one make three requests, with a delay of 0.5 before
  // each of the two repeats.
  EXPECT_EQ(server->requestCount("/info/info_android.php"), 3);
  EXPECT_EQ(scene.delays, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(fieldOf(client->getLocalServerInfoSimple(), "version_app_ver"), Variant(55));
  EXPECT_EQ(scene.loadingShown, 0);

  fault("/info/info_android.php", "empty", -1);
  client->getServerInfo(1);
  ASSERT_TRUE(waitForEvent("onGetSimpleServerInfoFaild"));
  // The three requests of the first half are still counted, so the 101 new ones give 104.
  EXPECT_EQ(server->requestCount("/info/info_android.php"), 3 + 101);
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(NetTest, web_versions_are_stored_and_their_short_time_out_never_reaches_later_requests) {
  client->getInfoWebVersion();
  ASSERT_TRUE(waitForEvent("onGetInfoWebVersionComplete"));
  EXPECT_EQ(AppData::getInt("server_news_version"), 1);
  EXPECT_EQ(AppData::getInt("server_sorry_version"), 1);

  scene.events.clear();
  // The answer comes later than this request's time-out allows, yet the completion event still
  // arrives and the player sees no alert.
  fault("/apps/zq_android/web_ver.txt", "delay", 1, 4500);
  client->getInfoWebVersion();
  ASSERT_TRUE(waitForEvent("onGetInfoWebVersionComplete"));
  EXPECT_TRUE(scene.alerts.empty());

  // A slow answer to a later request still arrives: its time-outs are its own.
  registerAndLogIn();
  fault("/api/v1/music/send/", "delay", 1, 4500);
  client->postScore({{"EVENT_ID", 0}, {"MUSIC_ID", 1}, {"DIFFICULTY", 1}, {"HIGHSCORE", 1}, {"CLEAR_COUNT", 1}});
  ASSERT_TRUE(waitForEvent("onPostScoreComplete"));
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(NetTest, web_version_lines_store_one_setting_each) {
  // A line of name and number is stored under a key built from the name: event,12 becomes
  // server_event_version = 12. The lines without a comma, without a name or with a value that is
  // no number must leave their keys reading 0.
  server->setWebVersions("news,3\nevent,12\nnocomma\n\n , 9\nodd,x7\n");
  client->getInfoWebVersion();
  ASSERT_TRUE(waitForEvent("onGetInfoWebVersionComplete"));
  EXPECT_EQ(AppData::getInt("server_news_version"), 3);
  EXPECT_EQ(AppData::getInt("server_event_version"), 12);
  EXPECT_EQ(AppData::getInt("server_nocomma_version"), 0);
  EXPECT_EQ(AppData::getInt("server_odd_version"), 0);
  EXPECT_EQ(AppData::getInt("server__version"), 0);
  EXPECT_EQ(AppData::getInt("server_ _version"), 0);
}
