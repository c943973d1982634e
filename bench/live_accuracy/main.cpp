// Judgement accuracy against a truth from outside the game. The sample pack's song 1 on
// difficulty 5 plays headless, its own tables through DataMaster, on a scripted sound card
// whose callbacks pull whole 512-frame blocks, each up to 1 ms early or late; the ear's time
// is what the card has pulled. The truth is the pack tool's: its chart for the song, made
// again by the pack tool's code from the BPM of the pack's song row and checked row by row
// against the pack's table, gives the moments of the notes in song time, and the song's audio
// (read here, not through the game) must hold a click at each. Every note is touched at its
// true moment, with the touch's event timestamp, at 60 fps, at 30 fps and with a 100 ms hitch
// every two seconds. Reported: for each judged note, when the game judged it to be due (the
// moment its touch truly came, less the offset the game judged) minus when it truly sounded;
// the judgement counts; beside them the error of the playback time itself (the floor the
// judgement stands on) and the card's jitter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LiveCharts.h"
#include "core/CRIUtil.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "support/LiveHarness.h"
#include "support/TempDir.h"

namespace {

constexpr int kSong = 1;
constexpr int kDifficulty = 5;
constexpr const char* kSongAudio = VL_BINARY_DIR "/pack/resource/music/song_001.wav";
constexpr double kJitterSeconds = 0.001;
constexpr int kHitchEvery = 120;
constexpr float kHitch = 0.1f;
constexpr int kFrameLimit = 60 * 120;
// A click starts at full strength over a quiet bed; the audio's own frames are this close to
// the truth when they agree.
constexpr double kClickLevel = 0.35;
constexpr double kClickQuietSeconds = 0.004;
constexpr double kClickAgreementSeconds = 0.0005;

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

double meanAbs(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += std::fabs(value);
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

std::string textOfCell(const nlohmann::json& cell) { return cell.is_string() ? cell.get<std::string>() : cell.dump(); }

// The pack tool's chart of the song, when the pack's table holds exactly its rows.
std::optional<livecharts::Chart> packToolChart() {
  DataMaster& master = *DataMaster::getInstance();
  float bpm = 0;
  for (const FieldMap& row : master.getJson_v2("master_music.json")) {
    if (fieldOf(row, "ID").asInt() == kSong) bpm = fieldOf(row, "BPM").asFloat();
  }
  if (bpm <= 0) return std::nullopt;
  livecharts::Chart chart = livecharts::makeChart({kSong, bpm, livecharts::kSongBars}, kDifficulty);
  const auto made = nlohmann::json::parse(chart.json);
  const FieldMapList packRows = master.getJson_v2(chart.fileName);
  if (made.size() != packRows.size() + 1) return std::nullopt;
  for (size_t i = 0; i < packRows.size(); ++i) {
    for (const auto& [key, value] : made[i + 1].items()) {
      const Variant& packed = fieldOf(packRows[i], key);
      const bool same = value.is_number() ? packed.asInt() == value.get<int>() : packed.asString() == textOfCell(value);
      if (!same) return std::nullopt;
    }
  }
  return chart;
}

// Where clicks start in a 16-bit PCM WAV file, in seconds of its first channel.
std::vector<double> clicksOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16); };
  std::vector<double> clicks;
  int channels = 1;
  double rate = 44100;
  for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
    const std::string id = bytes.substr(at, 4);
    if (id == "fmt ") {
      channels = u16(at + 10);
      rate = u32(at + 12);
    }
    if (id != "data") continue;
    const size_t frames = std::min<size_t>(u32(at + 4), bytes.size() - at - 8) / (2 * channels);
    const auto quietFrames = static_cast<size_t>(kClickQuietSeconds * rate);
    size_t lastLoud = 0;
    bool seenLoud = false;
    for (size_t frame = 0; frame < frames; ++frame) {
      const double level = std::fabs(static_cast<int16_t>(u16(at + 8 + frame * 2 * channels)) / 32767.0);
      if (level < kClickLevel) continue;
      if (!seenLoud || frame - lastLoud > quietFrames) clicks.push_back(static_cast<double>(frame) / rate);
      lastLoud = frame;
      seenLoud = true;
    }
  }
  return clicks;
}

// How many of the moments have a click of the audio at them.
size_t heardMoments(const std::vector<double>& moments, const std::vector<double>& clicks) {
  size_t heard = 0;
  for (const double moment : moments) {
    const auto after = std::lower_bound(clicks.begin(), clicks.end(), moment - kClickAgreementSeconds);
    if (after != clicks.end() && std::fabs(*after - moment) <= kClickAgreementSeconds) ++heard;
  }
  return heard;
}

// The truth nearest a song time.
double nearest(const std::vector<double>& moments, double time) {
  const auto after = std::lower_bound(moments.begin(), moments.end(), time);
  if (after == moments.end()) return moments.back();
  if (after == moments.begin()) return *after;
  return time - *std::prev(after) < *after - time ? *std::prev(after) : *after;
}

void BM_Accuracy(benchmark::State& state) {
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  const bool hitches = state.range(1) != 0;
  std::vector<double> errors;
  std::vector<double> clockErrors;
  std::array<int, 5> counts{};
  size_t moments = 0;
  size_t heard = 0;
  for (auto _ : state) {
    WritableDirFixture dir;
    LiveHarness live(dir.path(), AudioTiming{kJitterSeconds, 11});
    if (!live.usePack()) {
      state.SkipWithError("the sample pack is not built");
      return;
    }
    const auto truth = packToolChart();
    if (!truth) {
      state.SkipWithError("the pack's chart is not the one the pack tool makes");
      return;
    }
    moments = truth->noteSeconds.size();
    heard = heardMoments(truth->noteSeconds, clicksOf(kSongAudio));
    DataUser::getInstance()->selectedMusicId = kSong;
    DataUser::getInstance()->selectedDifficulty = kDifficulty;
    live.start();
    live.playAtMoments(truth->noteSeconds);
    for (int i = 1; i <= kFrameLimit && live.host.scene < 0; ++i) {
      live.frame(hitches && i % kHitchEvery == 0 ? kHitch : frameTime);
      const int playback = CRIUtil::getAudioTime(live.session().musicPlaybackId);
      if (live.songOrigin() > 0 && playback >= 0 && live.session().liveState == LiveSession::kPlay) {
        const double ear = engine::Clock::steady() - live.songOrigin();
        clockErrors.push_back(playback - ear * 1000);
      }
    }
    if (!live.momentsMatch()) {
      state.SkipWithError("the game's chart judges at other times than the pack tool's notes");
      return;
    }
    for (const LiveHarness::Judgement& judged : live.judgements()) {
      const double due = judged.touchedFor - judged.offset;
      errors.push_back((due - nearest(truth->noteSeconds, judged.touchedFor)) * 1000.0);
    }
    counts = live.session().score().counts;
  }
  double sum = 0;
  for (const double error : errors) sum += error;
  std::vector<double> magnitudes;
  for (const double error : errors) magnitudes.push_back(std::fabs(error));
  const char* names[] = {"perfect", "great", "good", "bad", "miss"};
  for (int j = 0; j < 5; ++j) state.counters[names[j]] = counts[j];
  state.counters["true_moments"] = static_cast<double>(moments);
  state.counters["moments_heard_in_audio"] = static_cast<double>(heard);
  state.counters["judged"] = static_cast<double>(errors.size());
  state.counters["mean_error_ms"] = errors.empty() ? 0 : sum / static_cast<double>(errors.size());
  state.counters["mean_abs_error_ms"] = meanAbs(errors);
  state.counters["p50_abs_error_ms"] = percentile(magnitudes, 0.5);
  state.counters["p99_abs_error_ms"] = percentile(magnitudes, 0.99);
  state.counters["max_abs_error_ms"] = percentile(magnitudes, 1.0);
  state.counters["playback_time_mean_abs_error_ms"] = meanAbs(clockErrors);
  state.counters["callback_jitter_ms"] = kJitterSeconds * 1000;
  state.counters["frame_ms"] = frameTime * 1000;
}
// Frames a second; a 100 ms hitch every two seconds or none.
BENCHMARK(BM_Accuracy)
    ->Args({60, 0})
    ->Args({30, 0})
    ->Args({60, 1})
    ->Args({30, 1})
    ->ArgNames({"fps", "hitches"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
