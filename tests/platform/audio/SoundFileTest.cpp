// Sound files as the audio back ends read them: MP3 decoded where its samples lie, a file that
// is not what its name says refused with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "audio/SoundFile.h"
#include "engine/Log.h"
#include "support/Mp3File.h"
#include "support/WavFile.h"

namespace {

constexpr int kRate = 44100;
constexpr double kLead = 0.3;
constexpr double kSeconds = 0.8;
constexpr int kLoud = 32767 / 10;

// The first frame whose left sample is loud.
int64_t firstLoudFrame(const audio::Pcm& pcm) {
  for (int64_t i = 0; i < pcm.frames(); ++i) {
    if (std::abs(pcm.samples[2 * i]) > kLoud) return i;
  }
  return -1;
}

TEST(SoundFile, an_mp3_decodes_as_long_as_it_was_encoded_with_its_sound_in_place) {
  for (const int rate : {44100, 22050}) {
    const auto pcm = audio::decodeSoundFile("voice.mp3", makeMp3(kSeconds, 440, rate, kLead), kRate);
    ASSERT_TRUE(pcm) << rate;
    // LAME's tag tells the decoder its delay and padding: neither is heard.
    EXPECT_NEAR(pcm->frames(), kSeconds * kRate, 2) << rate;
    EXPECT_NEAR(firstLoudFrame(*pcm), kLead * kRate, kRate / 1000) << rate << ": the tone starts where it was written";
  }
}

TEST(SoundFile, a_file_that_is_not_what_its_name_says_is_refused_with_a_log_line) {
  const std::string mp3 = makeMp3(0.1, 440);
  const std::string wav = makeWav(0.1, 440);
  std::vector<std::string> lines;
  const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  struct Case {
    const char* name;
    std::string bytes;
    const char* logged;
  };
  for (const Case& c : {Case{"se.mp3", wav, "se.mp3 is not MP3 data"}, Case{"song.wav", mp3, "song.wav is not WAV data"},
                        Case{"se.mp3", "sound", "se.mp3 is not MP3 data"},
                        Case{"se.mp3", std::string("ID3\x03\0\0\0\0\0\x10", 10) + wav, "se.mp3 is not MP3 data"},
                        Case{"voice.ogg", "OggS\0\x02", "voice.ogg is neither WAV nor MP3 data"}}) {
    lines.clear();
    EXPECT_FALSE(audio::decodeSoundFile(c.name, c.bytes, kRate)) << c.logged;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }),
              lines.end())
        << c.logged;
  }
  engine::setLogSink(previous);
  EXPECT_TRUE(audio::decodeSoundFile("any.snd", mp3, kRate)) << "a name that says nothing goes by the content";
  EXPECT_TRUE(audio::decodeSoundFile("any.snd", wav, kRate));
}

TEST(SoundFile, an_mp3_cut_short_keeps_what_was_there) {
  const std::string whole = makeMp3(1.0, 440);
  const auto half = audio::decodeSoundFile("cut.mp3", whole.substr(0, whole.size() / 2), kRate);
  ASSERT_TRUE(half);
  EXPECT_NEAR(half->frames(), kRate / 2, kRate / 20);
}

// MP3 frames may change channels and rate mid-stream; a converter set up for the first frames
// read a missing second plane on the mono ones and timed the slower ones at the first rate.
TEST(SoundFile, an_mp3_that_changes_channels_and_rate_midway_decodes_whole) {
  music::Audio stereo{{}, 2, kRate};
  for (int i = 0; i < kRate / 2; ++i) {
    const auto value = static_cast<int16_t>(std::lround(0.5 * 32767 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
    stereo.samples.insert(stereo.samples.end(), {value, value});
  }
  const auto pcm = audio::decodeSoundFile("mixed.mp3", music::mp3File(stereo) + makeMp3(0.5, 440, kRate / 2), kRate);
  ASSERT_TRUE(pcm);
  // The second file's own tag and encoder delay decode as a little silence between the halves.
  EXPECT_NEAR(pcm->frames(), kRate * 1.05, kRate / 10);
  const auto tail = std::max_element(pcm->samples.end() - kRate / 2, pcm->samples.end());
  EXPECT_GT(*tail, kLoud) << "the mono half at the lower rate is heard";
}

}  // namespace
