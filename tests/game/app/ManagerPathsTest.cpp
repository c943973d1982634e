/*
 * Checks how Manager turns names and numbers into resource paths and server addresses. The path
 * tests place one-byte files in a download folder or a package folder and watch which location
 * wins; some builders fall back to the packaged path, some name the download regardless, and some
 * return an empty string. The address tests load a configuration and vary systemMode and useSsl.
 * Search paths, configuration and clock are process-wide, so the fixture restores them after each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

// A writable directory with its "resource/" folder, and a package folder on the search path.
class ResourcePaths : public ::testing::Test {
 protected:
  // The previous search paths are saved by the member initialiser before the body replaces them,
  // so only the temporary package folder is searched during a test.
  ResourcePaths() : previousSearch_(files().getSearchPaths()) { files().setSearchPaths({package_.path()}); }
  ~ResourcePaths() override {
    // This runs before the members are destroyed, so the search path no longer names the package
    // folder when that is cleaned up.
    files().setSearchPaths(previousSearch_);
    GameConfig::reset();
    DataUser::getInstance()->useSsl = 0;
    engine::Clock::release();
    engine::Clock::setTimeZone("");
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  // Downloads live under "resource/" in the writable directory; expected paths are built with this
  // rule.
  std::string downloadedPath(const std::string& relative) const { return writable_.path() + "resource/" + relative; }
  void download(const std::string& relative) const { put(downloadedPath(relative)); }
  void pack(const std::string& relative) const { put(package_.path() + relative); }

 private:
  // Creates the parent folder first, since an output stream does not. The content is a single
  // byte, because only the existence of the file matters.
  static void put(const std::string& path) {
    files().createDirectory(path.substr(0, path.rfind('/')));
    std::ofstream(path) << "x";
  }
  WritableDirFixture writable_;
  TempDir package_;
  std::vector<std::string> previousSearch_;
};

struct PathCase {
  const char* what;
  // A function, because the same path is built twice: before and after the file is there.
  std::function<std::string()> build;
  const char* relative;
};

}  // namespace

TEST_F(ResourcePaths, the_downloaded_copy_comes_first_then_the_packaged_path) {
  // The second character argument counts from 0 while the file name counts from 1, so (3, 1, 10)
  // gives chara3_2. Kind 202 is different: it ends in _2 although that argument is 0. A single
  // item number is taken as type 1, and a third item argument selects the item94 or item40 names.
  const PathCase cases[] = {
      {"image", [] { return Manager::getPathServerImage("image/bg/bg1.png"); }, "image/bg/bg1.png"},
      {"sound", [] { return Manager::getPathServerSound("sound/se/se_btn_positive.mp3"); }, "sound/se/se_btn_positive.mp3"},
      {"icon", [] { return Manager::getPathServerCharaImage(12, 0, 0); }, "image/chara/icon/icon_chara12_1.png"},
      {"card640", [] { return Manager::getPathServerCharaImage(3, 1, 10); }, "image/chara/card640/chara3_2.png"},
      {"card160", [] { return Manager::getPathServerCharaImage(3, 1, 11); }, "image/chara/card160/chara3_2.png"},
      {"stand", [] { return Manager::getPathServerCharaImage(4, 0, 20); }, "image/chara/stand/stand_chara4_1.png"},
      {"effect", [] { return Manager::getPathServerCharaImage(4, 0, 202); }, "image/chara/effect/effect_chara4_2.png"},
      {"item", [] { return Manager::getPathServerItem(7); }, "image/item/item1_7.png"},
      {"item pair", [] { return Manager::getPathServerItem(3, 4); }, "image/item/item3_4.png"},
      {"item 94", [] { return Manager::getPathServerItem(3, 4, 1); }, "image/item/item94_3_4.png"},
      {"item 40", [] { return Manager::getPathServerItem(3, 4, 2); }, "image/item/item40_3_4.png"},
  };
  for (const PathCase& c : cases) {
    // Nothing is downloaded yet, so the relative path comes back. After the download the same call
    // must return the full path.
    EXPECT_EQ(c.build(), c.relative) << c.what;
    download(c.relative);
    EXPECT_EQ(c.build(), downloadedPath(c.relative)) << c.what;
  }
}

TEST_F(ResourcePaths, download_only_paths_name_the_download_even_when_missing) {
  // These builders do not look whether the file exists, so their callers get a full path even for
  // a missing file. The story name serves both as folder and as file name.
  const PathCase cases[] = {
      {"large", [] { return Manager::getPathServerCharaImage(5, 2, 12); }, "image/chara/large/chara5_3.png"},
      {"photo", [] { return Manager::getPathServerCharaImage(5, 2, 13); }, "image/chara/large/photo5_3.png"},
      {"small stand", [] { return Manager::getPathServerCharaImage(5, 0, 21); }, "image/chara/stand/stand_small_chara5_1.png"},
      {"json", [] { return Manager::getPathServerJson("master_chara.json"); }, "json/master_chara.json"},
      {"music", [] { return Manager::getPathServerMusic("music1"); }, "music/music1.acb"},
      {"story", [] { return Manager::getPathServerStory("st_1_1"); }, "story/st_1_1/st_1_1.acb"},
      {"lyrics", [] { return Manager::getPathServerLyricsImage(2, 3); }, "image/chara/large/music2_3.png"},
      {"movie", [] { return Manager::getPathServerSplashMovie("title.mp4"); }, "image/chara/large/title.mp4"},
      {"tweet", [] { return Manager::getPathTweetImage(); }, "tmp_tweet.png"},
      {"pem", [] { return Manager::getPathServerPem("server-public-key.pem"); }, "server-public-key.pem"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(c.build(), downloadedPath(c.relative)) << c.what;
  }
}

TEST_F(ResourcePaths, fixed_and_empty_paths) {
  // Character 0 stands for no character and gives a placeholder picture. A kind or frame side
  // without a picture, such as 14 or 3, gives an empty string.
  const std::pair<std::string, std::string> cases[] = {
      {Manager::getPathServerCharaImage(0, 0, 0), "image/another/icon_noget.png"},
      {Manager::getPathServerCharaImage(0, 0, 20), "image/btn_dmy.png"},
      {Manager::getPathServerCharaImage(0, 0, 21), "image/btn_dmy.png"},
      {Manager::getPathServerCharaImage(1, 0, 100), "image/chara/card_frame640/card_shadow.png"},
      {Manager::getPathServerCharaImage(1, 0, 101), "image/chara/card_frame160/card_shadow.png"},
      {Manager::getPathServerCharaImage(1, 0, 14), ""},
      {Manager::getPathServerCharaFrame(2, 4, 1), "image/chara/icon_frame/icon2_rare4_bg.png"},
      {Manager::getPathServerCharaFrame(2, 4, 2), "image/chara/icon_frame/icon2_rare4_front.png"},
      {Manager::getPathServerCharaFrame(2, 4, 3), ""},
      {Manager::getPathLocalJson("a.json"), "json/a.json"},
      {Manager::getPathLocalPem("k.pem"), "json/k.pem"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(path, expected);
  }
}

TEST_F(ResourcePaths, live2d_files_fall_back_to_the_bare_name_when_found_nowhere) {
  // The three steps build on one another: found nowhere, then packaged, then also downloaded. At
  // the last step both copies exist, which proves that the download wins.
  EXPECT_EQ(Manager::getPathServerLive2d("chara1.moc"), "chara1.moc");
  pack("image/story/chara1.moc");
  EXPECT_EQ(Manager::getPathServerLive2d("chara1.moc"), "image/story/chara1.moc");
  download("image/story/chara1.moc");
  EXPECT_EQ(Manager::getPathServerLive2d("chara1.moc"), downloadedPath("image/story/chara1.moc"));
}

TEST_F(ResourcePaths, a_plate_is_found_packaged_or_downloaded_and_is_empty_when_missing) {
  // Unlike the Live2D lookup, a plate found nowhere gives an empty string, so the caller can tell
  // that it is missing.
  EXPECT_EQ(Manager::getPathServerPlate(5), "");
  pack("image/item/profile/plate_5.png");
  EXPECT_EQ(Manager::getPathServerPlate(5), "image/item/profile/plate_5.png");
  download("image/item/profile/plate_5.png");
  EXPECT_EQ(Manager::getPathServerPlate(5), downloadedPath("image/item/profile/plate_5.png"));
}

TEST_F(ResourcePaths, a_path_that_leaves_the_download_folder_is_not_looked_up_there) {
  // The file really exists one level above "resource/", so a plain join to
  // "resource/../credentials.png" would find it. Getting the input back unchanged shows that no
  // such join was used.
  const std::string outside = files().getWritablePath() + "credentials.png";
  std::ofstream(outside) << "x";
  EXPECT_EQ(Manager::getPathServerImage("../credentials.png"), "../credentials.png");
  EXPECT_EQ(Manager::getPathServerImage("image/../../credentials.png"), "image/../../credentials.png");
  // Builders that only name downloads have no packaged path to fall back to, so they answer such a
  // name with an empty string.
  EXPECT_EQ(Manager::getPathServerJson("../../credentials.png"), "");
  EXPECT_EQ(Manager::getPathServerImage(outside), outside);
  EXPECT_EQ(Manager::getPathServerStory("../.."), "");
}

TEST_F(ResourcePaths, removing_stories_leaves_the_other_downloads) {
  download("story/st_1/st_1.acb");
  download("image/bg/bg1.png");
  Manager::removeLocalStoryResource();
  EXPECT_FALSE(files().isDirectoryExist(downloadedPath("story/")));
  EXPECT_TRUE(files().isFileExist(downloadedPath("image/bg/bg1.png")));
}

TEST_F(ResourcePaths, the_home_background_follows_the_hour) {
  engine::Clock::setTimeZone("Asia/Tokyo");
  const int64_t midnight = Manager::getTimeStamp("2026-05-01 00:00:00");
  for (const char* relative : {"image/bg/home_1_2.png", "image/bg/home_2_2.png", "image/bg/home_3_2.png"}) {
    download(relative);
  }
  // Minutes since midnight, placed on both sides of the limits: picture 1 from 06:00 to 16:59,
  // picture 2 from 17:00 and picture 3 from 20:00 until 05:59. For example 16 * 60 + 59 is 1019,
  // the last minute of picture 1.
  const std::pair<int, const char*> cases[] = {{16 * 60 + 59, "image/bg/home_1_2.png"},
                                               {17 * 60, "image/bg/home_2_2.png"},
                                               {20 * 60, "image/bg/home_3_2.png"},
                                               {5 * 60 + 59, "image/bg/home_3_2.png"},
                                               {6 * 60, "image/bg/home_1_2.png"}};
  for (const auto& [minute, expected] : cases) {
    engine::Clock::fix(static_cast<double>(midnight + minute * 60));
    // The argument 2 is the last number of the file name; the hour picks the one before it.
    EXPECT_EQ(Manager::getHomeBgPath2(2), downloadedPath(expected)) << minute;
  }
}

TEST_F(ResourcePaths, a_missing_home_background_falls_back_to_the_plain_one) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one has to be put back before that vector
  // goes away. This happens ahead of the ASSERT, which could leave the test early.
  const auto previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  engine::Clock::setTimeZone("Asia/Tokyo");
  engine::Clock::fix(static_cast<double>(Manager::getTimeStamp("2026-05-01 12:00:00")));
  EXPECT_EQ(Manager::getHomeBgPath2(1), "image/bg/bg_home.png");
  download("image/bg/bg_home.png");
  EXPECT_EQ(Manager::getHomeBgPath2(1), downloadedPath("image/bg/bg_home.png"));
  engine::setLogSink(previous);
  ASSERT_FALSE(lines.empty());
  // At 12:00 the first picture was wanted, so the log names home_1_1 before the plain background
  // is used.
  EXPECT_EQ(lines[0], "home bg not found image/bg/home_1_1.png");
}

TEST_F(ResourcePaths, api_addresses_follow_the_environment_and_tls_is_never_turned_off) {
  // The lambda writes the file and returns its path in one go. Production gets a plain http
  // address on loopback so that the effect of useSsl can be seen.
  ASSERT_TRUE(GameConfig::load([] {
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + "hosts.json";
    std::ofstream(path) << R"({"api": {"preProduction": "https://pre.test", "review": "https://review.test",
                                     "production": "http://127.0.0.1:8123"},
                               "staticContent": "https://static.test"})";
    return path;
  }()));
  struct Case {
    int systemMode;
    int useSsl;
    const char* expected;
  };
  // Mode 0 selects pre-production, 2 review, and 1 as well as the unlisted 7 production. A useSsl
  // of 1 raises http to https, while 0 leaves an https address as it is.
  const Case cases[] = {
      {0, 0, "https://pre.test/api/v1/user/reg/"},       {0, 1, "https://pre.test/api/v1/user/reg/"},
      {2, 0, "https://review.test/api/v1/user/reg/"},    {2, 1, "https://review.test/api/v1/user/reg/"},
      {1, 0, "http://127.0.0.1:8123/api/v1/user/reg/"},  {1, 1, "https://127.0.0.1:8123/api/v1/user/reg/"},
      {7, 0, "http://127.0.0.1:8123/api/v1/user/reg/"},
  };
  for (const Case& c : cases) {
    AppData::setInt("systemMode", c.systemMode);
    DataUser::getInstance()->useSsl = c.useSsl;
    EXPECT_EQ(Manager::getEnvApiUrl("/user/reg/"), c.expected) << c.systemMode << " " << c.useSsl;
    EXPECT_EQ(Manager::getEnvApi2Url("/user/reg/"), c.expected);
    // The ten characters of "/user/reg/" are swapped for the download path, so the one-time
    // address must share host and prefix with the API address.
    EXPECT_EQ(Manager::getEnvOneTimeUrl(), std::string(c.expected).replace(std::string(c.expected).find("/user/reg/"), 10, "/resource/dl"));
    EXPECT_EQ(Manager::getEnvStaticUrl("/news.html"), "https://static.test/apps/zq_android/news.html");
    // This address is the same in every row: it follows neither systemMode nor useSsl.
    EXPECT_EQ(Manager::getEnvCoreServerUrl(), "http://127.0.0.1:8123/info/info_android.php");
  }
}

TEST_F(ResourcePaths, the_built_in_addresses_are_secure_in_every_environment) {
  for (int mode : {0, 1, 2}) {
    AppData::setInt("systemMode", mode);
    // rfind with start 0 can match only at the beginning, so it works as a prefix test. No file is
    // loaded here, so the built-in addresses are the ones examined.
    EXPECT_EQ(Manager::getEnvApiUrl("/token/get/").rfind("https://", 0), 0u) << mode;
    EXPECT_EQ(Manager::getEnvStaticUrl("/help.html").rfind("https://", 0), 0u) << mode;
    EXPECT_EQ(Manager::getEnvCoreServerUrl().rfind("https://", 0), 0u) << mode;
  }
}
