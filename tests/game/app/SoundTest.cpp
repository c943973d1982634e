/*
 * Drives Manager's music, effect and voice functions against an audio engine that records plays
 * instead of sounding them. Each test puts small files into a package or download folder, calls
 * Manager and then checks the handle, the engine's state for it and the recorded path, volume and
 * loop flag. A stopped sound reads as AudioState::error. Manager remembers sounds between calls,
 * so the fixture clears that memory before each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backend/headless/headless_audio_engine.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "support/TempDir.h"

namespace {

using engine::AudioState;
using Recording = engine::headless::RecordingAudioEngine;

// The recording audio engine, a writable folder with "resource/" and a package folder.
class Sound : public ::testing::Test {
 protected:
  Sound() : previousSearch_(files().getSearchPaths()) {
    files().setSearchPaths({package_.path()});
    auto engine = std::make_unique<Recording>();
    // Taken before the move, because the engine then belongs to AudioEngine. The pointer is good
    // until the destructor installs nullptr.
    audio_ = engine.get();
    engine::AudioEngine::install(std::move(engine));
    // The name of the current music outlives a test. Left in place, it would make playBGM treat
    // the same title as already playing and start nothing.
    AppData::setString(Manager::kCurrentBgmKey, "");
    Manager::pauseBGM();
    DataUser* user = DataUser::getInstance();
    user->userVolumeBgm = 0.6f;
    user->userVolumeSe = 0.7f;
    user->userVolumeVoice = 0.8f;
    Manager::initMeterSE();
  }
  ~Sound() override {
    engine::AudioEngine::install(nullptr);
    files().setSearchPaths(previousSearch_);
    engine::Random::reset();
  }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
  std::string packaged(const std::string& relative) const { return package_.path() + relative; }
  std::string downloaded(const std::string& relative) const { return writable_.path() + "resource/" + relative; }
  static void put(const std::string& path) {
    files().createDirectory(path.substr(0, path.rfind('/')));
    std::ofstream(path) << "x";
  }
  // Needs at least one recorded play, since back() on an empty list is undefined.
  const Recording::Sound& last() const { return audio_->plays().back(); }

  WritableDirFixture writable_;
  TempDir package_;
  std::vector<std::string> previousSearch_;
  Recording* audio_ = nullptr;
};

}  // namespace

TEST_F(Sound, the_music_that_plays_is_not_started_again) {
  put(packaged("sound/bgm/bgm_top.mp3"));
  const int first = Manager::playBGM("bgm_top", false, true);
  // The same title returns the running handle and the new volume is ignored: it stays at 0.6, not
  // 0.1.
  EXPECT_EQ(Manager::playBGM("bgm_top", 0.1f, false, true), first);
  ASSERT_EQ(audio_->plays().size(), 1u);
  EXPECT_TRUE(last().loop);
  EXPECT_FLOAT_EQ(last().volume, 0.6f);
  EXPECT_EQ(AppData::getString("SAVED_KEY_CURRENT_BGM"), "bgm_top");
}

TEST_F(Sound, pause_bgm_forgets_the_music_so_the_next_play_restarts_it) {
  put(packaged("sound/bgm/bgm_top.mp3"));
  const int first = Manager::playBGM("bgm_top", false, true);
  Manager::pauseBGM();
  EXPECT_EQ(audio_->getState(first), AudioState::error);
  EXPECT_EQ(AppData::getString(Manager::kCurrentBgmKey), "");
  const int second = Manager::playBGM("bgm_top", false, true);
  EXPECT_NE(second, first);
  EXPECT_EQ(audio_->getState(second), AudioState::playing);
}

TEST_F(Sound, another_music_stops_the_one_before) {
  put(packaged("sound/bgm/bgm_top.mp3"));
  put(packaged("sound/bgm/bgm_menu.mp3"));
  const int top = Manager::playBGM("bgm_top", false, true);
  const int menu = Manager::playBGM("bgm_menu", false, false);
  EXPECT_EQ(audio_->getState(top), AudioState::error);
  EXPECT_EQ(audio_->getState(menu), AudioState::playing);
  EXPECT_FALSE(last().loop);
}

TEST_F(Sound, background_and_back_continue_the_same_music) {
  put(packaged("sound/bgm/bgm_top.mp3"));
  const int handle = Manager::playBGM("bgm_top", false, true);
  // Unlike pauseBGM, this keeps both the handle and the stored name, so the music can resume and a
  // repeated play request starts nothing new.
  Manager::pauseBGM2();
  EXPECT_EQ(Manager::getBgmState(handle), static_cast<int>(AudioState::paused));
  Manager::resumeBGM();
  EXPECT_EQ(Manager::getBgmState(handle), static_cast<int>(AudioState::playing));
  EXPECT_EQ(Manager::playBGM("bgm_top", false, true), handle);
  EXPECT_EQ(audio_->plays().size(), 1u);
}

TEST_F(Sound, prefer_bundled_picks_the_packaged_file_and_otherwise_the_download) {
  put(packaged("sound/se/se_btn_positive.mp3"));
  put(downloaded("sound/se/se_btn_positive.mp3"));
  EXPECT_EQ(Manager::soundPath("se_btn_positive", Manager::kSoundSe, true), packaged("sound/se/se_btn_positive.mp3"));
  EXPECT_EQ(Manager::soundPath("se_btn_positive", Manager::kSoundSe, false),
            downloaded("sound/se/se_btn_positive.mp3"));
  // An unknown kind falls back to the music folder. With no file in either place, the relative
  // path is returned.
  EXPECT_EQ(Manager::soundPath("x", 7, false), "sound/bgm/x.mp3");
  EXPECT_EQ(Manager::soundPath("v", Manager::kSoundVoice, true), "sound/system_voice/v.mp3");
}

TEST_F(Sound, a_missing_music_plays_nothing_and_is_not_retried) {
  EXPECT_EQ(Manager::playBGM("bgm_none", false, true), engine::AudioEngine::invalidAudioId);
  // The name is stored although nothing played. That is why the second request still gives the
  // invalid handle after the file has appeared.
  EXPECT_EQ(AppData::getString(Manager::kCurrentBgmKey), "bgm_none");
  put(packaged("sound/bgm/bgm_none.mp3"));
  EXPECT_EQ(Manager::playBGM("bgm_none", false, true), engine::AudioEngine::invalidAudioId);
  EXPECT_TRUE(audio_->plays().empty());
}

TEST_F(Sound, effects_play_once_at_the_user_volume_and_handle_0_is_never_stopped) {
  put(packaged("sound/se/se_btn_positive.mp3"));
  const int zero = Manager::playSE("se_btn_positive", true);
  ASSERT_EQ(zero, 0);
  EXPECT_FALSE(last().loop);
  EXPECT_FLOAT_EQ(last().volume, 0.7f);
  // The first handle of a new engine is 0, and stopSe treats 0 as nothing to stop, so this effect
  // plays on.
  Manager::stopSe(0);
  EXPECT_EQ(audio_->getState(0), AudioState::playing);
  const int one = Manager::playSE("se_btn_positive", 0.25f, true);
  EXPECT_FLOAT_EQ(last().volume, 0.25f);
  Manager::stopSe(one);
  EXPECT_EQ(audio_->getState(one), AudioState::error);
}

TEST_F(Sound, the_meter_effect_plays_once_until_stopped) {
  put(packaged("sound/se/se_meter.mp3"));
  const int meter = Manager::playMeterSE("se_meter");
  EXPECT_EQ(Manager::playMeterSE("se_meter"), meter);
  EXPECT_EQ(audio_->plays().size(), 1u);
  // The returned -1 stands for no meter sound. Until then playMeterSE hands back the running
  // handle, and afterwards it starts a new one.
  EXPECT_EQ(Manager::stopMeterSE(), -1);
  EXPECT_EQ(audio_->getState(meter), AudioState::error);
  EXPECT_NE(Manager::playMeterSE("se_meter"), meter);
  EXPECT_EQ(audio_->plays().size(), 2u);
}

TEST_F(Sound, voices_overlap_and_stop_voice_stops_the_last) {
  put(packaged("sound/system_voice/a.mp3"));
  const int first = Manager::playVOICE("a", true);
  const int second = Manager::playVOICE("a", 0.3f, true);
  EXPECT_FLOAT_EQ(audio_->find(first)->volume, 0.8f);
  EXPECT_EQ(audio_->getState(first), AudioState::playing);
  // Only the latest voice handle is remembered, so the earlier voice continues.
  EXPECT_EQ(Manager::stopVOICE(), second);
  EXPECT_EQ(audio_->getState(second), AudioState::error);
  EXPECT_EQ(audio_->getState(first), AudioState::playing);
}

TEST_F(Sound, random_voices_pick_their_line_by_kind) {
  struct Case {
    int chara;
    int kind;
    std::vector<uint32_t> randoms;
    const char* line;
  };
  const Case cases[] = {
      {11, 10, {15}, "random/random_girl11_8"},  // 8 lines for 11 and 12
      {12, 10, {8}, "random/random_girl12_1"},
      {3, 10, {15}, "random/random_girl3_6"},  // 10 for the others
      {3, 10, {9}, "random/random_girl3_10"},
      {3, 0, {3, 4}, "random/random_girl3_5"},
      {3, 0, {2, 1}, "story_top/story_top_girl3_2"},
      {3, 1, {12, 0}, "lesson_top/lesson_top_girl3_1"},
      {3, 3, {7}, "liveskill/liveskill_girl3_4"},
      {3, 6, {5}, "shinmitsumax/shinmitsumax_girl3_3"},
      {3, 7, {}, "download/download_girl3_start"},
      {3, 9, {}, "lecture/lecture_girl3_1"},
      {3, 11, {0}, "present/present_girl3_1"},
  };
  for (const Case& c : cases) {
    // Each expected file has to exist, since a voice without its file would not play.
    put(packaged(std::string("sound/system_voice/") + c.line + ".mp3"));
    engine::Random::script(c.randoms);
    // 0 is a valid handle, so success is tested as not negative.
    ASSERT_GE(Manager::playRandomVOICE(c.chara, c.kind), 0) << c.line;
    EXPECT_EQ(last().path, std::string("sound/system_voice/") + c.line + ".mp3");
  }
  EXPECT_EQ(Manager::playRandomVOICE(3, 12), engine::AudioEngine::invalidAudioId);
}

TEST_F(Sound, dorm_voices_name_the_character_twice) {
  // The character number is in both the folder and the file name, followed by the other two
  // arguments in order. No other file exists, so a valid handle proves the path.
  put(packaged("sound/system_voice/hakoniwa/chara4/chara4_2_3.mp3"));
  EXPECT_GE(Manager::playHakoniwaVOICE(4, 2, 3), 0);
}
