// What one live of the pack can give, worked out from the pack's plain tables by the game's
// scoring and settlement rules, so that the server refuses what no live gives: a score above
// its chart's best, event points above one live's best, lives sooner than their song lasts.
// Each best takes every factor at its height at once (every member a card grown to its end,
// every bonus and skill at its largest, every timed or counted skill firing whenever it may),
// so that no live the game can play is refused.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace devserver {

class LiveLimits {
 public:
  static constexpr int kPartySlots = 8;
  static constexpr int kGuests = 1;
  static constexpr int kDifficulties = 5;
  // The levels a limit break adds above an evolved card's cap, at most.
  static constexpr int kMaxLimitBreakSteps = 10;
  // The largest multipliers the song select offers: on the item side of a score or team-score
  // event's points, on the stamina side of an exchange or level-up event's.
  static constexpr int kMaxItemFactor = 4;
  static constexpr int kMaxStaminaFactor = 3;
  // A campaign reward's exchange: its item type, and how many one spend may choose.
  static constexpr int kCampaignItemType = 100;
  static constexpr int kCampaignMaxChosen = 9;
  // How long a song may play on after its chart's last note, for the count of timed skills.
  static constexpr double kLeadOutSeconds = 10;

  explicit LiveLimits(const std::string& packDir);

  // nullopt: the pack has no chart of that song and difficulty.
  std::optional<long long> bestScore(int musicId, int difficulty) const;
  // The best of any chart, for the posts that do not name their song.
  long long bestAnyScore() const;
  // The least time a live of the chart takes: until its last note is due.
  std::optional<double> liveSeconds(int musicId, int difficulty) const;
  double shortestLiveSeconds() const;
  // The most points one live earns in an event of the kind ("scoreevent", "teamscoreevent",
  // "exchangeevent", "levelupevent", "pvpevent").
  long long bestPoints(const std::string& kind, int eventId) const;
  // The most points one exchange books for the campaign; nullopt for a campaign that no
  // exchange of the pack books.
  std::optional<long long> bestCampaignPoints(int campaignId) const;

 private:
  struct Chart {
    long long bestScore = 0;
    double seconds = 0;
  };
  std::map<std::pair<int, int>, Chart> charts_;
  std::map<std::string, long long> bestGain_;  // by gain table
  std::map<int, int> levelUpBonus_;            // by event: the largest party bonus in percent
  std::map<int, double> pvpPlaceBonus_;        // by event: the largest place bonus in percent
  std::map<int, long long> campaigns_;
};

}  // namespace devserver
