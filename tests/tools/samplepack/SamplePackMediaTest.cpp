// The pack's sounds and movies as the engine reads them: every ".mp3" is MP3, every cue of its
// cue sheets plays, the title movies are movies with a sound track, and the story's movie
// frames move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "PackFixture.h"
#include "audio/SoundFile.h"
#include "engine/MovieFile.h"
#include "engine/SoundTrack.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kStoryMovieFrames = 44;
constexpr double kTitleMovieSeconds = 4.0;

using SamplePackMedia = PackFixture;

// The suffix is compared with the end of the whole path, case included. Directory iteration has no
// fixed order, so the result is sorted to keep runs and failure messages the same.
std::vector<std::string> filesEndingWith(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().string().ends_with(suffix)) found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(SamplePackMedia, every_mp3_is_mp3_data_the_engine_decodes) {
  const std::vector<std::string> mp3s = filesEndingWith(kPack + "resource/sound", ".mp3");
  // The floor on the count keeps the loop below from passing over an empty or nearly empty folder.
  ASSERT_GT(mp3s.size(), 100u) << "effects, menu music and voices";
  for (const std::string& path : mp3s) {
    const std::string bytes = readAll(path);
    // The format is judged from the bytes, so a WAV renamed to ".mp3" fails here even if the
    // decoder could read it.
    EXPECT_EQ(audio::formatOf(bytes), audio::SoundFormat::mp3) << path;
    const auto pcm = audio::decodeSoundFile(path, bytes, kRate);
    ASSERT_TRUE(pcm) << path;
    // 44100 / 10 is 4410 frames, so a sound must last longer than a tenth of a second.
    EXPECT_GT(pcm->frames(), kRate / 10) << path;
  }
}

TEST_F(SamplePackMedia, every_cue_of_every_cue_sheet_decodes_as_its_file_name_says) {
  for (const std::string& sheetPath : filesEndingWith(kPack + "resource", ".acb")) {
    // With exceptions turned off, malformed JSON gives a discarded value, which the next line
    // turns into a failure naming the sheet.
    const nlohmann::json sheet = nlohmann::json::parse(readAll(sheetPath), nullptr, false);
    ASSERT_FALSE(sheet.is_discarded()) << sheetPath;
    // A cue names its file relative to the folder of its own sheet.
    const std::string folder = fs::path(sheetPath).parent_path().string() + "/";
    for (const auto& cue : sheet.at("cues")) {
      const std::string file = cue.at("file");
      const auto pcm = audio::decodeSoundFile(file, readAll(folder + file), kRate);
      ASSERT_TRUE(pcm) << sheetPath << " " << file;
      EXPECT_GT(pcm->frames(), 0) << sheetPath << " " << file;
    }
  }
}

TEST_F(SamplePackMedia, the_title_movies_are_four_seconds_of_moving_pictures_with_music) {
  const TempDir unpacked;
  ASSERT_TRUE(unpackArchive(kPack + "packages/1_movie.zip", unpacked.path()));
  const std::vector<std::string> movies = filesEndingWith(unpacked.path() + "image/chara/large", ".mp4");
  std::set<std::string> names;
  for (const std::string& path : movies) names.insert(fs::path(path).filename().string());
  // Comparing whole sets fails on a missing movie and on an extra one, and proves that the loop
  // below has movies to check.
  EXPECT_EQ(names, (std::set<std::string>{"title2.mp4", "title_movie.mp4", "title_old.mp4"}));
  for (const std::string& path : movies) {
    std::string error;
    const auto movie = engine::MovieFile::open(path, error);
    ASSERT_NE(movie, nullptr) << path << ": " << error;
    EXPECT_EQ(movie->width(), 1136);
    EXPECT_EQ(movie->height(), 640);
    EXPECT_NEAR(movie->frameSeconds(), 1.0 / 30, 1e-6);
    std::vector<engine::MoviePicture> pictures;
    while (auto picture = movie->nextPicture(error)) pictures.push_back(std::move(*picture));
    // The loop above ends on any empty result, so the error text is what tells a decoding failure
    // from the end of the movie.
    EXPECT_TRUE(error.empty()) << error;
    // 4.0 * 30 is 120 pictures. This must stop the test on a mismatch, because pictures 15 and 105
    // are indexed next.
    ASSERT_EQ(pictures.size(), static_cast<size_t>(kTitleMovieSeconds * 30)) << path;
    // At 30 pictures a second these lie at 0.5 s and 3.5 s.
    EXPECT_NE(pictures[15].rgba, pictures[105].rgba) << path << ": the picture moves";
    const auto sound = engine::decodeSoundTrackFile(path, engine::MovieFile::kContainer, kRate, error);
    ASSERT_TRUE(sound) << path << ": " << error;
    const auto loudest = *std::max_element(sound->begin(), sound->end());
    // The samples of two channels are interleaved, hence the division by 2: four seconds are
    // 176400 frames, or 352800 samples.
    EXPECT_NEAR(static_cast<double>(sound->size()) / 2 / kRate, kTitleMovieSeconds, 0.05) << path;
    EXPECT_GT(loudest, 32767 / 4) << path << ": its music is heard";
  }
}

TEST_F(SamplePackMedia, the_story_movie_s_frames_each_show_a_step_of_the_motion) {
  std::set<std::string> frames;
  for (int n = 0; n < kStoryMovieFrames; ++n) {
    const std::string picture = readAll(kPack + "resource/image/movie/movie1/img" + std::to_string(n) + ".png");
    ASSERT_FALSE(picture.empty()) << n;
    // The set holds the files' whole contents, so two identical frames collapse into one and the
    // final size falls below 44.
    frames.insert(picture);
  }
  EXPECT_EQ(frames.size(), static_cast<size_t>(kStoryMovieFrames));
}

}  // namespace
