// A returning player whose files went bad starts the game, on the sample pack against the
// local game server: an unreadable store, a spoiled settings file, a spoiled downloaded key or
// master table. Nothing of the player's is lost, the player is told what the game cannot mend
// itself, and no new account is made unasked.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "EntryJourney.h"
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/top/Top.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegistration = "/api/v1/user/reg/";
constexpr const char* kTokenRequest = "/api/v1/token/get/";
constexpr const char* kBrokenTitle = "データを読み込めません";
constexpr Spoiling kSpoilings[] = {Spoiling::randomBytes, Spoiling::cutInHalf, Spoiling::anotherProgramsDatabase};

class DamagedDataJourney : public EntryJourney {
 protected:
  std::string file(const std::string& name) const { return engine::FileUtils::getInstance().getWritablePath() + name; }

  static bool titleAsks(const std::string& title) {
    const TitleScene* screen = running<TitleScene>();
    return screen && screen->isPopupOpen && fieldOf(screen->popupParams, "title").asString() == title;
  }

  // A returning player who has played some days: past the tutorial (whose end counted the
  // first login day), registered, with jewels of their own.
  void makePlayerOfSomeDays() {
    ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
    DataUser* user = DataUser::getInstance();
    FieldMap info = user->userInfo_get();
    info["USER_FREE_CANDY"] = "4242";
    info["LAST_LOGIN_DAY"] = "3";
    user->userInfo_update(info);
    user->setUserStatus();
    userId = fieldOf(info, "USER_ID").asString();
  }

  // From the title's start tap to home, answering what a returning player is offered on the
  // way (the terms again where the settings forgot them, the data saving: not now); fails
  // when a communication error stands on the way.
  void goHomeFromTitle() {
    ASSERT_TRUE(waitForIdle());
    if (AppData::getInt("toShowPPupdateflag1") == 0) {
      ASSERT_NO_FATAL_FAILURE(agreeToTerms());
    } else {
      backend.tap(kAnywhere);
    }
    ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_security_no.png"));
    bool alerted = false;
    ASSERT_TRUE(stepUntil(
        [&] {
          const Base* screen = Base::getRunningBase();
          alerted = alerted || (screen && screen->getChildByTag(overlay::kAlertTag));
          return alerted || running<Top>() != nullptr;
        },
        std::chrono::seconds(300)));
    EXPECT_FALSE(alerted) << "a communication error on the way home";
  }

  std::string userId;
  TempDir device;
};

}  // namespace

TEST_F(DamagedDataJourney, an_unreadable_store_is_kept_whole_the_player_told_and_no_account_made) {
  serveSamplePack();
  for (const Spoiling how : kSpoilings) {
    SCOPED_TRACE(nameOf(how));
    TempDir folder;
    useDevice(folder);
    ASSERT_NO_FATAL_FAILURE(makePlayerOfSomeDays());
    spoilFile(file("vivluneDb"), how);
    const std::string spoiled = readAll(file("vivluneDb"));
    const int registrations = server->requestCount(kRegistration);

    // Every start holds at the title with the word, until the player chooses.
    for (int start = 0; start < 2; ++start) {
      ASSERT_NO_FATAL_FAILURE(startToTitle());
      ASSERT_TRUE(stepUntil([] { return titleAsks(kBrokenTitle); }));
      settle(60);
      const std::vector<std::string> kept = keptBroken(file("vivluneDb"));
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(readAll(kept[0]), spoiled);
      EXPECT_NE(fieldOf(running<TitleScene>()->popupParams, "message").asString().find(fs::path(kept[0]).filename()),
                std::string::npos);
      EXPECT_FALSE(fs::exists(file("vivluneDb")));
    }
    EXPECT_EQ(server->requestCount(kRegistration), registrations);
  }
}

TEST_F(DamagedDataJourney, a_player_who_chooses_to_start_anew_gets_a_new_store_beside_the_kept_one) {
  serveSamplePack();
  useDevice(device);
  ASSERT_NO_FATAL_FAILURE(makePlayerOfSomeDays());
  spoilFile(file("vivluneDb"), Spoiling::randomBytes);
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  // Told, then offered the transfer code, then the new start; no to that goes back to the word.
  for (const bool startAnew : {false, true}) {
    ASSERT_TRUE(stepUntil([] { return titleAsks(kBrokenTitle); }));
    ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
    ASSERT_TRUE(stepUntil([] { return titleAsks("データの復旧"); }));
    ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_no.png"));
    ASSERT_TRUE(stepUntil([] { return titleAsks("はじめから"); }));
    ASSERT_NO_FATAL_FAILURE(tapButton(startAnew ? "image/system/btn_yes.png" : "image/system/btn_no.png"));
  }
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>() && !running<TitleScene>()->isPopupOpen; }));
  EXPECT_FALSE(AppData::getBool("isTutorialEnd"));

  ASSERT_NO_FATAL_FAILURE(agreeToTerms());
  ASSERT_TRUE(reach<TutorialScene>(std::chrono::seconds(120)));
  EXPECT_TRUE(DataUser::getInstance()->sqliteIsReadable());
  EXPECT_TRUE(DataUser::getInstance()->sqliteExists());
  EXPECT_EQ(keptBroken(file("vivluneDb")).size(), 1u);
  EXPECT_EQ(AppData::getString(TitleScene::kBrokenStoreKey), "");
}

TEST_F(DamagedDataJourney, a_spoiled_settings_file_costs_the_player_nothing) {
  serveSamplePack();
  TempDir elsewhere;
  useDevice(device);
  ASSERT_NO_FATAL_FAILURE(makePlayerOfSomeDays());
  // A stage that one of the one-time repairs would set back, were it run again on this store.
  DataUser* user = DataUser::getInstance();
  user->userMainStoryStatus_insert({{"ID", 9001}, {"STORY_ID", 6}, {"STAGE_ID", 10}, {"STATUS", 2},
                                    {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
  const int registrations = server->requestCount(kRegistration);
  const int tokens = server->requestCount(kTokenRequest);
  // Away from this device, so that its settings file is closed, and back once it is spoiled.
  useDevice(elsewhere);
  spoilFile(device.path() + "settings.db", Spoiling::randomBytes);
  useDevice(device);

  ASSERT_NO_FATAL_FAILURE(startToTitle());
  EXPECT_EQ(keptBroken(device.path() + "settings.db").size(), 1u);
  EXPECT_TRUE(AppData::getBool("isTutorialEnd")) << "as the player's store says";
  ASSERT_NO_FATAL_FAILURE(goHomeFromTitle());

  const FieldMap info = user->userInfo_get();
  EXPECT_EQ(fieldOf(info, "USER_FREE_CANDY").asString(), "4242");
  EXPECT_EQ(fieldOf(user->userMainStoryStatus_get(6, 10), "STATUS").asInt(), 2) << "no repair ran again";
  EXPECT_EQ(user->userFreeCandy + user->userCandy, 4242);
  EXPECT_EQ(fieldOf(info, "USER_ID").asString(), userId);
  EXPECT_EQ(server->requestCount(kRegistration), registrations);
  // Home's first request to the server finds no token and fetches one.
  EXPECT_TRUE(stepUntil([] { return !AppData::getString("accessToken").empty(); }, std::chrono::seconds(60)));
  EXPECT_GT(server->requestCount(kTokenRequest), tokens) << "the tokens are fetched again";
}

// A store that holds no player is as lost to a finished player as an unreadable one: an
// emptied file, no file, a file with no tables, a file whose player row is gone.
TEST_F(DamagedDataJourney, a_finished_players_store_that_holds_no_player_is_told_and_no_account_made) {
  serveSamplePack();
  const auto run = [](const char* sql) {
    return [sql](const std::string& path) {
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    };
  };
  const struct {
    const char* what;
    std::function<void(const std::string&)> spoil;
    bool kept;
  } cases[] = {
      {"emptied", [](const std::string& path) { fs::resize_file(path, 0); }, true},
      {"gone", [](const std::string& path) { fs::remove(path); }, false},
      {"no tables", [run](const std::string& path) {
         fs::remove(path);
         run("CREATE TABLE passing(x); DROP TABLE passing;")(path);
       }, true},
      {"player row gone", run("DELETE FROM userInfo"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    useDevice(folder);
    ASSERT_NO_FATAL_FAILURE(makePlayerOfSomeDays());
    c.spoil(file("vivluneDb"));
    const int registrations = server->requestCount(kRegistration);
    ASSERT_NO_FATAL_FAILURE(startToTitle());
    ASSERT_TRUE(stepUntil([] { return titleAsks(kBrokenTitle); }));
    settle(60);
    EXPECT_EQ(keptBroken(file("vivluneDb")).size(), c.kept ? 1u : 0u);
    ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
    EXPECT_TRUE(stepUntil([] { return titleAsks("データの復旧"); })) << "the transfer is offered";
    EXPECT_EQ(server->requestCount(kRegistration), registrations);
  }
}

TEST_F(DamagedDataJourney, a_spoiled_download_is_fetched_again_on_the_way_home) {
  serveSamplePack();
  struct Case {
    const char* what;
    const char* file;
  };
  for (const Case& c : {Case{"the server key", "server-public-key.pem"}, Case{"a master table", "json/master_splash.json"}}) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    useDevice(folder);
    ASSERT_NO_FATAL_FAILURE(makePlayerOfSomeDays());
    const std::string good = readAll(resource(c.file));
    spoilFile(resource(c.file), Spoiling::randomBytes);
    // A new process: nothing of the tables read before is in memory.
    DataMaster::getInstance()->clearCache();
    const int downloads = server->requestCount("/api/v1/resource/dl");

    ASSERT_NO_FATAL_FAILURE(startToTitle());
    ASSERT_NO_FATAL_FAILURE(goHomeFromTitle());
    EXPECT_GT(server->requestCount("/api/v1/resource/dl"), downloads);
    EXPECT_EQ(readAll(resource(c.file)), good);
    EXPECT_FALSE(DataMaster::getInstance()->getSplash().empty());
    EXPECT_EQ(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(), userId);
  }
}
