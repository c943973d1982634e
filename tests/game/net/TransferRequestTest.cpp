// Backup, PIN and data transfer against the local game server: two data folders stand for
// two devices, each with its own database and settings.
#include <nlohmann/json.hpp>

#include "NetFixture.h"

#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"

namespace {

// One device: a data folder with its own database and settings.
struct Device {
  TempDir dir;
  // DataUser is a single shared object, so the device used last is the one that the client and the
  // helpers below act on. The path is switched first, so that initialize works with this device's
  // folder.
  void use() const {
    engine::FileUtils::getInstance().setWritablePath(dir.path());
    DataUser::getInstance()->initialize();
  }
};

class TransferRequestTest : public NetTest {
 protected:
  // The order matters: the log sink is in place before registration so that it also collects those
  // lines, and the origin's folder is selected before the database is prepared, so that the
  // account and its 4321 coins belong to the origin.
  void SetUp() override {
    NetTest::SetUp();
    client->setUserLink(nullptr);
    logged.clear();
    engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
    origin.use();
    trustLocalGameServer(*server, origin.dir.path());
    DataUser::getInstance()->prepareDatabase(true);
    registerAndLogIn();
    setCoins(4321);
  }

  void TearDown() override {
    // The sink's lambda holds this fixture's pointer, so it has to go before the fixture does; a
    // later log line would otherwise write to a destroyed string.
    engine::setLogSink(nullptr);
    NetTest::TearDown();
  }

  // Reads the whole row, changes one column and writes it back, so the other columns keep their
  // values. Numbers are stored in the row as text.
  static void setCoins(int coins) {
    FieldMap info = DataUser::getInstance()->userInfo_get();
    info["USER_COIN"] = std::to_string(coins);
    DataUser::getInstance()->userInfo_update(info);
  }
  static std::string userId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }
  static int coins() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_COIN").asInt(); }

  // The origin uploads its data; the code it was given.
  std::string issueCode() {
    // Without this, a second call in the same test could take the first upload's event for its
    // own.
    scene.events.clear();
    client->postUserData();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the upload
    // fails, the test is marked failed and the stored code, whatever it is, is still returned.
    EXPECT_TRUE(waitForEvent("onPostUserDataComplete"));
    return AppData::getString("continueCode");
  }

  // One step of the receiving flow; the event it ended in.
  std::string sendCode(const std::string& code, int finish, int doStep) {
    // Waits for whichever event comes, not for a named one, so a refusal is returned by its name
    // just like a success. If nothing arrives, the result is an empty string, which matches no
    // expected event.
    scene.events.clear();
    client->postMigrationCode({{"MIGRATION_CODE", code}, {"FINISH", finish}, {"DO", doStep}});
    EXPECT_TRUE(pumpUntil([&] { return !scene.events.empty(); }));
    return scene.events.empty() ? "" : scene.events.back();
  }

  // A new device that has never talked to the server, with the resources it downloaded.
  void freshDevice(const Device& device) {
    // Leaves this device selected, so later calls act on it until another use(). The stored token
    // is blanked, so its requests cannot lean on an earlier login. From here userId() gives "",
    // which the tests read as proof that no data has arrived.
    device.use();
    trustLocalGameServer(*server, device.dir.path());
    DataUser::getInstance()->prepareDatabase(true);
    AppData::setString("accessToken", "");
  }

  // Each folder lives as long as the fixture, so a test can return to the origin with use() and
  // find the settings and database it left there.
  Device origin, target, third;
  std::string logged;
};

}  // namespace

TEST_F(TransferRequestTest, a_code_moves_the_whole_database_once_to_another_device_and_then_the_origin_resets) {
  const std::string originId = userId();
  const int64_t asked = engine::Clock::now();
  const std::string code = issueCode();
  ASSERT_EQ(code.size(), 12u);
  // Compares the code with an upper-case copy of itself: digits pass unchanged and a single
  // lower-case letter fails. The cast to unsigned char is needed because toupper is undefined for
  // negative values.
  EXPECT_EQ(code, [&] {
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }());
  EXPECT_EQ(AppData::getInt("continueCodeOrgDevice"), 1);
  // Stamped when the answer came, a whole second that may have turned since the code was asked for.
  EXPECT_GE(AppData::getInt("continueCodeStart"), asked);
  EXPECT_LE(AppData::getInt("continueCodeStart"), engine::Clock::now());
  EXPECT_EQ(server->transferCodeState(code), "issued");

  freshDevice(target);
  // The two flags select the step: FINISH 0 with DO 0 checks the code, 0 with 1 prepares, and 1
  // with 1 executes. Only the last one brings data over.
  EXPECT_EQ(sendCode(code, 0, 0), "onPostMigrationCodeCheck");
  EXPECT_EQ(AppData::getString("inputContinueCode"), code);
  EXPECT_EQ(sendCode(code, 0, 1), "onPostMigrationCodeDo");
  EXPECT_EQ(userId(), "") << "nothing moves before the execute step";
  EXPECT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeDone");
  EXPECT_EQ(userId(), originId);
  EXPECT_EQ(coins(), 4321);
  // The value in memory is checked as well as the database row, since the transfer has to refresh
  // both.
  EXPECT_EQ(DataUser::getInstance()->userCoin, 4321);
  EXPECT_EQ(AppData::getInt("continueCodeTargetDevice"), 1);
  EXPECT_NEAR(AppData::getInt("continueCodeDone"), engine::Clock::now(), 1) << "stamped as the answer came";
  scene.events.clear();
  // Execution and end are separate requests; the server counts the code as finished after this
  // one.
  client->postMigrationFinish({{"MIGRATION_CODE", code}, {"FINISH", 1}, {"DO", 1}});
  ASSERT_TRUE(waitForEvent("onPostMigrationCodeFinish"));
  EXPECT_EQ(server->transferCodeState(code), "finished");

  freshDevice(third);
  EXPECT_EQ(sendCode(code, 0, 0), "onPostMigrationCodeError") << "a used code is refused";
  // Going straight to execution must fail too, so the refusal does not depend on the check step
  // having been made.
  EXPECT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeError");
  EXPECT_EQ(userId(), "");

  // Back to the first folder, whose settings still mark it as the device that gave out a code.
  origin.use();
  scene.events.clear();
  client->checkMigrated();
  ASSERT_TRUE(waitForEvent("onCheckMigratedComplete"));
  // A wiped origin reads as kNullText, unlike the fresh devices above, which read as an empty
  // string.
  EXPECT_EQ(userId(), userdb::kNullText) << "the origin's data is wiped: no player row";
  EXPECT_FALSE(AppData::getBool("isTutorialEnd"));
  EXPECT_EQ(DataUser::getInstance()->tutorialPhase, 1);
  EXPECT_EQ(AppData::getInt("continueCodeOrgDevice"), 0);
  EXPECT_EQ(AppData::getString("continueCode"), "");
  // The sink has been collecting since SetUp, so this covers all three devices and every step
  // above.
  EXPECT_EQ(logged.find(code), std::string::npos) << "a transfer code never reaches the log";
  EXPECT_TRUE(scene.alerts.empty());
}

TEST_F(TransferRequestTest, wrong_expired_replaced_and_own_codes_are_refused_and_change_nothing) {
  const std::string replaced = issueCode();
  const std::string code = issueCode();
  EXPECT_EQ(server->transferCodeState(replaced), "dropped") << "one code per player, the newest";
  EXPECT_EQ(sendCode(code, 0, 0), "onPostMigrationCodeError") << "the origin cannot receive its own code";

  freshDevice(target);
  struct Case {
    const char* what;
    std::string code;
    int finish;
  };
  // The unknown code has the proper twelve characters, so its length does not give it away. DO
  // stays 1 while FINISH varies, which tries both the preparing and the executing step.
  for (const Case& c : {Case{"unknown", "ZZZZ00001111", 0}, Case{"replaced", replaced, 0}, Case{"replaced, execute", replaced, 1},
                        Case{"empty", "", 1}}) {
    EXPECT_EQ(sendCode(c.code, c.finish, 1), "onPostMigrationCodeError") << c.what;
    EXPECT_EQ(userId(), "") << c.what;
  }
  // Moves the clock 24 * 60 * 60 = 86400 seconds ahead. The code was still unused, so time is what
  // gets it refused. The check that follows is an EXPECT, so a failure still reaches release();
  // returning early would leave the clock fixed.
  engine::Clock::fix(static_cast<double>(engine::Clock::now() + 86400));
  EXPECT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeError") << "a code lives a day";
  engine::Clock::release();
  EXPECT_EQ(userId(), "");
  EXPECT_EQ(AppData::getInt("continueCodeTargetDevice"), 0);
}

TEST_F(TransferRequestTest, an_origin_that_asks_before_its_code_was_used_keeps_its_data_and_gives_the_code_up) {
  const std::string originId = userId();
  const std::string code = issueCode();
  // Asking is not a neutral query: when the data has not moved, the code is given up on the device
  // and dropped on the server. The later attempt by the target must then fail, so the account
  // cannot end up on both.
  client->checkMigrated();
  ASSERT_TRUE(waitForEvent("onCheckMigratedNone"));
  EXPECT_EQ(userId(), originId);
  EXPECT_EQ(AppData::getInt("continueCodeOrgDevice"), 0);
  EXPECT_EQ(AppData::getString("continueCode"), "");
  EXPECT_EQ(server->transferCodeState(code), "dropped");
  freshDevice(target);
  EXPECT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeError");
}

TEST_F(TransferRequestTest, data_from_the_other_platform_arrives_without_its_jewels) {
  FieldMap info = DataUser::getInstance()->userInfo_get();
  // Both amounts are set above zero, so that the zeros found on the target show a removal and not
  // a value that was never there.
  info["USER_FREE_CANDY"] = "50";
  info["USER_CANDY"] = "70";
  DataUser::getInstance()->userInfo_update(info);
  // The other platform's client uploads with its own code, 1.
  bool sent = false;
  std::string answer;
  engine::HttpRequest request;
  request.url = server->baseUrl() + "/api/v1/user/send/";
  request.headers = {"AuthorizationOAuth: oauth_consumer_key=\"" + GameConfig::get().apiConsumerKey + "\",oauth_token=\"" +
                     AppData::getString("accessToken") + "\""};
  // The request is built by hand so that it can carry the other platform's code. The exported data
  // is inserted as it stands, as a JSON value and not as a quoted string.
  request.body = R"({"data":)" + DataUser::getInstance()->sqliteGetAllData() + R"(,"os":"1"})";
  // The callback writes to locals of this test, so the answer has to be pumped in before they go
  // out of scope. The flag is set last, when the answer is already stored.
  request.callback = [&](const engine::HttpResponse& response) {
    answer = response.data;
    sent = true;
  };
  engine::HttpClient::getInstance().send(request);
  ASSERT_TRUE(pumpUntil([&] { return sent; }));
  // A missing key gives an empty string, which the next line catches before it could be sent as a
  // code.
  const std::string code = nlohmann::json::parse(answer).value("continueCode", "");
  ASSERT_FALSE(code.empty());

  freshDevice(target);
  EXPECT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeDone");
  // The coins arrive in full, while the 50 free and 70 other jewels both become 0, in memory and
  // in the row.
  EXPECT_EQ(coins(), 4321);
  EXPECT_EQ(DataUser::getInstance()->userFreeCandy, 0);
  EXPECT_EQ(DataUser::getInstance()->userCandy, 0);
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_CANDY").asInt(), 0);
}

TEST_F(TransferRequestTest, a_backup_is_kept_by_the_server_and_a_refused_one_only_shows_its_popup) {
  client->postDataBackup();
  ASSERT_TRUE(waitForEvent("onPostDataBackupComplete"));
  EXPECT_NEAR(AppData::getInt("lastBackupSendTime"), engine::Clock::now(), 1) << "stamped as the answer came";
  EXPECT_TRUE(server->hasBackup(userId()));

  // Reset to 0 so that the 0 expected at the end proves a refused backup leaves no time stamp.
  AppData::setInt("lastBackupSendTime", 0);
  scene.events.clear();
  fault("/api/v1/user/backup/", "ng_send");
  client->postDataBackup();
  ASSERT_TRUE(pumpUntil([&] { return !scene.popups.empty(); }));
  EXPECT_EQ(fieldOf(scene.popups[0], "positiveSelector").asString(), "onPostDataBackupNgSend");
  EXPECT_EQ(fieldOf(scene.popups[0], "message").asString(), "データの送信に失敗しました。");
  EXPECT_TRUE(scene.events.empty());
  EXPECT_TRUE(scene.alerts.empty()) << "no retry";
  EXPECT_EQ(AppData::getInt("lastBackupSendTime"), 0);
}

TEST_F(TransferRequestTest, the_pin_is_the_players_own_and_opens_its_popup) {
  client->getPin();
  ASSERT_TRUE(waitForEvent("onGetPinComplete"));
  const std::string pin = client->getSavedPin();
  EXPECT_EQ(pin.size(), 8u);
  EXPECT_EQ(scene.pinPopups, 1);
  client->getPin();
  // The event list still holds the first onGetPinComplete, so the second answer is recognised by
  // the popup count reaching 2.
  ASSERT_TRUE(pumpUntil([&] { return scene.pinPopups == 2; }));
  EXPECT_EQ(client->getSavedPin(), pin);
  EXPECT_EQ(logged.find(pin), std::string::npos);
}

// The execution and the end whose answers were lost, sent again by the popup's retry, are
// answered as the first time: the data arrives, and the end is taken.
TEST_F(TransferRequestTest, a_lost_execution_or_end_answer_is_given_again_to_its_retry) {
  const std::string originId = userId();
  const std::string code = issueCode();
  freshDevice(target);
  ASSERT_EQ(sendCode(code, 0, 1), "onPostMigrationCodeDo");
  // The order of the cases is fixed: the end can only follow an execution, and both use the same
  // code. The preparing step was done above.
  const struct {
    const char* path;
    std::function<void()> send;
    const char* event;
  } cases[] = {
      {"/api/v1/user/continuecode2/",
       [&] { client->postMigrationCode({{"MIGRATION_CODE", code}, {"FINISH", 1}, {"DO", 1}}); }, "onPostMigrationCodeDone"},
      {"/api/v1/user/migrarionfinish/",
       [&] { client->postMigrationFinish({{"MIGRATION_CODE", code}, {"FINISH", 1}, {"DO", 1}}); }, "onPostMigrationCodeFinish"},
  };
  for (const auto& c : cases) {
    fault(c.path, "lose");
    scene.events.clear();
    // Emptied for each case, so that alerts[0] below is the alert of this lost answer and its
    // retry repeats this request.
    scene.alerts.clear();
    c.send();
    ASSERT_TRUE(waitForAlert()) << c.path;
    scene.alerts[0].retry();
    ASSERT_TRUE(waitForEvent(c.event)) << c.path;
  }
  EXPECT_EQ(userId(), originId);
  EXPECT_EQ(coins(), 4321);
  EXPECT_EQ(server->transferCodeState(code), "finished");
}

// The transfer binds the account to the device it moved to: that device's renewal carries the
// secret the execution gave it, the origin's secret no longer opens the account, and the
// origin still learns that its data moved away.
TEST_F(TransferRequestTest, the_account_moves_to_the_receiving_device_and_the_origins_secret_is_retired) {
  const std::string originId = userId();
  // Read while the origin is still selected; after freshDevice the same key belongs to the
  // target's settings.
  const std::string originSecret = AppData::getString("deviceSecret");
  ASSERT_FALSE(originSecret.empty());
  const std::string code = issueCode();
  freshDevice(target);
  ASSERT_EQ(sendCode(code, 0, 1), "onPostMigrationCodeDo");
  ASSERT_EQ(sendCode(code, 1, 1), "onPostMigrationCodeDone");
  EXPECT_FALSE(AppData::getString("deviceSecret").empty());
  EXPECT_NE(AppData::getString("deviceSecret"), originSecret);
  scene.events.clear();
  client->postMigrationFinish({{"MIGRATION_CODE", code}, {"FINISH", 1}, {"DO", 1}});
  ASSERT_TRUE(waitForEvent("onPostMigrationCodeFinish"));
  scene.events.clear();
  // A renewal on the target must succeed with the secret it received, and must still lead to the
  // same player.
  client->requestToken();
  ASSERT_TRUE(waitForEvent("onGetRequestTokenComplere"));
  EXPECT_EQ(userId(), originId);

  origin.use();
  scene.events.clear();
  scene.alerts.clear();
  // The origin's own copy has not changed. What has changed is that the server no longer accepts
  // it, hence NG_DEVICE below.
  EXPECT_EQ(AppData::getString("deviceSecret"), originSecret);
  client->requestToken();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].detail, "NG_DEVICE");
  // Asked right after the refused renewal: the answer depends on the token the origin already
  // holds, not on getting a new one.
  client->checkMigrated();
  ASSERT_TRUE(waitForEvent("onCheckMigratedComplete")) << "told, with the token it had";
}
