// The pack's songs: their live charts, sealed like every table, the song-row columns the live
// times and judges them by, and each song's audio: its score, composed on the same form as its
// charts and rendered with FluidSynth.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Audio.h"
#include "Composer.h"
#include "PackTree.h"
#include "Parallel.h"
#include "SamplePack.h"
#include "SongForm.h"
#include "Synthesizer.h"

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

std::string chartName(int song, int difficulty) {
  char name[64];
  std::snprintf(name, sizeof name, "master_music%d_%d.json", song, difficulty);
  return name;
}

// The melody's figures bar by bar: what the score sings and the charts stand on.
std::vector<livecharts::FormBar> formOf(const livecharts::Song& song) {
  return song.musicId == kDenseSongId ? livecharts::rushForm(song) : livecharts::songForm(song);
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
      // The local game server reads each live's length from its chart.
      if (!packtree::writeFile(out_ + "/server/" + chart.fileName, chart.json)) return fail("cannot copy " + chart.fileName);
    }
  }
  return true;
}

// One cue sheet per song, named by the song rows' "MUSIC", over its rendered score; the score
// itself goes beside the pack (scores/), for the tests that hold the charts against it.
bool SamplePack::writeSongAudio() {
  // The longest first, so that none is left to run alone at the end.
  std::vector<const livecharts::Song*> longestFirst;
  for (const livecharts::Song& song : songs_) longestFirst.push_back(&song);
  std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const auto* a, const auto* b) {
    return livecharts::songSeconds(*a) > livecharts::songSeconds(*b);
  });
  return parallel::forEach(longestFirst.size(), [&](size_t i) {
    const livecharts::Song& song = *longestFirst[i];
    const music::Score score = music::composeSong(song, formOf(song));
    const std::string name = songCue(song.musicId);
    const auto audio = music::render(score, livecharts::songSeconds(song), 1, soundFont_);
    if (!audio) return fail("FluidSynth cannot render " + name);
    return writeResource("music/" + name + ".acb", cueSheet({name}, "BGM", ".wav").dump(1)) &&
           writeResource("music/" + name + ".wav", music::wavFile(*audio)) &&
           (packtree::writeFile(out_ + "/scores/" + name + ".json", score.toJson().dump()) ||
            fail("cannot write the score of " + name));
  });
}
