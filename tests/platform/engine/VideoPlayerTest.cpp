#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/VideoPlayer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using Event = VideoPlayer::EventType;

class VideoPlayers : public EngineFixture {
 protected:
  VideoPlayer* playerOn(Scene* scene, const std::string& file) {
    VideoPlayer* player = VideoPlayer::create();
    scene->addChild(player);
    player->addEventListener([this](Ref*, Event event) { events.push_back(event); });
    player->setFileName(file);
    return player;
  }
  TempDir dir;
  std::vector<Event> events;
};

TEST_F(VideoPlayers, a_movie_completes_after_its_stand_in_time_and_a_missing_one_at_once) {
  const std::string movie = dir.path() + "movie.mp4";
  std::ofstream(movie) << "movie";
  VideoPlayer* player = playerOn(runScene(), movie);
  player->play();
  backend.stepFrames(60);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING}));
  backend.stepFrames(static_cast<int>(VideoPlayer::kStandInSeconds * 60) + 1);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED}));
  EXPECT_FALSE(player->isPlaying());

  events.clear();
  player->setFileName(dir.path() + "missing.mp4");
  player->play();
  backend.stepFrames(2);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED}));
}

TEST_F(VideoPlayers, stop_reports_once_and_cancels_the_completion) {
  const std::string movie = dir.path() + "movie.mp4";
  std::ofstream(movie) << "movie";
  VideoPlayer* player = playerOn(runScene(), movie);
  player->play();
  backend.stepFrames(1);
  player->stop();
  player->stop();
  backend.stepFrames(static_cast<int>(VideoPlayer::kStandInSeconds * 60) + 1);
  EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::STOPPED}));
}

}  // namespace
