// The video player on the headless director with the pack's title movie as its server hands it
// out: its
// pictures on the frame clock (the same picture at the same frame every run), its sound handed
// to the audio engine, stop and pause at any moment, and files that cannot play.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "backend/headless/headless_audio.h"
#include "backend/headless/headless_audio_engine.h"
#include "engine/Log.h"
#include "engine/PendingWork.h"
#include "engine/Renderer.h"
#include "engine/SoundStream.h"
#include "engine/VideoPlayer.h"
#include "support/EngineFixture.h"
#include "support/Files.h"
#include "support/LocalGameServer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using Event = VideoPlayer::EventType;
using namespace std::chrono_literals;

constexpr int kFps = 60;
// The pack's title movie: four seconds of 1136 x 640 at 30 pictures a second.
constexpr double kMovieSeconds = 4.0;
constexpr auto kWallLimit = 60s;

class VideoPlayers : public EngineFixture {
 protected:
  void SetUp() override {
    const std::string pack = samplePackDir();
    if (pack.empty()) GTEST_SKIP() << "no sample pack built";
    ASSERT_TRUE(unpackArchive(pack + "/packages/1_movie.zip", movies.path()));
    movie = movies.path() + "image/chara/large/title2.mp4";
    headless::installAudio();
    previousSink_ = setLogSink([this](const std::string& line) { log.push_back(line); });
  }
  // Always put the old sink back, even none: a sink left behind writes into a freed fixture.
  void TearDown() override { setLogSink(previousSink_); }

  // A player on a scene of its own (what an earlier one left ends first).
  VideoPlayer* playerOn(const std::string& file) {
    Director::getInstance()->reset();
    Scene* scene = runScene();
    VideoPlayer* player = VideoPlayer::create();
    player->setContentSize(Size(1136, 640));
    scene->addChild(player);
    player->addEventListener([this](Ref*, Event event) { events.push_back(event); });
    player->setFileName(file);
    return player;
  }
  // Frames stepped until the player reports an end; -1 when none came within the wall limit.
  int framesToEnd(VideoPlayer* player) {
    int frames = 0;
    const bool ended = stepUntilWithin([&] { return !player->isPlaying() || (++frames, false); }, kWallLimit);
    return ended ? frames : -1;
  }
  // The picture shown after that many frames of a fresh play, as its bytes.
  std::vector<uint8_t> pictureAtFrame(int frame) {
    VideoPlayer* player = playerOn(movie);
    player->play();
    backend.stepFrames(frame);
    return player->getPicture() ? player->getPicture()->getPixels() : std::vector<uint8_t>();
  }
  static headless::RecordingAudioEngine& audio() { return *headless::currentAudioEngine(); }
  bool logged(const std::string& text) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  TempDir movies;
  std::string movie;
  TempDir dir;
  std::vector<Event> events;
  std::vector<std::string> log;

 private:
  LogSink previousSink_;
};

TEST_F(VideoPlayers, the_title_movie_plays_to_its_end_with_its_sound_then_completes) {
  VideoPlayer* player = playerOn(movie);
  player->play();
  EXPECT_EQ(events, std::vector<Event>{Event::PLAYING});
  const int frames = framesToEnd(player);
  EXPECT_NEAR(frames, kMovieSeconds * kFps, 3) << "the movie's time is the frame time";
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED}));
  EXPECT_NEAR(player->getShownSeconds(), kMovieSeconds - 1.0 / 30, 1e-3) << "its last picture was shown";
  ASSERT_NE(player->getPicture(), nullptr);
  EXPECT_EQ(player->getPicture()->getContentSize(), Size(1136, 640));
  ASSERT_FALSE(audio().plays().empty());
  const auto& sound = audio().plays().back();
  ASSERT_NE(sound.stream, nullptr) << "the sound track went to the audio engine";
  EXPECT_NEAR(sound.stream->lengthSeconds(), kMovieSeconds, 0.05);
  EXPECT_EQ(audio().getState(sound.id), AudioState::error) << "and stopped with the movie";
  EXPECT_FALSE(logged("video:")) << "a whole movie ends without complaint";
}

TEST_F(VideoPlayers, a_frame_shows_the_same_picture_every_run_and_the_picture_moves) {
  const std::vector<uint8_t> early = pictureAtFrame(40);
  const std::vector<uint8_t> late = pictureAtFrame(150);
  ASSERT_FALSE(early.empty());
  EXPECT_EQ(pictureAtFrame(40), early);
  EXPECT_EQ(pictureAtFrame(150), late);
  EXPECT_NE(early, late);
}

TEST_F(VideoPlayers, a_long_frame_leaps_over_pictures_and_the_next_frames_catch_up) {
  VideoPlayer* player = playerOn(movie);
  player->play();
  backend.stepFrames(1);
  Director::getInstance()->step(2.0f);
  EXPECT_TRUE(stepUntilWithin([&] { return player->getShownSeconds() >= 2.0; }, kWallLimit));
  EXPECT_EQ(events, std::vector<Event>{Event::PLAYING}) << "still playing, not given up";
}

TEST_F(VideoPlayers, while_the_engine_plays_its_sound_the_picture_follows_what_was_heard) {
  VideoPlayer* player = playerOn(movie);
  player->play();
  backend.stepFrames(10);
  ASSERT_FALSE(audio().plays().empty());
  const std::shared_ptr<SoundStream> stream = audio().plays().back().stream;
  ASSERT_NE(stream, nullptr);
  // Two seconds read in small blocks, as an engine's thread reads them.
  constexpr int kBlock = 480;
  std::vector<int16_t> block(2 * kBlock);
  for (int read = 0; read < 2 * stream->rate(); read += kBlock) stream->read(block.data(), kBlock);
  const double heard = stream->heardSeconds();
  ASSERT_GT(heard, 1.5);
  ASSERT_TRUE(stepUntilWithin([&] { return player->getShownSeconds() >= heard - 0.1; }, kWallLimit));
  // Nothing more is read: a second of frames leaves the picture where the sound stands.
  backend.stepFrames(kFps);
  EXPECT_LE(player->getShownSeconds(), heard + 1.0 / 30) << "the picture keeps to the sound, not to the frames";
  EXPECT_TRUE(player->isPlaying());
}

// A window keeps real time: its frames never wait for a decoder that owes a picture.
TEST_F(VideoPlayers, a_windows_frames_go_on_while_the_decoder_is_held_up) {
  const std::string pipe = dir.path() + "held.mp4";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  PendingWork::setFramesWait(false);
  VideoPlayer* player = playerOn(pipe);
  player->play();
  backend.stepFrames(3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(events, std::vector<Event>{Event::PLAYING}) << "neither waited out nor given up";
  // The file ends without a byte: the movie completes as one that cannot play.
  std::ofstream(pipe).close();
  EXPECT_GE(framesToEnd(player), 0);
  PendingWork::setFramesWait(true);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED}));
}

TEST_F(VideoPlayers, stop_ends_it_at_any_moment_and_reports_once) {
  for (const int frame : {0, 1, 90}) {
    events.clear();
    VideoPlayer* player = playerOn(movie);
    player->play();
    backend.stepFrames(frame);
    player->stop();
    player->stop();
    backend.stepFrames(2);
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::STOPPED})) << "stopped at frame " << frame;
    EXPECT_FALSE(player->isPlaying());
    for (const auto& sound : audio().plays()) EXPECT_EQ(audio().getState(sound.id), AudioState::error) << frame;
  }
}

TEST_F(VideoPlayers, the_application_going_to_the_background_pauses_it_and_it_resumes_where_it_was) {
  VideoPlayer* player = playerOn(movie);
  player->play();
  backend.stepFrames(60);
  const double shown = player->getShownSeconds();
  Director::getInstance()->stopAnimation();
  Director::getInstance()->startAnimation();
  backend.stepFrames(60);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::PAUSED}));
  EXPECT_EQ(player->getShownSeconds(), shown) << "the picture holds while paused";
  player->resume();
  backend.stepFrames(30);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::PAUSED, Event::PLAYING}));
  EXPECT_NEAR(player->getShownSeconds(), shown + 0.5, 0.05);
}

TEST_F(VideoPlayers, a_file_that_cannot_play_completes_with_a_log_line) {
  const std::string whole = readAll(movie);
  struct Case {
    const char* what;
    std::string bytes;
    const char* logs;
  };
  for (const Case& c : {Case{"missing", "", "cannot play"}, Case{"text", "movie", "cannot play"},
                        Case{"cut in half", whole.substr(0, whole.size() / 2), "ends"},
                        Case{"cut in its index", whole.substr(0, 2000), "cannot play"}}) {
    events.clear();
    log.clear();
    const std::string file = dir.path() + "movie.mp4";
    std::filesystem::remove(file);
    if (!c.bytes.empty()) std::ofstream(file, std::ios::binary) << c.bytes;
    VideoPlayer* player = playerOn(file);
    player->play();
    EXPECT_GE(framesToEnd(player), 0) << c.what;
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED})) << c.what;
    EXPECT_TRUE(logged(c.logs)) << c.what;
  }
}

// Records where the movie's picture is drawn, and the black around it.
class PictureBoxes : public Renderer {
 public:
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  void drawSolidRect(const AffineTransform& nodeToWorld, const Size& size, Color4B) override {
    black.push_back(Rect(nodeToWorld.tx, nodeToWorld.ty, size.width, size.height));
  }
  void drawTexture(const AffineTransform&, const Texture2D&, const Rect&, const Rect& dest, Color4B, bool, bool) override {
    pictures.push_back(dest);
  }
  std::vector<Rect> black;
  std::vector<Rect> pictures;
};

TEST_F(VideoPlayers, the_picture_fills_its_box_or_keeps_its_aspect_ratio_centred_in_it_on_black) {
  VideoPlayer* player = playerOn(movie);
  player->setContentSize(Size(568, 568));
  PictureBoxes before;
  player->draw(before, AffineTransform::identity());
  EXPECT_EQ(before.black, std::vector<Rect>{Rect(0, 0, 568, 568)}) << "black until the first picture";
  player->play();
  backend.stepFrames(2);
  PictureBoxes filled;
  player->draw(filled, AffineTransform::identity());
  EXPECT_EQ(filled.pictures, std::vector<Rect>{Rect(0, 0, 568, 568)});
  EXPECT_TRUE(filled.black.empty());
  player->setKeepAspectRatioEnabled(true);
  PictureBoxes kept;
  player->draw(kept, AffineTransform::identity());
  EXPECT_EQ(kept.pictures, std::vector<Rect>{Rect(0, 124, 568, 320)});
  EXPECT_EQ(kept.black, (std::vector<Rect>{Rect(0, 0, 568, 124), Rect(0, 444, 568, 124)}));
}

}  // namespace
