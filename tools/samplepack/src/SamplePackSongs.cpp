// The pack's songs: their live charts, sealed like every table, the song-row columns the live
// times and judges them by, and each song's audio with a click on every note of its charts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "PackTree.h"
#include "SamplePack.h"
#include "Sounds.h"

using nlohmann::json;

namespace {

// The benchmarks' song: one dense chart, on the hardest difficulty only.
constexpr int kDenseSongId = 99;
constexpr int kDenseBars = 130;
constexpr int kDenseDifficulty = 5;
// The tutorial's live plays the first song's audio under its own song id.
constexpr int kTutorialSongId = 2001;
constexpr int kTutorialAudioSong = 1;
constexpr int kTutorialDifficulty = 1;
// The tutorial's practice live (and the settings' check play, one difficulty up) is a short
// song of its own on the first song's tempo.
constexpr int kPracticeSongId = 0;
constexpr int kPracticeBars = 8;
constexpr int kCheckPlayDifficulty = 2;
constexpr double kFirstSongFrequency = 196;
// Notes of different difficulties closer than this share one click.
constexpr double kSameClickSeconds = 0.001;

std::string chartName(int song, int difficulty) {
  char name[64];
  std::snprintf(name, sizeof name, "master_music%d_%d.json", song, difficulty);
  return name;
}

}  // namespace

std::string SamplePack::songCue(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "song_%03d", id);
  return name;
}

bool SamplePack::planSongs() {
  const json rows = json::parse(packtree::readFile(source_ + "/tables/master_music.json"), nullptr, false);
  if (!rows.is_array()) return fail("master_music.json is not a JSON array");
  for (const json& row : rows) {
    const int id = row.is_object() ? row.value("ID", 0) : 0;
    const float bpm = row.is_object() ? row.value("BPM", 0.0f) : 0;
    if (id <= 0 || bpm <= 0) return fail("master_music.json: every song needs an ID and a BPM");
    const livecharts::Song song{id, bpm, id == kDenseSongId ? kDenseBars : livecharts::kSongBars};
    songs_.push_back(song);
    std::vector<livecharts::Chart>& charts = charts_[id];
    if (id == kDenseSongId) {
      charts.push_back(livecharts::makeDenseChart(song, kDenseDifficulty));
      continue;
    }
    charts = livecharts::makeSamplePackCharts({song});
    if (id == kTutorialAudioSong) {
      charts.push_back(livecharts::makeChart({kTutorialSongId, bpm, livecharts::kSongBars}, kTutorialDifficulty));
      const livecharts::Song practice{kPracticeSongId, bpm, kPracticeBars};
      songs_.push_back(practice);
      charts_[kPracticeSongId] = {livecharts::makeChart(practice, kTutorialDifficulty),
                                  livecharts::makeChart(practice, kCheckPlayDifficulty)};
    }
  }
  return true;
}

const livecharts::Song* SamplePack::songOfCue(const std::string& cue) const {
  const auto found = std::find_if(songs_.begin(), songs_.end(),
                                  [&](const livecharts::Song& song) { return songCue(song.musicId) == cue; });
  return found == songs_.end() ? nullptr : &*found;
}

void SamplePack::fillSongColumns(const std::string& table, json& rows) const {
  for (json& row : rows) {
    const auto cue = row.find("MUSIC");
    if (cue != row.end() && cue->is_string()) {
      if (const livecharts::Song* song = songOfCue(cue->get<std::string>())) row["BPM"] = song->bpm;
    }
    if (table != "master_music.json") continue;
    const int id = row.value("ID", 0);
    // A difficulty without a chart has no full combo (0).
    for (int difficulty = 1; difficulty <= livecharts::kDifficulties; ++difficulty) {
      row["FULL_COMBO_" + std::to_string(difficulty)] = 0;
      for (const livecharts::Chart& chart : charts_.at(id)) {
        if (chart.fileName == chartName(id, difficulty)) row["FULL_COMBO_" + std::to_string(difficulty)] = chart.notes;
      }
    }
  }
}

bool SamplePack::writeCharts() {
  for (const auto& [song, charts] : charts_) {
    for (const livecharts::Chart& chart : charts) {
      if (!sealer_.writePair(resource_ + "json/", chart.fileName, chart.json)) return fail("cannot seal " + chart.fileName);
    }
  }
  return true;
}

// One cue sheet per song, named by the song rows' "MUSIC"; its audio clicks on the notes of
// every difficulty, so each chart is heard in time.
bool SamplePack::writeSongAudio() {
  for (size_t i = 0; i < songs_.size(); ++i) {
    const livecharts::Song& song = songs_[i];
    std::vector<double> clicks;
    for (const livecharts::Chart& chart : charts_.at(song.musicId)) {
      clicks.insert(clicks.end(), chart.noteSeconds.begin(), chart.noteSeconds.end());
    }
    std::sort(clicks.begin(), clicks.end());
    clicks.erase(std::unique(clicks.begin(), clicks.end(),
                             [](double a, double b) { return std::abs(a - b) < kSameClickSeconds; }),
                 clicks.end());
    const double frequency = kFirstSongFrequency * (1 + 0.1 * static_cast<double>(i + 1));
    const auto bytes = sounds::clickTrack(frequency, livecharts::songSeconds(song), clicks);
    const std::string name = songCue(song.musicId);
    if (!writeResource("music/" + name + ".acb", cueSheet({name}, "BGM", ".wav").dump(1)) ||
        !writeResource("music/" + name + ".wav", std::string(bytes.begin(), bytes.end()))) {
      return false;
    }
  }
  return true;
}
