// What one live can give, as the server works it out from the sample pack as built.
#include <gtest/gtest.h>

#include <cstdio>

#include "server/LiveLimits.h"
#include "support/LocalGameServer.h"

using devserver::LiveLimits;

TEST(LiveLimits, the_sample_packs_charts_have_a_best_score_and_a_length_and_nothing_else_has) {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "the sample pack was not built";
  const LiveLimits limits(pack);
  for (int difficulty = 1; difficulty <= LiveLimits::kDifficulties; ++difficulty) {
    const auto best = limits.bestScore(1, difficulty);
    const auto seconds = limits.liveSeconds(1, difficulty);
    ASSERT_TRUE(best && seconds) << difficulty;
    std::printf("song 1 difficulty %d: best score %lld, a live of at least %.1f s\n", difficulty, *best, *seconds);
    // Far below the score that headed a ranking with a song that does not exist.
    EXPECT_GT(*best, 10000);
    EXPECT_LT(*best, 2000000);
    // The song lasts its lead-in, its bars and its tail: its last note comes before the end.
    EXPECT_GT(*seconds, 30);
    EXPECT_LT(*seconds, 70);
  }
  EXPECT_FALSE(limits.bestScore(1, 6));
  EXPECT_FALSE(limits.bestScore(12345, 1));
  EXPECT_FALSE(limits.liveSeconds(12345, 1));
  EXPECT_GE(limits.bestAnyScore(), *limits.bestScore(1, 5));
  EXPECT_GT(limits.shortestLiveSeconds(), 0);
  EXPECT_LE(limits.shortestLiveSeconds(), *limits.liveSeconds(1, 1));
  std::printf("any chart: best %lld, shortest live %.1f s\n", limits.bestAnyScore(), limits.shortestLiveSeconds());

  // The gain tables' best rank, times the largest multiplier the song select offers, with every
  // bonus: the pack's event 1 of each kind.
  const struct {
    const char* kind;
    long long expected;
  } events[] = {{"scoreevent", 40 * 4}, {"teamscoreevent", 40 * 4}, {"exchangeevent", 20 * 3},
                {"levelupevent", 120 + 120 * 8 * 50 / 100}, {"pvpevent", 40 * 150 / 100}};
  for (const auto& event : events) {
    EXPECT_EQ(limits.bestPoints(event.kind, 1), event.expected) << event.kind;
    std::printf("%s: at most %lld points a live\n", event.kind, limits.bestPoints(event.kind, 1));
  }
  EXPECT_EQ(limits.bestPoints("nosuchevent", 1), 0);
  EXPECT_FALSE(limits.bestCampaignPoints(3)) << "no exchange of the pack books a campaign";
}
