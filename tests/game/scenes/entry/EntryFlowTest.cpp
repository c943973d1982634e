// The way in: splash, title movie, title and the resource manager on the headless director,
// over real HTTP to the local game server serving the sample pack.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EntryJourney.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/ResourceManageScene.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "support/Files.h"
#include "support/LocalGameServer.h"

namespace fs = std::filesystem;

namespace {

// With y counted upwards, 116 is 204 below the middle (320) of the 640 high screen, and 468 lies
// 100 left of the middle (568) as 668 lies 100 right of it. Yes therefore shares its point with
// the terms popup's agree button.
constexpr engine::Vec2 kNoButton{468, 116};
constexpr engine::Vec2 kYesButton{668, 116};
constexpr const char* kDownloads = "/api/v1/resource/dl";

class EntryFlow : public EntryJourney {
 protected:
  // The title must be running, settled and without a popup, since agreeToTerms starts by tapping
  // the bare screen. A failed assertion leaves only the helper it stands in, so both this inner
  // call and the tests' own calls are wrapped to stop there.
  void agreeAndGoIn() {
    ASSERT_NO_FATAL_FAILURE(agreeToTerms());
    ASSERT_TRUE(reach<TutorialScene>());
  }
  // The alert over the running screen says the device's storage is full.
  bool toldStorageFull() {
    // The running screen and its alert are looked up anew on each try, because the scene may
    // change or be absent while stepping. The label has to match the whole text, so an alert with
    // another message does not count, and running out of time gives false for the caller to assert
    // on.
    return stepUntil([] {
      engine::Node* alert = Base::getRunningBase() ? Base::getRunningBase()->getChildByTag(overlay::kAlertTag) : nullptr;
      return alert && engine::findNode(alert, [](engine::Node* node) {
               const auto* label = dynamic_cast<engine::Label*>(node);
               return label && label->getString() == "保存エラー";
             });
    }, std::chrono::seconds(120));
  }
  // Refuses, or allows again, every write of one setting, as a full disk refuses it.
  static void refuseSetting(const std::string& key, bool refuse) {
    // The trigger is stored in the database file itself, so it also binds the game's own
    // connection to the settings, not just this short-lived one.
    sqlite3* db = nullptr;
    sqlite3_open((engine::FileUtils::getInstance().getWritablePath() + "settings.db").c_str(), &db);
    // RAISE(ABORT) fails the insert and undoes it, while other keys are still written. The trigger
    // has one fixed name, so one setting can be refused at a time, and lifting the refusal ignores
    // the key.
    const std::string sql = refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
                                         "' BEGIN SELECT RAISE(ABORT, 'full'); END"
                                   : "DROP TRIGGER refuse";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(EntryFlow, a_first_start_fetches_the_movie_then_after_the_terms_the_tutorial_resources_and_a_new_database) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  const std::string movie = resource("image/chara/large/" + DataUser::getInstance()->titleMovieName);
  ASSERT_FALSE(DataUser::getInstance()->titleMovieName.empty());
  // A size above zero tells a fetched movie from an empty file left at its path.
  EXPECT_GT(fs::file_size(movie), 0u);
  EXPECT_FALSE(running<TitleScene>()->isPopupOpen) << "the title waits for the start tap";
  // Still 0 at the title: the tutorial package is fetched only after the terms, which the same
  // check below confirms by a version above 0.
  EXPECT_EQ(Manager::getLocalDownloadedTutorialVersion(), 0);

  ASSERT_NO_FATAL_FAILURE(agreeAndGoIn());
  EXPECT_GT(Manager::getLocalDownloadedTutorialVersion(), 0);
  EXPECT_TRUE(fs::exists(resource("server-public-key.pem")));
  EXPECT_TRUE(DataUser::getInstance()->sqliteExists());
  EXPECT_TRUE(AppData::getBool("isInitDataBase28"));
  EXPECT_EQ(AppData::getInt("toShowPPupdateflag1"), 1);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 3);
}

TEST_F(EntryFlow, a_second_start_downloads_nothing) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_NO_FATAL_FAILURE(agreeAndGoIn());
  const int downloads = server->requestCount(kDownloads);
  // Without at least one download in the first round, the equal counts at the end would prove
  // nothing.
  ASSERT_GT(downloads, 0);

  // Only the scenes start over here; the data folder keeps what the first round stored. The terms
  // are walked through again, as agreeToTerms insists that their popup opens.
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  ASSERT_NO_FATAL_FAILURE(agreeAndGoIn());
  EXPECT_EQ(server->requestCount(kDownloads), downloads);
}

// A file host that holds the download and sends nothing: the meter does not stand still
// without a word, the silence is told at once rather than waited out again, and the popup's
// retry fetches the package once the host answers.
TEST_F(EntryFlow, a_download_that_hears_nothing_ends_in_the_communication_popup_with_its_retry) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  const int files = server->requestCount("/files/");
  // Set only now, because reaching the title already needs the movie from the server. The count is
  // taken just before, so that it covers the tutorial package alone.
  server->setFault("/files/", {"delay", 1, 45000});
  ASSERT_NO_FATAL_FAILURE(agreeToTerms());
  ASSERT_TRUE(stepUntil([] { return Base::getRunningBase()->getChildByTag(overlay::kAlertTag) != nullptr; },
                        std::chrono::seconds(120)));
  // One more request and no second: the silent download was not repeated before the popup came up.
  EXPECT_EQ(server->requestCount("/files/"), files + 1);
  EXPECT_EQ(DataServer::getInstance()->getProgressValue(), 0);
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(reach<TutorialScene>(std::chrono::seconds(120)));
  EXPECT_GT(Manager::getLocalDownloadedTutorialVersion(), 0);
}

// The terms agreed on a disk that cannot keep it: told as full storage, not taken for agreed
// at the next start, and kept by the alert's retry.
TEST_F(EntryFlow, terms_the_settings_cannot_keep_are_told_as_full_storage_and_kept_by_the_retry) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  // Refused once the title stands and before the agreement, so the write made on agreeing is the
  // one that fails.
  refuseSetting("toShowPPupdateflag1", true);
  ASSERT_NO_FATAL_FAILURE(agreeToTerms());
  ASSERT_TRUE(toldStorageFull());
  // The setting reads as 0, not 1, so the agreement is not remembered after the failed write, and
  // the title is still the running screen.
  EXPECT_EQ(AppData::getInt("toShowPPupdateflag1"), 0);
  EXPECT_NE(running<TitleScene>(), nullptr);
  // The refusal has to go before OK is tapped, because the retry writes the same key again.
  refuseSetting("toShowPPupdateflag1", false);
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(reach<TutorialScene>(std::chrono::seconds(120)));
  EXPECT_EQ(AppData::getInt("toShowPPupdateflag1"), 1);
}

// A first start on a folder that takes no more: the download and the new database are told
// as full storage, never as a bad connection, and go on once there is room.
TEST_F(EntryFlow, a_first_start_on_a_full_folder_is_told_as_full_storage_and_goes_on_once_there_is_room) {
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(startToTitle());
  // The tutorial package's temporary file and the database's journal cannot be written.
  const std::string part = resource("tmp_tutorial_2.zip.part");
  const std::string journal = engine::FileUtils::getInstance().getWritablePath() + "vivluneDb-journal";
  fs::create_directories(fs::path(part).parent_path());
  // Every write to /dev/full fails for want of space although opening it works, so a download
  // writing through this link sees a full disk.
  fs::create_symlink("/dev/full", part);
  // SQLite keeps its rollback journal beside the database under this name. A folder in its place
  // cannot be opened as a file, and the file put inside keeps a plain delete from removing it.
  fs::create_directories(journal);
  std::ofstream(journal + "/taken") << "x";
  const int files = server->requestCount("/files/");
  ASSERT_NO_FATAL_FAILURE(agreeToTerms());
  ASSERT_TRUE(toldStorageFull()) << "the download";
  EXPECT_EQ(server->requestCount("/files/"), files + 1) << "a full disk is not fetched again and again";
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(toldStorageFull()) << "the new database";
  EXPECT_EQ(running<TutorialScene>(), nullptr);
  // The test clears only the journal's place; it does not touch the link at the package's
  // temporary file again.
  fs::remove_all(journal);
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  ASSERT_TRUE(reach<TutorialScene>(std::chrono::seconds(120)));
  EXPECT_TRUE(DataUser::getInstance()->sqliteHoldsPlayer());
}

TEST_F(EntryFlow, the_movie_scene_plays_the_movie_and_moves_on_at_its_end_on_a_tap_or_without_one) {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "no sample pack built";
  const std::string folder = resource("image/chara/large/");
  ASSERT_TRUE(unpackArchive(pack + "/packages/1_movie.zip", resource("")));
  fs::copy_file(folder + "title_movie.mp4", folder + "opening.mp4");
  // Plain text under a movie's name: the file exists but cannot be decoded, so the scene has to
  // move on by itself.
  std::ofstream(folder + "broken.mp4") << "movie";
  // The pack's movie lasts four seconds of frame time.
  constexpr int kMovieFrames = 4 * 60;
  struct Case {
    const char* what;
    std::string movie;
    bool tap;
    int framesAtLeast;
    int framesAtMost;
  };
  // Four seconds at 60 frames make 240, so the untouched movie must end between 235 and 245
  // frames. The other three cases have to reach the title within 3.
  for (const Case& c : {Case{"no movie", "", false, 0, 3}, Case{"tap", "opening.mp4", true, 0, 3},
                        Case{"end", "opening.mp4", false, kMovieFrames - 5, kMovieFrames + 5},
                        Case{"undecodable", "broken.mp4", false, 0, 3}}) {
    // Each case starts from an empty director; otherwise the title left running by the case before
    // would count as this one's end.
    engine::Director::getInstance()->reset();
    DataUser::getInstance()->titleMovieName = c.movie;
    engine::Director::getInstance()->runWithScene(MovieScene::createScene());
    backend.stepFrames(1);
    // With no movie named the scene may already have moved on after one frame, so its path is
    // checked only for the other cases.
    if (!c.movie.empty()) {
      ASSERT_NE(running<MovieScene>(), nullptr) << c.what;
      EXPECT_EQ(running<MovieScene>()->moviePath, folder + c.movie) << c.what;
    }
    if (c.tap) backend.tap(kAnywhere);
    int frames = 0;
    // The comma expression counts a frame and yields false, so frames holds the number of looks
    // that did not find the title yet.
    ASSERT_TRUE(stepUntil([&] { return running<TitleScene>() != nullptr || (++frames, false); })) << c.what;
    EXPECT_GE(frames, c.framesAtLeast) << c.what;
    EXPECT_LE(frames, c.framesAtMost) << c.what;
  }
}

TEST_F(EntryFlow, no_in_the_recovery_question_returns_to_the_title_and_deletes_nothing) {
  // The fixture starts with an unfinished tutorial, so a player who is past it has to be set by
  // hand.
  DataUser::getInstance()->isTutorialEnd = true;
  engine::FileUtils::getInstance().createDirectory(resource(""));
  // These two small files stand for what was downloaded; finding both afterwards shows that
  // refusing deleted nothing. No server is started, as this path must not need one.
  std::ofstream(resource("tutorial.json")) << R"([{"tutorial":"tutorial_2"}])";
  std::ofstream(resource("version.json")) << R"([{"version":2}])";
  engine::Director::getInstance()->runWithScene(ResourceManageScene::createScene());
  backend.stepFrames(2);
  settle();
  ASSERT_TRUE(running<ResourceManageScene>()->isPopupOpen);
  backend.tap(kNoButton);
  ASSERT_TRUE(backend.stepUntil([] { return running<TitleScene>() != nullptr; }, 10));
  EXPECT_TRUE(fs::exists(resource("tutorial.json")));
  EXPECT_TRUE(fs::exists(resource("version.json")));
  EXPECT_FALSE(AppData::getBool("isNeedToCheckResourceManage"));
  EXPECT_FALSE(DataUser::getInstance()->isResourceRemoved);
}

TEST_F(EntryFlow, yes_in_the_recovery_question_fetches_everything_again_then_returns_to_the_title) {
  serveSamplePack();
  DataUser::getInstance()->isTutorialEnd = true;
  engine::FileUtils::getInstance().createDirectory(resource("image"));
  std::ofstream(resource("tutorial.json")) << R"([{"tutorial":"tutorial_2"}])";
  // No package brings this file back, so its absence shows that the old folder was really cleared
  // and not just written over.
  std::ofstream(resource("image/stale.png")) << "stale";
  engine::Director::getInstance()->runWithScene(ResourceManageScene::createScene());
  backend.stepFrames(2);
  settle();
  backend.tap(kYesButton);
  // Looked at straight after the tap, while the repair is under way: the old files are gone and
  // the flag is already set. The flag is down again once the title is back.
  EXPECT_FALSE(fs::exists(resource("image/stale.png")));
  EXPECT_TRUE(AppData::getBool("isNeedToCheckResourceManage")) << "an interrupted repair resumes";
  // The whole pack is fetched and unpacked here, hence a longer limit than the usual 60 seconds.
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>() != nullptr; }, std::chrono::seconds(180)));
  EXPECT_FALSE(AppData::getBool("isNeedToCheckResourceManage"));
  EXPECT_GT(Manager::getLocalDownloadedTutorialVersion(), 0);
  EXPECT_GT(Manager::getLocalDownloadedResVersion(), 1);
  EXPECT_TRUE(fs::exists(resource("music/song_001.acb")));
}

}  // namespace
