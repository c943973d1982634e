/*
 * Works out from the pack's tables how much a live could score or earn at best and how long its
 * chart runs. The constructor does all the reading: it finds the strongest card, captain skill and
 * rates, combines them with each chart's notes and song, then gathers the event and campaign
 * maxima. The const methods afterwards only look up and scale these stored results. Where a choice
 * is open, the larger value is taken, as if each party slot held the best there is.
 */
#include "server/LiveLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string_view>
#include <vector>

#include "server/PackRows.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr double kPercent = 100;
constexpr const char* kStats[] = {"VOCAL", "PERFORM", "VISUAL"};
constexpr const char* kCaptainTypes[] = {"CUTE_", "COOL_", "FINE_"};
constexpr char kButtonPrefix[] = "BUTTON";  // a lane's cell: BUTTON1 to BUTTON8
// A bar is four beats of 12 ticks, and a row's BEAT is added as ticks: bar 2 with BEAT 24 is tick
// 120.
constexpr int kTicksPerBar = 48;
constexpr int kTicksPerBeat = 12;
constexpr double kSecondsPerMinute = 60;

// The search starts at 0, so an empty table or one with only negative values gives 0.
double largest(const json& rows, std::initializer_list<std::string> columns) {
  double best = 0;
  for (const json& row : rows) {
    for (const std::string& column : columns) best = std::max(best, numberOf(row, column));
  }
  return best;
}

// The names in the pack's server folder that begin with prefix.
std::vector<std::string> tablesNamed(const std::string& packDir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(packDir + "/server", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// The sum of a card's three stats at its last level, evolved, awakened and limit-broken.
double bestCard(const std::string& packDir) {
  const json rares = packRows(packDir, "master_rare.json");
  // Each card is given the highest level cap found in the rarity table, whatever its own rarity,
  // which errs on the high side.
  const double topLevel = largest(rares, {"LEVEL_MAX", "EVO_LEVEL_MAX"}) + LiveLimits::kMaxLimitBreakSteps;
  double best = 0;
  for (const json& card : packRows(packDir, "master_chara.json")) {
    double sum = 0;
    for (const std::string stat : kStats) {
      // The larger of the two gains is used for every level, so no split between normal and
      // limit-break levels is needed.
      const double perLevel = std::max(numberOf(card, stat + "_LVUP"), numberOf(card, "LIMIT_BREAK_" + stat + "_LVUP"));
      // INIT is the value at level 1, hence one level less: 500 at first, 30 a level and a top
      // level of 100 give 500 + 99 * 30 = 3470 before the evolution parts.
      sum += numberOf(card, stat + "_INIT") + numberOf(card, "EVO_" + stat + "_UP") +
             numberOf(card, "EVO_LOVE_" + stat + "_UP") + std::max(0.0, topLevel - 1) * perLevel;
    }
    best = std::max(best, sum);
  }
  return best;
}

// The largest raise in percent one captain skill gives a stat.
double bestCaptainRaise(const std::string& packDir) {
  double best = 0;
  for (const std::string& name : tablesNamed(packDir, "master_captain_skill")) {
    const json rows = packRows(packDir, name);
    // The loop variable is a std::string so that type + stat joins text, as in CUTE_VOCAL.
    for (const std::string type : kCaptainTypes) {
      for (const std::string stat : kStats) best = std::max(best, largest(rows, {type + stat}));
    }
  }
  return best;
}

// A chart cell's code as the game reads it: -1 for an empty cell.
int cellCode(simdjson::dom::element cell) {
  int64_t whole = 0;
  double number = 0;
  std::string_view text;
  // Whole numbers are tried first because simdjson also hands an integer out as a double. Numbers
  // may come as text too; an empty text or a null falls through to -1.
  if (cell.get(whole) == simdjson::SUCCESS) return static_cast<int>(whole);
  if (cell.get(number) == simdjson::SUCCESS) return static_cast<int>(number);
  if (cell.get(text) == simdjson::SUCCESS && !text.empty()) return std::atoi(std::string(text).c_str());
  return -1;
}

struct ChartShape {
  long long lastTick = 0;
  long long notes = 0;  // every cell that holds a note
};

// Charts are the pack's largest tables: read with the quicker parser, each row's members once.
ChartShape shapeOf(simdjson::dom::parser& parser, const std::string& path) {
  ChartShape shape;
  simdjson::dom::array rows;
  // A chart that cannot be read keeps zero notes, and the constructor then skips it. Only numbers
  // leave this function, so the parser's memory can be reused for the next chart.
  if (parser.load(path).get(rows) != simdjson::SUCCESS) return shape;
  for (simdjson::dom::element row : rows) {
    simdjson::dom::object members;
    if (row.get(members) != simdjson::SUCCESS) continue;
    int notes = 0;
    long long bar = 0;
    long long beat = 0;
    for (const auto field : members) {
      if (field.key == "BAR") {
        // An empty cell's -1 is raised to 0, so it cannot pull the tick below the start.
        bar = std::max(0, cellCode(field.value));
      } else if (field.key == "BEAT") {
        beat = std::max(0, cellCode(field.value));
      } else if (field.key.substr(0, std::size(kButtonPrefix) - 1) == kButtonPrefix && cellCode(field.value) > 0) {
        ++notes;
      }
    }
    // Rows without notes do not move lastTick, so empty bars at the end add no playing time.
    if (notes == 0) continue;
    shape.notes += notes;
    shape.lastTick = std::max(shape.lastTick, bar * kTicksPerBar + beat);
  }
  return shape;
}

// How often one score-plus skill row can fire in a live: every CONDITION_TIME seconds, or at
// every step of its count.
double firings(const json& skill, double playSeconds, double notes) {
  // A skill with CONDITION_TIME 11 fires 10 times in 120 seconds. Asking for at least 1 also keeps
  // a zero out of the division.
  if (numberOf(skill, "CONDITION_TIME") >= 1) return std::floor(playSeconds / numberOf(skill, "CONDITION_TIME"));
  // The first of these columns that is set decides, and each note is taken to advance its count:
  // 500 notes at a step of 30 make 16 firings.
  for (const char* count : {"CONDITION_COMBO", "CONDITION_PERFECT", "CONDITION_NODE_COUNT"}) {
    if (numberOf(skill, count) >= 1) return std::floor(notes / numberOf(skill, count));
  }
  return 0;
}

struct Song {
  double bpm = 0;
  double seconds = 0;  // as the song table gives it
  double raise = 0;    // the song's own stat raise in percent
};

std::map<int, Song> songsOf(const std::string& packDir) {
  std::map<int, Song> songs;
  for (const json& row : packRows(packDir, "master_music.json")) {
    Song& song = songs[intOf(row, "ID")];
    song.bpm = numberOf(row, "BPM");
    song.seconds = numberOf(row, "TIME");
  }
  // Title tables come second because they only fill in a BPM that the music table left at 0 or
  // below; the largest UP over all of them is kept.
  for (const std::string& name : tablesNamed(packDir, "master_title")) {
    for (const json& row : packRows(packDir, name)) {
      Song& song = songs[intOf(row, "ID")];
      if (song.bpm <= 0) song.bpm = numberOf(row, "BPM");
      song.raise = std::max(song.raise, numberOf(row, "UP"));
    }
  }
  return songs;
}

}  // namespace

LiveLimits::LiveLimits(const std::string& packDir) {
  const double card = bestCard(packDir);
  const double captain = bestCaptainRaise(packDir);
  const double judgeRate = largest(packRows(packDir, "master_judge.json"), {"RATE"});
  // The base rate is at least 1, and each slot adds its share: a top rate of 2 and a COMBO_UP of
  // 10 add 0.1 per slot.
  const double comboRate = std::max(1.0, largest(packRows(packDir, "master_combo.json"), {"RATE"})) +
                           kPartySlots * largest(packRows(packDir, "master_skill2.json"), {"COMBO_UP"}) / kPercent;
  const double scoreUp = kPartySlots * largest(packRows(packDir, "master_skill1.json"), {"PERFECT_UP", "GREAT_UP", "GOOD_UP"});
  const json plusSkills = packRows(packDir, "master_skill7.json");
  const json factors = packRows(packDir, "master_music_keisu.json");
  const std::map<int, Song> songs = songsOf(packDir);
  simdjson::dom::parser parser;
  for (const std::string& name : tablesNamed(packDir, "master_music")) {
    int musicId = 0;
    int difficulty = 0;
    char rest = 0;
    // The last %c must match the final letter, so master_music12_3.json yields 3 fields, while
    // master_music.json, which shares the prefix, stops at the first number and is passed over.
    if (std::sscanf(name.c_str(), "master_music%d_%d.jso%c", &musicId, &difficulty, &rest) != 3) continue;
    const ChartShape shape = shapeOf(parser, packDir + "/server/" + name);
    const auto song = songs.find(musicId);
    // Without notes or a known song no entry is made, and bestScore and liveSeconds answer nullopt
    // for that chart.
    if (shape.notes == 0 || song == songs.end()) continue;
    double keisu = 1;
    for (const json& row : factors) {
      if (intOf(row, "LV") == difficulty) keisu = std::max(keisu, numberOf(row, "KEISU"));
    }
    // Leader and guest raise every member's stats by their captain skills, the song by its own.
    const double strength =
        (kPartySlots + kGuests) * (card * (1 + (2 * captain + song->second.raise) / kPercent) + std::size(kStats));
    // In strength, a card of 10000 with captain 20 and song raise 10 becomes 10000 * 1.5 + 3 =
    // 15003 for each member.
    const double total = strength * keisu;
    Chart& chart = charts_[{musicId, difficulty}];
    // A last tick of 4800 at 120 BPM gives 4800 * 60 / (120 * 12) = 200 seconds; without a BPM the
    // length is 0 rather than a division by zero.
    chart.seconds = song->second.bpm > 0 ? shape.lastTick * kSecondsPerMinute / (song->second.bpm * kTicksPerBeat) : 0;
    // The longer of the two lengths is used, since more time means more firings for timed skills.
    const double playSeconds = std::max(song->second.seconds, chart.seconds) + kLeadOutSeconds;
    double plus = 0;
    // Finds the single most rewarding skill, which is later counted once per slot. With a total of
    // 20000, a VALUE of 5 is worth 1000 a firing, so 10 firings make 10000.
    for (const json& skill : plusSkills) {
      plus = std::max(plus, firings(skill, playSeconds, static_cast<double>(shape.notes)) *
                                std::ceil(total * numberOf(skill, "VALUE") / kPercent));
    }
    // Every note rounds its score up, by less than one each.
    chart.bestScore = static_cast<long long>(std::ceil(judgeRate * total * comboRate * (1 + scoreUp / kPercent) +
                                                       static_cast<double>(shape.notes) + kPartySlots * plus));
  }

  for (const char* table : {"master_score_event_gain_point.json", "master_exchange_event_gain_point.json",
                            "master_levelup_event_gain_point.json", "master_pvp_event_gain_point.json"}) {
    // The file name is the key, and bestPoints asks with the same text; rename a table in one
    // place only and its gain becomes 0.
    bestGain_[table] = static_cast<long long>(largest(packRows(packDir, table), {"RANK_C", "RANK_B", "RANK_A", "RANK_S"}));
  }
  for (const json& row : packRows(packDir, "master_event_levelup.json")) {
    int& bonus = levelUpBonus_[intOf(row, "EVENT_ID")];
    // Wrapping the row in an array lets largest pick the best of its four rarity columns; that
    // bonus then counts for every slot.
    bonus = std::max(bonus, kPartySlots * static_cast<int>(largest(json::array({row}), {"UP_N", "UP_R", "UP_SR", "UP_UR"})));
  }
  for (const json& row : packRows(packDir, "master_pvp_rank_bonus.json")) {
    double& bonus = pvpPlaceBonus_[intOf(row, "EVENT_ID")];
    bonus = std::max(bonus, numberOf(row, "BONUS"));
  }
  for (const json& row : packRows(packDir, "master_exchange_event_reward_personal.json")) {
    if (intOf(row, "ITEM_TYPE") != kCampaignItemType) continue;
    long long& best = campaigns_[intOf(row, "ITEM_ID")];
    // The cast comes before the multiplication, so the product is worked out in long long and not
    // in int.
    best = std::max(best, static_cast<long long>(intOf(row, "ITEM_NUM")) * kCampaignMaxChosen);
  }
}

std::optional<long long> LiveLimits::bestScore(int musicId, int difficulty) const {
  const auto found = charts_.find({musicId, difficulty});
  if (found == charts_.end()) return std::nullopt;
  return found->second.bestScore;
}

long long LiveLimits::bestAnyScore() const {
  long long best = 0;
  for (const auto& [key, chart] : charts_) best = std::max(best, chart.bestScore);
  return best;
}

std::optional<double> LiveLimits::liveSeconds(int musicId, int difficulty) const {
  const auto found = charts_.find({musicId, difficulty});
  if (found == charts_.end()) return std::nullopt;
  return found->second.seconds;
}

double LiveLimits::shortestLiveSeconds() const {
  std::optional<double> shortest;
  // The first chart stands in for the missing minimum, so the search needs no made-up starting
  // value; with no charts at all the answer is 0.
  for (const auto& [key, chart] : charts_) shortest = std::min(shortest.value_or(chart.seconds), chart.seconds);
  return shortest.value_or(0);
}

long long LiveLimits::bestPoints(const std::string& kind, int eventId) const {
  const auto gain = [this](const char* table) {
    const auto found = bestGain_.find(table);
    return found == bestGain_.end() ? 0LL : found->second;
  };
  // Both kinds share one gain table, so a change to it moves the limits of both.
  if (kind == "scoreevent" || kind == "teamscoreevent") return gain("master_score_event_gain_point.json") * kMaxItemFactor;
  if (kind == "exchangeevent") return gain("master_exchange_event_gain_point.json") * kMaxStaminaFactor;
  if (kind == "levelupevent") {
    const long long points = gain("master_levelup_event_gain_point.json") * kMaxStaminaFactor;
    const auto bonus = levelUpBonus_.find(eventId);
    const int percent = bonus == levelUpBonus_.end() ? 0 : bonus->second;
    // An event without a bonus row counts as 0 percent. With 1000 points and 150 percent the
    // result is 1000 + 1500 = 2500.
    return points + static_cast<long long>(std::ceil(static_cast<double>(points) * percent / kPercent));
  }
  if (kind == "pvpevent") {
    const auto bonus = pvpPlaceBonus_.find(eventId);
    const double percent = bonus == pvpPlaceBonus_.end() ? 0 : bonus->second;
    // The bonus comes on top of the full gain: 500 points at 20 percent give 500 * 120 / 100 =
    // 600. No stamina or item factor applies here.
    return static_cast<long long>(std::ceil(static_cast<double>(gain("master_pvp_event_gain_point.json")) *
                                            (percent + kPercent) / kPercent));
  }
  return 0;
}

// An unknown campaign gives nullopt, which keeps it apart from a known one whose best is 0.
std::optional<long long> LiveLimits::bestCampaignPoints(int campaignId) const {
  const auto found = campaigns_.find(campaignId);
  if (found == campaigns_.end()) return std::nullopt;
  return found->second;
}

}  // namespace devserver
