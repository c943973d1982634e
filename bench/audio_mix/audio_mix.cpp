// Audio mixing: one second of output with eight voices playing, pulled in device-sized
// blocks, beside copying the same number of bytes, the floor that any mixer pays. The
// figure that matters is how far below real time (one second) the mix stays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/Library.h"
#include "audio/Player.h"
#include "backend/headless/headless_audio_device.h"

namespace {

// Writes a generated tone and a one-cue sheet to the temp folder, has the audio library play that
// cue on a scripted device, and times how long the device takes to advance. The setup is shared by
// every run of the mix benchmark; the copy benchmark needs none of it.
constexpr int kRate = 44100;
constexpr int kVoices = 8;

// Low byte first, as WAV headers need on any host: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Ten seconds of a stereo 16-bit tone.
std::string toneWav() {
  const uint32_t frames = kRate * 10;
  std::string out = "RIFF";
  put32(out, 36 + frames * 4);
  out += "WAVEfmt ";
  put32(out, 16);
  // PCM, two channels. The explicit length keeps the zero bytes, at which a plain C string would
  // end.
  out += std::string("\x01\x00\x02\x00", 4);
  put32(out, kRate);
  put32(out, kRate * 4);
  out += std::string("\x04\x00\x10\x00", 4);
  out += "data";
  put32(out, frames * 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
    for (int c = 0; c < 2; ++c) out.append(reinterpret_cast<const char*>(&v), 2);
  }
  return out;
}

struct MixSetup {
  engine::headless::ScriptedOutputDevice* device = nullptr;
  std::unique_ptr<audio::Player> player;

  MixSetup() {
    const std::string dir = (std::filesystem::temp_directory_path() / "vivlune-bench-audio").string() + "/";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "tone.wav", std::ios::binary) << toneWav();
    std::ofstream(dir + "sheet.acb") << R"({"cues":[{"id":0,"name":"tone","file":"tone.wav","loop":{}}]})";
    // The factory hands ownership to its caller and keeps only a raw pointer, so device stays null
    // until the factory runs. It captures this, so the object must not move.
    audio::Library::setDeviceFactory([this] {
      auto d = std::make_unique<engine::headless::ScriptedOutputDevice>();
      device = d.get();
      return d;
    });
    auto& lib = audio::Library::getInstance();
    lib.initialize();
    lib.attachLevelMeter();
    lib.loadAcb(dir + "sheet.acb");
    player = lib.createPlayer();
    player->setCueName("tone");
    for (int i = 0; i < kVoices; ++i) player->start();
  }
};

void BM_MixOneSecondEightVoices(benchmark::State& state) {
  // Static, so repeated calls of the benchmark reuse one setup, built before the timed loop.
  static MixSetup setup;
  for (auto _ : state) setup.device->advance(kRate);
  // Each iteration is one second of sound, so 5 ms per iteration reads as 200.
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecondEightVoices)->Unit(benchmark::kMillisecond);

void BM_CopyOneSecondOfOutput(benchmark::State& state) {
  std::vector<float> from(kRate * 2, 0.5f), to(kRate * 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
    // Nothing reads the copy, so without these two calls the compiler could drop it.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOneSecondOfOutput)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
