/*
 * Plays short generated sounds through the SDL engine and follows them by the id each play call
 * returns. The fixture writes the files into a temporary directory, and the tests then poll
 * getState() or a stream's clock, because playback moves on by itself while the test thread
 * sleeps. A sound that was stopped, ran out or never started reads as the error state, so that
 * state serves as the sign of an ended sound throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "backend/sdl/SdlAudioEngine.h"
#include "engine/Log.h"
#include "engine/SoundStream.h"
#include "support/Mp3File.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

using engine::AudioState;
using namespace std::chrono_literals;

class SdlAudioEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeFile(dir_.path() + "bgm.mp3", makeMp3(3.0, 440));
    writeFile(dir_.path() + "se.mp3", makeMp3(0.05, 880));
    ASSERT_TRUE(engine_.isOpen());
  }
  // Declared before the engine so that it is destroyed after it: the files outlive whatever is
  // still playing them.
  TempDir dir_;
  engine::sdl::SdlAudioEngine engine_;
};

}  // namespace

TEST_F(SdlAudioEngine, plays_pauses_resumes_and_stops_by_id) {
  const int id = engine_.play2d(dir_.path() + "bgm.mp3", true, 0.5f);
  // The first id is 0, so a caller has to compare with invalidAudioId and not test the id for
  // truth.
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
  // The loop starts first on the same 0.05 s file, so once the one-shot has ended, a loop still
  // playing must have gone past its own end.
  const int loop = engine_.play2d(dir_.path() + "se.mp3", true, 1.0f);
  const int once = engine_.play2d(dir_.path() + "se.mp3", false, 1.0f);
  EXPECT_NE(loop, once);
  for (int i = 0; i < 200 && engine_.getState(once) != AudioState::error; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(engine_.getState(once), AudioState::error);
  EXPECT_EQ(engine_.getState(loop), AudioState::playing);
  engine_.stopAll();
  EXPECT_EQ(engine_.getState(loop), AudioState::error);
}

TEST_F(SdlAudioEngine, a_sound_that_is_not_what_its_name_says_is_refused_with_a_log_line) {
  writeFile(dir_.path() + "wav.mp3", makeWav(0.5, 440));
  writeFile(dir_.path() + "tone.wav", makeWav(0.5, 440));
  std::vector<std::string> lines;
  // The sink writes to a local vector, so the previous one is put back before anything else can
  // log into it.
  const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(engine_.play2d(dir_.path() + "wav.mp3", false, 1.0f), engine::AudioEngine::invalidAudioId);
  engine::setLogSink(previous);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("wav.mp3 is not MP3 data") != std::string::npos; }));
  // The same kind of data under a .wav name is accepted, which shows that the mismatch with the
  // name was refused and not the WAV format.
  EXPECT_NE(engine_.play2d(dir_.path() + "tone.wav", false, 1.0f), engine::AudioEngine::invalidAudioId);
}

TEST_F(SdlAudioEngine, a_stream_is_read_as_it_plays_and_its_clock_runs_until_it_stops) {
  // Holds well over the half second or so that the test normally plays, so the stream cannot run
  // dry first and isExhausted() stays meaningful at the end.
  const auto samples = std::make_shared<const std::vector<int16_t>>(engine_.streamRate() * 2 * 2, int16_t{1000});
  const auto stream = std::make_shared<engine::SoundStream>(samples, engine_.streamRate());
  const int id = engine_.playStream(stream, 1.0f);
  ASSERT_NE(id, engine::AudioEngine::invalidAudioId);
  EXPECT_EQ(engine_.getState(id), AudioState::playing);
  // Polls for at most about four seconds and reads the clock once more at the end, so a late
  // arrival still counts.
  const auto heard = [&](double seconds) {
    for (int i = 0; i < 400 && stream->heardSeconds() < seconds; ++i) std::this_thread::sleep_for(10ms);
    return stream->heardSeconds() >= seconds;
  };
  EXPECT_TRUE(heard(0.3)) << "the mixer reads the stream on its own thread";
  engine_.stop(id);
  EXPECT_EQ(engine_.getState(id), AudioState::error);
  const double stoppedAt = stream->heardSeconds();
  std::this_thread::sleep_for(200ms);
  // A stream still being read would gain about 0.2 s during the sleep; the 0.1 s allowance covers
  // only a buffer already under way.
  EXPECT_LT(stream->heardSeconds(), stoppedAt + 0.1) << "a stopped stream is read no more";
  EXPECT_FALSE(stream->isExhausted());
}
