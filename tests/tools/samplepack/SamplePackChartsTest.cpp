// The pack's live charts as the live reads them (sealed tables, the song rows' tempo) and the
// song audio the live plays for them: a click on every note.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "PackFixture.h"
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
constexpr double kClickWindowSeconds = 0.002;
constexpr int kClickPeak = 32767 / 2;
constexpr int kQuietPeak = 32767 / 8;

using SamplePackChartsTest = PackFixture;


// The live's notes of one chart, timed by the tempo of its song row.
ChartObjects buildChart(int song, int difficulty) {
  const float bpm = fieldOf(DataMaster::getInstance()->getMusicTitle(song, difficulty), "BPM").asFloat();
  EXPECT_GT(bpm, 0) << "song " << song << " has no tempo";
  const LaneLayout layout = LaneLayout::fromRows(DataMaster::getInstance()->getLiveButtons(), LiveSession::kScreenHeight);
  const LiveChart chart = LiveChart::fromRows(DataMaster::getInstance()->getLiveScoreData(song, difficulty));
  return ChartBuilder(layout, {0, 60 / bpm / 12, 1}).build(chart);
}

// The mono 16-bit samples of the audio file behind the song's cue sheet.
std::vector<int16_t> songSamples(const std::string& cue) {
  const std::string folder = kPack + "resource/music/";
  const nlohmann::json sheet = nlohmann::json::parse(readAll(folder + cue + ".acb"), nullptr, false);
  EXPECT_FALSE(sheet.is_discarded()) << cue;
  if (sheet.is_discarded()) return {};
  const std::string wav = readAll(folder + sheet.at("cues").at(0).at("file").get<std::string>());
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  const size_t format = wav.find("fmt ");
  const size_t data = wav.find("data");
  if (format == std::string::npos || data == std::string::npos) return {};
  std::memcpy(&channels, wav.data() + format + 10, 2);
  std::memcpy(&rate, wav.data() + format + 12, 4);
  std::memcpy(&bits, wav.data() + format + 22, 2);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, static_cast<uint32_t>(kMixerRate));
  EXPECT_EQ(bits, 16);
  std::vector<int16_t> samples((wav.size() - data - 8) / 2);
  std::memcpy(samples.data(), wav.data() + data + 8, samples.size() * 2);
  return samples;
}

int peakBetween(const std::vector<int16_t>& samples, double from, double to) {
  const auto first = static_cast<size_t>(std::max(0.0, from * kMixerRate));
  const auto last = std::min(samples.size(), static_cast<size_t>(to * kMixerRate) + 1);
  int peak = 0;
  for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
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

TEST_F(SamplePackChartsTest, the_song_audio_clicks_on_every_note_over_a_quiet_bed) {
  for (const auto& [song, difficulty] : {std::pair{1, kDifficulties}, std::pair{kDenseSong, kDenseDifficulty}}) {
    const ChartObjects chart = buildChart(song, difficulty);
    const std::vector<int16_t> samples =
        songSamples(fieldOf(master().getMusicTitle(song, difficulty), "MUSIC").asString());
    ASSERT_FALSE(samples.empty()) << song;
    std::vector<float> times;
    for (const auto& note : chart.allNotes) {
      times.push_back(note->perfectTime);
      // A long note running into a swipe hands its end to the swipe: no judgement of its own.
      if (note->kind == Panel::kLong && note->endState == Panel::kHidden && !note->intoSwipe) {
        times.push_back(note->endPerfectTime);
      }
    }
    ASSERT_FALSE(times.empty());
    const float first = *std::min_element(times.begin(), times.end());
    const float last = *std::max_element(times.begin(), times.end());
    EXPECT_LT(peakBetween(samples, 0, first - 0.1), kQuietPeak) << song;
    EXPECT_GT(static_cast<double>(samples.size()) / kMixerRate, last + 1) << song << ": the audio ends before the chart";
    std::vector<float> missed;
    for (const float time : times) {
      if (peakBetween(samples, time - kClickWindowSeconds, time + kClickWindowSeconds) < kClickPeak) missed.push_back(time);
    }
    EXPECT_TRUE(missed.empty()) << song << ": " << missed.size() << " of " << times.size()
                                << " notes without a click, the first at " << (missed.empty() ? 0 : missed[0]) << " s";
  }
}

}  // namespace
