// The pack's live charts as the live reads them (sealed tables, the song rows' tempo), held
// against the scores the songs were rendered from and the song audio the live plays.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "PackFixture.h"
#include "Score.h"
#include "audio/SoundFile.h"
#include "scenes/live/ChartBuilder.h"
#include "scenes/live/LiveSession.h"
#include "support/Files.h"
#include "support/LiveHarness.h"

namespace {

constexpr int kSongs = 6;
constexpr int kDifficulties = 5;
constexpr int kDenseSong = 99;
constexpr int kDenseDifficulty = 5;
constexpr int kMixerRate = 44100;
// The synthesizer starts every note within 0.73 ms of its tick.
constexpr double kOnsetSeconds = 0.001;
constexpr int kFreeLane = 7;
constexpr double kWindowSeconds = 0.01;
constexpr double kRisingShare = 0.85;
constexpr double kRingCut = 0.5;

using SamplePackChartsTest = PackFixture;


// The live's notes of one chart, timed by the tempo of its song row.
ChartObjects buildChart(int song, int difficulty) {
  const float bpm = fieldOf(DataMaster::getInstance()->getMusicTitle(song, difficulty), "BPM").asFloat();
  EXPECT_GT(bpm, 0) << "song " << song << " has no tempo";
  const LaneLayout layout = LaneLayout::fromRows(DataMaster::getInstance()->getLiveButtons(), LiveSession::kScreenHeight);
  const LiveChart chart = LiveChart::fromRows(DataMaster::getInstance()->getLiveScoreData(song, difficulty));
  return ChartBuilder(layout, {0, 60 / bpm / 12, 1}).build(chart);
}

// The samples of the audio behind the song's cue sheet, decoded as the audio library does.
std::vector<int16_t> songSamples(const std::string& cue) {
  const std::string folder = kPack + "resource/music/";
  const nlohmann::json sheet = nlohmann::json::parse(readAll(folder + cue + ".acb"), nullptr, false);
  EXPECT_FALSE(sheet.is_discarded()) << cue;
  if (sheet.is_discarded()) return {};
  const std::string file = sheet.at("cues").at(0).at("file").get<std::string>();
  const auto pcm = audio::decodeSoundFile(file, readAll(folder + file), kMixerRate);
  if (!pcm) return {};
  std::vector<int16_t> left(static_cast<size_t>(pcm->frames()));
  for (size_t i = 0; i < left.size(); ++i) left[i] = pcm->samples[2 * i];
  return left;
}

// The score the song was rendered from, as the pack wrote it beside itself.
music::Score songScore(const std::string& cue) {
  const auto score = music::Score::fromJson(nlohmann::json::parse(readAll(kPack + "scores/" + cue + ".json"), nullptr, false));
  EXPECT_TRUE(score) << cue;
  return score.value_or(music::Score{});
}

// The times (seconds) where the part's notes start, or end.
std::vector<double> timesOf(const music::Score& score, const char* part, bool ends) {
  std::vector<double> times;
  if (const music::ScorePart* p = score.part(part)) {
    for (const music::ScoreNote& n : p->notes) times.push_back(score.secondsOfTick(ends ? n.tick + n.length : n.tick));
  }
  std::sort(times.begin(), times.end());
  return times;
}

bool near(const std::vector<double>& sorted, double time, double within) {
  const auto after = std::lower_bound(sorted.begin(), sorted.end(), time - within);
  return after != sorted.end() && *after <= time + within;
}

// The mean power of the sound's changes from sample to sample between two times: it leaps
// where a note starts (its attack is the brightest part of it).
double attack(const std::vector<int16_t>& samples, double from, double to) {
  const auto first = static_cast<size_t>(std::max(1.0, from * kMixerRate));
  const auto last = std::min(samples.size(), static_cast<size_t>(std::max(0.0, to * kMixerRate)));
  double sum = 0;
  for (size_t i = first; i < last; ++i) {
    const double change = static_cast<double>(samples[i]) - samples[i - 1];
    sum += change * change;
  }
  return last > first ? sum / static_cast<double>(last - first) : 0;
}

// What a player taps: every note's judgement time and each long note's release, but the head
// of a long note a swipe runs into (the arriving finger takes it) and the tail of one that
// runs into a swipe (the swipe takes it).
struct Taps {
  std::vector<std::pair<float, int>> heads;  // time, lane
  std::vector<float> releases;
};

Taps tapsOf(const ChartObjects& chart) {
  Taps taps;
  for (const auto& note : chart.allNotes) {
    const bool isLong = note->kind == Panel::kLong;
    if (!(isLong && note->fromSwipe)) taps.heads.emplace_back(note->perfectTime, note->lane);
    if (isLong && note->endState == Panel::kHidden && !note->intoSwipe) taps.releases.push_back(note->endPerfectTime);
  }
  return taps;
}

TEST_F(SamplePackChartsTest, every_song_has_five_charts_whose_perfect_play_makes_its_full_combo) {
  for (int song = 1; song <= kSongs; ++song) {
    for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
      const ChartObjects chart = buildChart(song, difficulty);
      EXPECT_GT(chart.noteCount, 0) << song << " " << difficulty;
      const std::string column = "FULL_COMBO_" + std::to_string(difficulty);
      EXPECT_EQ(fieldOf(master().getMusic(song), column).asInt(), perfectPlayCombo(chart)) << song << " " << difficulty;
    }
  }
}

TEST_F(SamplePackChartsTest, the_dense_song_is_listed_with_over_two_thousand_notes) {
  const FieldMap row = master().getMusicTitle(kDenseSong, kDenseDifficulty);
  ASSERT_FALSE(row.empty());
  const ChartObjects chart = buildChart(kDenseSong, kDenseDifficulty);
  EXPECT_GE(chart.noteCount, 2000);
  const std::string column = "FULL_COMBO_" + std::to_string(kDenseDifficulty);
  EXPECT_EQ(fieldOf(master().getMusic(kDenseSong), column).asInt(), perfectPlayCombo(chart));
  // The package the game asks for by the song's cue.
  EXPECT_TRUE(std::filesystem::exists(kPack + "packages/music_" + fieldOf(row, "MUSIC").asString() + ".zip"));
}

TEST_F(SamplePackChartsTest, every_chart_note_falls_on_a_note_of_its_song_s_score) {
  std::vector<std::pair<int, int>> charts;
  for (int song = 1; song <= kSongs; ++song) {
    for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) charts.emplace_back(song, difficulty);
  }
  charts.emplace_back(kDenseSong, kDenseDifficulty);
  for (const auto& [song, difficulty] : charts) {
    const FieldMap row = master().getMusicTitle(song, difficulty);
    const music::Score score = songScore(fieldOf(row, "MUSIC").asString());
    EXPECT_FLOAT_EQ(score.bpm, fieldOf(row, "BPM").asFloat()) << song << ": the song row and the score keep one tempo";
    const std::vector<double> melody = timesOf(score, "melody", false);
    const std::vector<double> melodyEnds = timesOf(score, "melody", true);
    const std::vector<double> drums = timesOf(score, "drums", false);
    const Taps taps = tapsOf(buildChart(song, difficulty));
    ASSERT_FALSE(taps.heads.empty());
    std::vector<std::string> off;
    for (const auto& [time, lane] : taps.heads) {
      // The free lane's extra taps ride the drums; every other note is a note of the tune.
      const bool on = near(melody, time, kOnsetSeconds) || (lane == kFreeLane && near(drums, time, kOnsetSeconds));
      if (!on) off.push_back("tap " + std::to_string(time) + " lane " + std::to_string(lane));
    }
    for (const float time : taps.releases) {
      if (!near(melodyEnds, time, kOnsetSeconds) && !near(melody, time, kOnsetSeconds)) off.push_back("release " + std::to_string(time));
    }
    EXPECT_TRUE(off.empty()) << song << "/" << difficulty << ": " << off.size() << " notes off the score, the first " << off[0];
  }
}

TEST_F(SamplePackChartsTest, the_song_audio_is_the_score_its_notes_sounding_where_the_chart_taps) {
  for (const auto& [song, difficulty] : {std::pair{1, kDifficulties}, std::pair{3, 1}, std::pair{kDenseSong, kDenseDifficulty}}) {
    const FieldMap row = master().getMusicTitle(song, difficulty);
    const std::string cue = fieldOf(row, "MUSIC").asString();
    const std::vector<int16_t> samples = songSamples(cue);
    ASSERT_FALSE(samples.empty()) << song;
    const music::Score score = songScore(cue);
    EXPECT_GT(static_cast<double>(samples.size()) / kMixerRate, score.endSeconds() - kRingCut) << song << ": the audio holds the score";
    const Taps taps = tapsOf(buildChart(song, difficulty));
    // A note starts where the chart taps, and not a little before or after.
    const auto rising = [&](double shift) {
      int rises = 0;
      for (const auto& [time, lane] : taps.heads) {
        const double at = time + shift;
        rises += attack(samples, at, at + kWindowSeconds) > attack(samples, at - kWindowSeconds, at) ? 1 : 0;
      }
      return static_cast<double>(rises) / static_cast<double>(taps.heads.size());
    };
    EXPECT_GE(rising(0), kRisingShare) << song << ": of " << taps.heads.size() << " taps";
    for (const double shift : {-kWindowSeconds, kWindowSeconds}) EXPECT_LT(rising(shift), kRisingShare / 2) << song << " " << shift;
    const float first = std::min_element(taps.heads.begin(), taps.heads.end())->first;
    EXPECT_LT(attack(samples, 0, first - kWindowSeconds), attack(samples, first, first + 1) / 4) << song << ": the count-in is soft";
  }
}

}  // namespace
