// A player moves from one device to another by transfer code, two data folders standing
// for the two devices: the old one issues the code from the title, the new one types it on
// its title, and the old one learns a day later that its data has gone.
#include <gtest/gtest.h>
#include <httplib.h>

#include "EntryJourney.h"
#include "core/AppData.h"
#include "core/GameConfig.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/TextInput.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeGameMigrationInput.h"
#include "scenes/entry/ResourceManageScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/top/Top.h"
#include "support/Files.h"
#include "support/LocalGameServer.h"
#include "support/Taps.h"

namespace {

constexpr const char* kTransferButton = "image/migration/btn_continue_code.png";

// What the player owns, as both devices' stores read it.
struct Holdings {
  std::string userId;
  int coins = 0;
  size_t cards = 0;
  int drinks = 0;
  std::string highScore;
  std::string storyStage;
  bool operator==(const Holdings&) const = default;
};

Holdings holdings() {
  DataUser* user = DataUser::getInstance();
  const FieldMap info = user->userInfo_get();
  return {fieldOf(info, "USER_ID").asString(),
          fieldOf(info, "USER_COIN").asInt(),
          user->userChara_get().size(),
          fieldOf(user->userItem_get(1), "ITEM_NUM").asInt(),
          fieldOf(user->userMusic_get(1, 3), "HIGH_SCORE").asString(),
          fieldOf(user->userMainStoryProgress_get(), "CURRENT_STAGE").asString()};
}

class TransferJourney : public EntryJourney {
 protected:
  void SetUp() override {
    engine::setLogSink([this](const std::string& line) { logged += line + "\n"; });
  }
  void TearDown() override { engine::setLogSink(nullptr); }

  // The old device: a player past the tutorial, registered, with a few things of their own.
  void makeOldDevice() {
    useDevice(oldDevice);
    ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
    DataUser* user = DataUser::getInstance();
    FieldMap info = user->userInfo_get();
    info["USER_COIN"] = "12345";
    user->userInfo_update(info);
    FieldMap card = DataMaster::getInstance()->getInitialCharaData(3, 0);
    card["ID"] = user->lastInsertId("userChara") + 1;
    user->userChara_update(card, true);
    user->addSubItem(1, 7);
    user->userMusic_insert({{"MUSIC_ID", "1"}, {"DIFFICULTY", "3"}, {"PLAY_COUNT", "4"}, {"HIGH_SCORE", "876543"},
                            {"MAX_COMBO", "99"}, {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "4"}, {"MISSION_CLEAR", "0"},
                            {"OTHER", "0"}});
    FieldMap progress = user->userMainStoryProgress_get();
    progress["CURRENT_STAGE"] = "4";
    user->userMainStoryProgress_update(progress);
    user->setUserStatus();
    before = holdings();
  }

  // The title's transfer button, with the code entry it leads to.
  void openCodeEntry() {
    ASSERT_NO_FATAL_FAILURE(tapButton(kTransferButton));
    ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeInputPanel != nullptr; }));
    settle();
  }

  // Types the code into the entry panel and sends it for the check.
  void enterCode(const std::string& code) {
    auto* entry = dynamic_cast<NodeGameMigrationInput*>(running<TitleScene>()->codeInputPanel);
    ASSERT_TRUE(entry && entry->codeEditBox);
    backend.tap(middleOf(entry->codeEditBox));
    ASSERT_NE(engine::TextInput::current(), nullptr);
    engine::TextInput::current()->insertText(code);
    engine::TextInput::current()->returnPressed();
    ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_ok.png"));
  }

  // The old device uploads its data for a code, as its transfer menu does; issuedCode has it.
  void issueCodeOnOldDevice() {
    ASSERT_NO_FATAL_FAILURE(makeOldDevice());
    DataServer::getInstance()->postUserData();
    ASSERT_TRUE(stepUntil([] { return !AppData::getString("continueCode").empty(); }));
    issuedCode = AppData::getString("continueCode");
    oldDeviceToken = AppData::getString("accessToken");
  }

  // A device with a player of its own takes the code issued on the old device, up to the
  // moment the transfer is carried out; own holds what the device had.
  void takeCodeOnAPlayersDevice() {
    ASSERT_NO_FATAL_FAILURE(issueCodeOnOldDevice());
    useDevice(newDevice);
    ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
    own = holdings();
    ASSERT_NO_FATAL_FAILURE(startToTitle());
    ASSERT_NO_FATAL_FAILURE(openCodeEntry());
    ASSERT_NO_FATAL_FAILURE(enterCode(issuedCode));
    ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeConfirmPanel != nullptr; }));
    settle();
    ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
    ASSERT_TRUE(reach<ResourceManageScene>());
  }
  bool reachTitleWith(const std::function<bool(TitleScene&)>& shown) {
    return stepUntil([&] {
      TitleScene* title = running<TitleScene>();
      return title && shown(*title);
    }, std::chrono::seconds(240));
  }

  TempDir oldDevice, newDevice;
  Holdings before;
  Holdings own;
  std::string issuedCode;
  std::string oldDeviceToken;
  std::string logged;
};

}  // namespace

TEST_F(TransferJourney, a_player_moves_to_a_new_device_by_code_and_the_old_one_starts_over) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(makeOldDevice());
  ASSERT_NO_FATAL_FAILURE(startToTitle());

  // The old device: code entry, then issuing from it, as a player who finished the tutorial.
  ASSERT_NO_FATAL_FAILURE(openCodeEntry());
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_menu8.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->issuePanel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_hakkou.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->issueConfirmPanel != nullptr; }));
  settle();
  // A first no to the question leaves the panel ready for a second try.
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_ok2_new.png"));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_no.png"));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_ok2_new.png"));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->issueCompletePanel != nullptr; }));
  settle();
  const std::string code = AppData::getString("continueCode");
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(server->transferCodeState(code), "issued");
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_copy.png"));
  settle();
  EXPECT_EQ(HostActivity::getInstance().record().back().s1, code) << "the copy button copies the code as stored";
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_ok2_new.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->issueFinishPanel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/migration/btn_ok2_new.png"));
  ASSERT_TRUE(stepUntil([] {
    TitleScene* title = running<TitleScene>();
    return title && !title->issueFinishPanel && title->isPopupOpen;
  }));
  EXPECT_EQ(fieldOf(running<TitleScene>()->popupParams, "type").asInt(), 34) << "for a day: only the notice";
  EXPECT_FALSE(hasButton(kTransferButton));

  // The new device: a fresh installation types the code on its title.
  useDevice(newDevice);
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_NO_FATAL_FAILURE(openCodeEntry());
  EXPECT_FALSE(hasButton("image/another/btn_menu8.png")) << "no issuing before the tutorial";
  ASSERT_NO_FATAL_FAILURE(enterCode(code));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeConfirmPanel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<ResourceManageScene>());
  ASSERT_TRUE(stepUntil([] {
    TitleScene* title = running<TitleScene>();
    return title && title->isPopupOpen && fieldOf(title->popupParams, "title").asString() == "引き継ぎ完了";
  }, std::chrono::seconds(240)));
  EXPECT_EQ(holdings(), before);
  EXPECT_TRUE(AppData::getBool("isTutorialEnd"));
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
  EXPECT_EQ(AppData::getInt("continueCodeTargetDevice"), 1);
  EXPECT_EQ(server->transferCodeState(code), "finished");
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>() && !running<TitleScene>()->isPopupOpen; }));
  settle();
  EXPECT_FALSE(hasButton(kTransferButton)) << "a device that received a transfer offers no code entry";
  ASSERT_NO_FATAL_FAILURE(agreeToTerms());
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_security_no.png"));
  ASSERT_TRUE(reach<Top>(std::chrono::seconds(240)));
  EXPECT_EQ(holdings(), before);

  // The old device a day later: its tap asks the server, which says the data has moved.
  useDevice(oldDevice);
  engine::Clock::fix(static_cast<double>(engine::Clock::now() + 86400));
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  EXPECT_FALSE(running<TitleScene>()->isPopupOpen);
  ASSERT_TRUE(waitForIdle());
  backend.tap(kAnywhere);
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->isPopupOpen; }));
  EXPECT_EQ(fieldOf(running<TitleScene>()->popupParams, "message").asString(),
            "引き継ぎ完了を確認いたしました。この端末のデータを初期化致しました。");
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(), userdb::kNullText);
  EXPECT_FALSE(AppData::getBool("isTutorialEnd"));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(reach<TutorialScene>(std::chrono::seconds(240)));
  EXPECT_EQ(holdings().coins, 10000) << "a new player's start";
  engine::Clock::release();
  EXPECT_EQ(logged.find(code), std::string::npos) << "a transfer code never reaches the log";
}

TEST_F(TransferJourney, a_wrong_code_shows_the_error_card_and_changes_nothing) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_NO_FATAL_FAILURE(openCodeEntry());
  auto* entry = dynamic_cast<NodeGameMigrationInput*>(running<TitleScene>()->codeInputPanel);
  ASSERT_TRUE(entry && entry->codeEditBox);
  backend.tap(middleOf(entry->codeEditBox));
  engine::TextInput::current()->insertText(std::string(40, 'A'));
  EXPECT_EQ(entry->codeEditBox->getText(), std::string(32, 'A')) << "at most 32 characters";
  engine::TextInput::current()->returnPressed();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_ok.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeErrorPanel != nullptr; }));
  settle();
  EXPECT_EQ(running<TitleScene>()->codeInputPanel, nullptr);
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeInputPanel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_cancel.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeInputPanel == nullptr; }));
  EXPECT_TRUE(hasButton(kTransferButton));
}

// A code that the server still took at the check but refuses at the confirmation (it ran out
// meanwhile) must not leave the transfer pending: the next start would delete this device's
// own data for it.
TEST_F(TransferJourney, a_code_refused_at_the_confirmation_leaves_the_device_as_it_was) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(issueCodeOnOldDevice());
  useDevice(newDevice);
  ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
  const Holdings own = holdings();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_NO_FATAL_FAILURE(openCodeEntry());
  ASSERT_NO_FATAL_FAILURE(enterCode(issuedCode));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeConfirmPanel != nullptr; }));
  engine::Clock::fix(static_cast<double>(engine::Clock::now() + 86400));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeErrorPanel != nullptr; }));
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
  EXPECT_EQ(holdings(), own);

  const int transferPosts = server->requestCount("/api/v1/user/continuecode2/");
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_TRUE(waitForIdle());
  settle(30);
  EXPECT_EQ(server->requestCount("/api/v1/user/continuecode2/"), transferPosts) << "nothing pending";
  EXPECT_EQ(holdings(), own);
  EXPECT_TRUE(hasButton(kTransferButton));
  engine::Clock::release();
}

// A device whose store went bad takes the player's data back with a code issued on another
// device: the title offers the code entry in place of a new start.
TEST_F(TransferJourney, a_store_that_went_bad_comes_back_with_a_transfer_code) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(issueCodeOnOldDevice());
  useDevice(newDevice);
  ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
  const std::string store = newDevice.path() + "vivluneDb";
  spoilFile(store, Spoiling::randomBytes);
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->isPopupOpen; }));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(stepUntil([] {
    return running<TitleScene>()->isPopupOpen && fieldOf(running<TitleScene>()->popupParams, "title").asString() == "データの復旧";
  }));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeInputPanel != nullptr; }));
  settle();
  EXPECT_FALSE(hasButton("image/another/btn_menu8.png")) << "no data here to issue a code for";
  ASSERT_NO_FATAL_FAILURE(enterCode(issuedCode));
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->codeConfirmPanel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] {
    TitleScene* title = running<TitleScene>();
    return title && title->isPopupOpen && fieldOf(title->popupParams, "title").asString() == "引き継ぎ完了";
  }, std::chrono::seconds(240)));
  EXPECT_EQ(holdings(), before);
  EXPECT_EQ(keptBroken(store).size(), 1u) << "the unreadable file stays beside";
  EXPECT_EQ(AppData::getString(TitleScene::kBrokenStoreKey), "");
}

// The transfer is carried out over a device's own player, whose data stays until the
// transfer's data has come: a refused execution leaves the device as it was.
TEST_F(TransferJourney, a_refused_transfer_leaves_the_devices_own_player_as_it_was) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(takeCodeOnAPlayersDevice());
  // Before the code is carried out, the old device's title asks whether its data has moved:
  // the server drops the code.
  httplib::Client oldTitle(server->baseUrl());
  const std::string authorization =
      "oauth_consumer_key=\"" + GameConfig::get().apiConsumerKey + "\",oauth_token=\"" + oldDeviceToken + "\"";
  ASSERT_TRUE(oldTitle.Post("/api/v1/user/getcontinue/", {{"AuthorizationOAuth", authorization}}, R"({"os":"1"})",
                            "application/json"));
  ASSERT_EQ(server->transferCodeState(issuedCode), "dropped");
  ASSERT_TRUE(reachTitleWith([](TitleScene& title) { return title.codeErrorPanel != nullptr; }));
  EXPECT_EQ(holdings(), own);
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
}

// An execution whose answer was lost, and the start after it, keep the device's player; the
// transfer asked again is refused by the server, which took the code the first time.
TEST_F(TransferJourney, a_transfer_whose_answer_was_lost_keeps_the_devices_own_player) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(takeCodeOnAPlayersDevice());
  server->setFault("/api/v1/user/continuecode2/", {"lose"});
  ASSERT_TRUE(reachTitleWith([](TitleScene& title) { return title.isAlertOpen; }));
  EXPECT_EQ(holdings(), own);
  EXPECT_TRUE(AppData::getBool("isMigrationDo")) << "still to be carried out";

  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_TRUE(reachTitleWith([](TitleScene& title) { return title.codeErrorPanel != nullptr; }));
  EXPECT_EQ(holdings(), own);
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
}

TEST_F(TransferJourney, a_transfer_carried_out_replaces_the_devices_own_player_whole) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(takeCodeOnAPlayersDevice());
  ASSERT_TRUE(reachTitleWith([](TitleScene& title) {
    return title.isPopupOpen && fieldOf(title.popupParams, "title").asString() == "引き継ぎ完了";
  }));
  EXPECT_EQ(holdings(), before);
  EXPECT_NE(holdings(), own);
  EXPECT_FALSE(AppData::getBool("isMigrationDo"));
}
