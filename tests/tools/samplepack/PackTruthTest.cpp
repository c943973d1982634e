// The built pack tells the player the truth about itself, read through the game's getters: what
// a row names (an item, card, song, story or picture) is there, a gacha's stated rates are
// the ones its sheet draws, every scratch cell hides a reward of its own, a description says
// more than its own name and kind, and the love table pays the best plays of every chart.
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "PackRows.h"
#include "widgets/gacha/ScratchCard.h"

namespace {

using namespace packrows;

constexpr int kSongClear = 6;
constexpr int kEventStoryStage = 7;
constexpr int kSongClearToo = 8;
constexpr int kFriendGacha = 1;
constexpr int kScratchGacha = 3;
constexpr int kItemRow = 1;
constexpr int kCardRow = 2;
constexpr int kDifficulties = 5;
constexpr int kScoutLists = 4;
constexpr double kRateTolerance = 0.05;
// The kinds of sub item the item list's use button acts on: evolution, stamina, lesson, member
// slots, the UR ticket Mini exchange and limit break.
const std::set<int> kSubItemKindsInUse = {1, 2, 3, 4, 6, 7};
const std::map<int, std::string> kRarityNames = {{1, "N"}, {2, "R"}, {3, "SR"}, {4, "UR"}};

bool packFileExists(const std::string& relative) {
  return std::filesystem::exists(kPack + "resource/" + relative) || std::filesystem::exists(kPack + "assets/" + relative);
}

class PackTruth : public PackCheck {
 protected:

  // The table or row the kind of item names, and the icon the screens show for it.
  void checkItem(const std::string& where, int type, int id, int count) {
    const std::string item = "item " + std::to_string(type) + "-" + std::to_string(id);
    bool named = true;
    if (type == kStatusValue) {
      named = kStatusIds.count(id) > 0;
    } else if (type == kSubItem) {
      named = !master().getSubItemData(id).empty();
    } else if (isCardType(type)) {
      named = !master().getCharaData(id).empty();
    } else if (type == kScoreEventItem) {
      named = !master().getScoreEventItemData(id).empty();
    } else if (type == kTimeLimitItem) {
      named = !master().getTimeLimitItemData(id).empty();
    } else if (type == kPlate) {
      named = !master().getPlateItemData(id).empty();
    } else if (type == kSongClear || type == kSongClearToo) {
      named = !master().getMusic(id / 10).empty() && id % 10 >= 1 && id % 10 <= kDifficulties;
    } else if (type == kEventStoryStage) {
      named = !master().getEventStory(id, count).empty();
    } else {
      return fault(where, item + " is of no kind the game grants");
    }
    if (!named) return fault(where, item + " is in no table");
    const bool pictured = type == kStatusValue || type == kSongClear || type == kSongClearToo || type == kEventStoryStage;
    if (!pictured && !fieldOf(master().getIconImagePath(type, id, 90), "isFileExits").asBool()) {
      fault(where, item + " has no picture");
    }
  }

  // A row of a gacha or scout sheet: a card, or where the draw takes them, an item.
  void checkSheetRow(const std::string& where, const FieldMap& row, bool itemsAllowed) {
    const int id = intAt(row, "ID");
    if (itemsAllowed && intAt(row, "TYPE") == kItemRow) return checkItem(where, kSubItem, id, 1);
    const FieldMap card = master().getCharaData(id);
    if (card.empty()) return fault(where, "card " + std::to_string(id) + " is in no table");
    if (has(row, "RARE") && intAt(row, "RARE") != intAt(card, "RARE")) {
      fault(where, "card " + std::to_string(id) + " is drawn as rarity " + textAt(row, "RARE") + " but is " +
                       textAt(card, "RARE"));
    }
  }

  void checkSheet(const std::string& where, const std::string& sheet, bool itemsAllowed) {
    const FieldMapList rows = master().getGachaDetail(sheet);
    if (rows.empty()) return fault(where, "sheet " + sheet + " is missing or empty");
    for (const FieldMap& row : rows) checkSheetRow(where + " sheet " + sheet, row, itemsAllowed);
  }
};

// The rates a description states ("UR　3%"), by rarity name.
std::map<std::string, double> statedRates(const std::string& description) {
  static const std::regex rate(R"((UR|SR|R|N)(?:\s|　)*([0-9]+(?:\.[0-9]+)?)%)");
  std::map<std::string, double> rates;
  for (std::sregex_iterator it(description.begin(), description.end(), rate), end; it != end; ++it) {
    rates[(*it)[1].str()] = std::stod((*it)[2].str());
  }
  return rates;
}

// The sheet's share of each rarity of card, in percent of all its weights.
std::map<std::string, double> drawnRates(const FieldMapList& sheet) {
  std::map<std::string, double> weights;
  double total = 0;
  for (const FieldMap& row : sheet) {
    const double weight = intAt(row, "PER");
    total += weight;
    const int rarity = intAt(DataMaster::getInstance()->getCharaData(intAt(row, "ID")), "RARE");
    if (weight > 0) weights[kRarityNames.count(rarity) ? kRarityNames.at(rarity) : "?"] += weight;
  }
  for (auto& [name, weight] : weights) weight = total > 0 ? weight * 100 / total : 0;
  return weights;
}

// The words that say what kind of thing a row is, or stand around a name, and say nothing of
// the thing itself (the longer before the words they hold).
const char* const kWordsAroundAName[] = {"の説明", "ネームプレート", "プレート", "アイテム", "カード", "です", "の",
                                         "。", "$", "　", " ", "[", "]"};

void eraseAll(std::string& text, const std::string& word) {
  if (word.empty()) return;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word)) text.erase(at, word.size());
}

// Left once the description's own name (each word of it), the words for its kind and the words
// around a name are taken away.
std::string beyondItsName(std::string text, const std::string& name) {
  std::istringstream pieces(std::regex_replace(name, std::regex(R"(\[|\]|　)"), " "));
  for (std::string piece; pieces >> piece;) eraseAll(text, piece);
  for (const char* word : kWordsAroundAName) eraseAll(text, word);
  return text;
}

// The tables whose rows a screen describes to the player, with the columns of the name and of
// the description.
struct Described {
  const char* table;
  const char* name;
  const char* description;
};
const Described kDescribed[] = {
    {"master_sub_item.json", "NAME", "DESC"},   {"master_time_limit_item.json", "NAME", "DESC"},
    {"master_plate.json", "NAME", "DESC"},      {"master_chara.json", "NAME", "DESC"},
    {"master_premium_shop.json", "NAME", "DESC"},
};

}  // namespace

TEST_F(PackTruth, every_item_a_row_grants_or_asks_for_is_in_its_table_with_its_picture) {
  for (const auto& [table, rows] : packTables(master())) {
    for (size_t i = 0; i < rows.size(); ++i) {
      for (const Grant& item : grantsOf(rows[i])) checkItem(table + " row " + std::to_string(i + 1), item.type, item.id, item.count);
    }
  }
  expectNoFaults("items");
}

TEST_F(PackTruth, every_gacha_and_scout_sheet_holds_the_cards_and_items_it_draws) {
  for (const FieldMap& gacha : master().getGachaData()) {
    const std::string where = "gacha " + textAt(gacha, "ID");
    const bool items = intAt(gacha, "GACHA_TYPE") == kFriendGacha;
    checkSheet(where, textAt(gacha, "SHEET"), items);
    checkSheet(where, textAt(gacha, "SHEET_DAILY"), items);
    if (!packFileExists("image/gacha/" + textAt(gacha, "BANNER"))) fault(where, "banner has no picture");
  }
  for (const FieldMap& scout : master().getScoutMaster()) {
    for (int n = 1; n <= kScoutLists; ++n) {
      const std::string list = textAt(scout, "GAIN_LIST_" + std::to_string(n));
      if (!list.empty()) checkSheet("scout " + textAt(scout, "ID"), list, true);
    }
  }
  expectNoFaults("sheets");
}

TEST_F(PackTruth, what_a_gacha_says_of_its_rates_is_what_its_sheet_draws) {
  size_t stating = 0;
  for (const FieldMap& gacha : master().getGachaData()) {
    const std::map<std::string, double> stated = statedRates(textAt(gacha, "DETAIL"));
    if (stated.empty()) continue;
    ++stating;
    const std::string where = "gacha " + textAt(gacha, "ID");
    const std::map<std::string, double> drawn = drawnRates(master().getGachaDetail(textAt(gacha, "SHEET")));
    for (const auto& [rarity, share] : drawn) {
      if (!stated.count(rarity)) fault(where, rarity + " is drawn but its rate is not stated");
    }
    for (const auto& [rarity, rate] : stated) {
      const double share = drawn.count(rarity) ? drawn.at(rarity) : 0;
      if (std::abs(share - rate) > kRateTolerance) {
        fault(where, rarity + " is stated at " + std::to_string(rate) + "% and drawn at " + std::to_string(share) + "%");
      }
    }
  }
  EXPECT_GE(stating, 1u) << "the premium gacha states its rates";
  expectNoFaults("rates");
}

TEST_F(PackTruth, every_gachas_description_says_more_than_its_own_name) {
  for (const FieldMap& gacha : master().getGachaData()) {
    if (beyondItsName(textAt(gacha, "DETAIL"), textAt(gacha, "NAME")).empty()) {
      fault("gacha " + textAt(gacha, "ID"), "its description \"" + textAt(gacha, "DETAIL") + "\" only names it");
    }
  }
  expectNoFaults("descriptions");
}

TEST_F(PackTruth, every_item_card_plate_and_offer_is_described_beyond_its_name_and_kind) {
  for (const Described& described : kDescribed) {
    const FieldMapList rows = master().getJson_v2(described.table);
    EXPECT_FALSE(rows.empty()) << described.table;
    for (const FieldMap& row : rows) {
      const std::string text = textAt(row, described.description);
      if (beyondItsName(text, textAt(row, described.name)).empty()) {
        fault(std::string(described.table) + " " + textAt(row, described.name), "its description \"" + text + "\" only names it");
      }
    }
  }
  expectNoFaults("descriptions");
}

// An item the player holds is good for something: its kind has a use in the item list, or the
// coin exchange takes it.
TEST_F(PackTruth, every_item_is_used_by_the_item_list_or_taken_by_the_coin_exchange) {
  std::set<int> exchanged;
  for (const FieldMap& row : master().getCoinExchange()) {
    if (intAt(row, "ITEM_TYPE") == kSubItem) exchanged.insert(intAt(row, "ITEM_ID"));
  }
  for (const FieldMap& item : master().getSubItemData()) {
    if (!kSubItemKindsInUse.count(intAt(item, "SYSTEM")) && !exchanged.count(intAt(item, "ID"))) {
      fault(textAt(item, "NAME"), "has no use");
    }
  }
  expectNoFaults("items");
}

// Each cell of a card hides the reward of its own id; a cell without its row would pay the
// table's last reward under another caption.
TEST_F(PackTruth, every_cell_of_a_scratch_card_hides_a_reward_row_of_its_own) {
  size_t scratchGachas = 0;
  for (const FieldMap& gacha : master().getGachaData()) {
    if (intAt(gacha, "GACHA_TYPE") != kScratchGacha) continue;
    ++scratchGachas;
    const std::string where = "scratch gacha " + std::to_string(intAt(gacha, "ID"));
    const FieldMap card = master().getScratchGachaMain(intAt(gacha, "ID"));
    if (card.empty()) {
      fault(where, "has no card");
      continue;
    }
    std::map<int, int> rowsOfReward;
    for (const FieldMap& reward : master().getScratchGachaReward(textAt(card, "SHEET"))) ++rowsOfReward[intAt(reward, "ID")];
    for (int reward = 1; reward <= ScratchCard::kCells; ++reward) {
      if (rowsOfReward[reward] != 1) {
        fault(where, "reward " + std::to_string(reward) + " has " + std::to_string(rowsOfReward[reward]) + " rows");
      }
    }
    if (rowsOfReward.size() != ScratchCard::kCells) fault(where, "has rewards no cell hides");
  }
  EXPECT_GE(scratchGachas, 1u);
  expectNoFaults("scratch cards");
}

TEST_F(PackTruth, every_song_a_row_names_is_there_with_its_audio_and_every_story_with_its_script) {
  for (const auto& [table, rows] : packTables(master())) {
    const bool songList = table.rfind("master_title", 0) == 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const FieldMap& row = rows[i];
      const std::string where = table + " row " + std::to_string(i + 1);
      for (const char* column : {"MUSIC_ID", "OPEN_MUSIC_ID"}) {
        const int song = has(row, column) ? intAt(row, column) : 0;
        if (song > 0 && master().getMusic(song).empty()) fault(where, "song " + std::to_string(song) + " is in no table");
      }
      if (songList && master().getMusic(intAt(row, "ID")).empty()) fault(where, "song " + textAt(row, "ID") + " is in no table");
      if (songList && !std::filesystem::exists(kPack + "packages/music_" + textAt(row, "MUSIC") + ".zip")) {
        fault(where, "song audio " + textAt(row, "MUSIC") + " has no package");
      }
      const std::string story = has(row, "STORY_CSV") ? textAt(row, "STORY_CSV") : "";
      if (!story.empty() && !std::filesystem::exists(kPack + "resource/json/master_" + story + ".json")) {
        fault(where, "story " + story + " has no script");
      }
    }
  }
  expectNoFaults("songs and stories");
}

TEST_F(PackTruth, the_full_combo_of_every_chart_earns_love_points) {
  for (const FieldMap& song : master().getJson_v2("master_music.json")) {
    for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
      const int combo = intAt(song, "FULL_COMBO_" + std::to_string(difficulty));
      if (combo > 0 && master().getMusicShinmitsu(combo) <= 0) {
        fault("song " + textAt(song, "ID") + " difficulty " + std::to_string(difficulty),
              "a full combo of " + std::to_string(combo) + " earns no love points");
      }
    }
  }
  expectNoFaults("love points");
}
