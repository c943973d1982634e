/*
 * Builds small WAV files in memory and checks what decodeWav makes of them: the frame count after
 * resampling, a refusal, or what is left of a truncated file.
 */
#include <gtest/gtest.h>

#include "audio/Pcm.h"
#include "support/WavFile.h"

TEST(WavDecoder, reads_mono_and_other_rates_as_stereo_at_the_mixer_rate) {
  struct Case { int rate; int channels; int64_t frames; };
  for (const Case c : {Case{44100, 2, 4410}, Case{44100, 1, 4410}, Case{22050, 2, 4409}, Case{48000, 1, 4410}}) {
    const auto pcm = audio::decodeWav(makeWav(0.1, 440, c.rate, c.channels), 44100);
    ASSERT_TRUE(pcm) << c.rate;
    EXPECT_NEAR(pcm->frames(), c.frames, 2) << c.rate << "/" << c.channels;
  }
}

TEST(WavDecoder, refuses_what_is_not_a_whole_wav) {
  const std::string good = makeWav(0.01, 440);
  std::string eightBit = good;
  // Byte 34 is the low byte of the bits-per-sample field in a plain 44-byte WAV header.
  eightBit[34] = 8;
  std::string noFormat = good;
  noFormat.replace(12, 4, "junk");
  // An odd-sized chunk whose pad byte would lie past the end of the file.
  const char odd[] = "RIFF\0\0\0\0WAVEjunk\x01\0\0\0x";
  const std::string oddChunk(odd, sizeof odd - 1);
  const std::string oneHertz = makeWav(2.0, 0, 1);
  for (const std::string& bad :
       {std::string(), std::string("ID3\x03"), good.substr(0, 20), eightBit, noFormat, oddChunk, oneHertz}) {
    EXPECT_FALSE(audio::decodeWav(bad, 44100));
  }
}

TEST(WavDecoder, a_data_chunk_cut_short_keeps_the_frames_that_are_there) {
  const std::string good = makeWav(0.01, 440);
  const auto pcm = audio::decodeWav(good.substr(0, good.size() - 40), 44100);
  ASSERT_TRUE(pcm);
  // A 16-bit stereo frame takes 4 bytes, so the 40 bytes cut off cost 10 of the 441 frames (0.01 s
  // at 44100).
  EXPECT_EQ(pcm->frames(), 441 - 10);
}
