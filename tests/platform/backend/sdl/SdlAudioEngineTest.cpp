#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend/sdl/SdlAudioEngine.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

using engine::AudioState;
using namespace std::chrono_literals;

class SdlAudioEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // WAV data under an ".mp3" name, as the sample pack ships it.
    writeFile(dir_.path() + "bgm.mp3", makeWav(3.0, 440));
    writeFile(dir_.path() + "se.mp3", makeWav(0.05, 880));
    ASSERT_TRUE(engine_.isOpen());
  }
  TempDir dir_;
  engine::sdl::SdlAudioEngine engine_;
};

}  // namespace

TEST_F(SdlAudioEngine, plays_pauses_resumes_and_stops_by_id) {
  const int id = engine_.play2d(dir_.path() + "bgm.mp3", true, 0.5f);
  ASSERT_EQ(id, 0);
  EXPECT_EQ(engine_.getState(id), AudioState::playing);
  engine_.pause(id);
  EXPECT_EQ(engine_.getState(id), AudioState::paused);
  engine_.resume(id);
  EXPECT_EQ(engine_.getState(id), AudioState::playing);
  engine_.stop(id);
  EXPECT_EQ(engine_.getState(id), AudioState::error);
}

TEST_F(SdlAudioEngine, a_missing_file_gives_the_invalid_id) {
  EXPECT_EQ(engine_.play2d(dir_.path() + "none.mp3", false, 1.0f), engine::AudioEngine::invalidAudioId);
  EXPECT_EQ(engine_.getState(engine::AudioEngine::invalidAudioId), AudioState::error);
}

TEST_F(SdlAudioEngine, a_one_shot_ends_by_itself_and_a_loop_does_not) {
  const int loop = engine_.play2d(dir_.path() + "se.mp3", true, 1.0f);
  const int once = engine_.play2d(dir_.path() + "se.mp3", false, 1.0f);
  EXPECT_NE(loop, once);
  for (int i = 0; i < 200 && engine_.getState(once) != AudioState::error; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(engine_.getState(once), AudioState::error);
  EXPECT_EQ(engine_.getState(loop), AudioState::playing);
  engine_.stopAll();
  EXPECT_EQ(engine_.getState(loop), AudioState::error);
}
