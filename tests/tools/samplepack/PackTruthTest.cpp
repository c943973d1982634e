// The built pack tells the player the truth about itself, read through the game's getters: what
// a row names (an item, card, song, story or picture) is there, a gacha's stated rates are
// the ones its sheet draws, a description says more than its own name, and the love table
// pays the best plays of every chart.
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "PackFixture.h"

namespace {

constexpr int kStatusValue = 0;
constexpr int kSubItem = 1;
constexpr int kCard = 2;
constexpr int kScoreEventItem = 3;
constexpr int kTimeLimitItem = 4;
constexpr int kPlate = 5;
constexpr int kSongClear = 6;
constexpr int kEventStoryStage = 7;
constexpr int kSongClearToo = 8;
constexpr int kFriendGacha = 1;
constexpr int kItemRow = 1;
constexpr int kCardRow = 2;
constexpr int kDifficulties = 5;
constexpr int kScoutLists = 4;
constexpr double kRateTolerance = 0.05;
// The status values an item of type 0 may name: coins, free and paid jewels, friend and story
// points, rank experience.
const std::set<int> kStatusIds = {1, 2, 3, 6, 7, 8};
const std::map<int, std::string> kRarityNames = {{1, "N"}, {2, "R"}, {3, "SR"}, {4, "UR"}};

// The columns of one item reference: its kind, its id and (where the row has one) its count.
struct ItemColumns {
  const char* type;
  const char* id;
  const char* count;
};
const ItemColumns kItemColumns[] = {
    {"ITEM_TYPE", "ITEM_ID", "ITEM_NUM"},
    {"REWARD_ITEMTYPE", "REWARD_ITEMID", "REWARD_ITEMNUM"},
    {"REWARD_ITEM_TYPE", "REWARD_ITEM_ID", "REWARD_ITEM_NUM"},
    {"NEED_ITEM_TYPE", "NEED_ITEM_ID", "NEED_ITEM_NUM"},
    {"FIRST_NEED_ITEM_TYPE", "FIRST_NEED_ITEM_ID", "FIRST_NEED_ITEM_NUM"},
    {"JOIN_ITEM_TYPE", "JOIN_ITEM_ID", "JOIN_ITEM_NUM"},
};

int intAt(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asInt(); }
std::string textAt(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asString(); }
bool has(const FieldMap& row, const std::string& key) { return row.find(key) != row.end(); }

bool isCardType(int type) { return type == kCard || (type >= 101 && type <= 104); }

bool packFileExists(const std::string& relative) {
  return std::filesystem::exists(kPack + "resource/" + relative) || std::filesystem::exists(kPack + "assets/" + relative);
}

class PackTruth : public PackFixture {
 protected:
  void fault(const std::string& where, const std::string& what) { faults_.push_back(where + ": " + what); }
  void expectNoFaults(const char* what) {
    std::string text;
    for (const std::string& line : faults_) text += "\n  " + line;
    EXPECT_TRUE(faults_.empty()) << what << ":" << text;
    faults_.clear();
  }

  // Every table the pack ships, by file name.
  std::map<std::string, FieldMapList> tables() {
    std::map<std::string, FieldMapList> all;
    for (const auto& entry : std::filesystem::directory_iterator(kPack + "resource/json")) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().filename().string();
      all[name] = master().getJson_v2(name);
    }
    return all;
  }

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

  std::vector<std::string> faults_;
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

// Left once the description's own name and the words around a name are taken away.
std::string beyondItsName(std::string text, const std::string& name) {
  for (const std::string& word : {name, std::string("の説明"), std::string("です"), std::string("。"), std::string("$"),
                                  std::string("　"), std::string(" ")}) {
    if (word.empty()) continue;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word)) text.erase(at, word.size());
  }
  return text;
}

}  // namespace

TEST_F(PackTruth, every_item_a_row_grants_or_asks_for_is_in_its_table_with_its_picture) {
  for (const auto& [table, rows] : tables()) {
    for (size_t i = 0; i < rows.size(); ++i) {
      for (const ItemColumns& columns : kItemColumns) {
        const FieldMap& row = rows[i];
        if (!has(row, columns.type) || !has(row, columns.id)) continue;
        const int type = intAt(row, columns.type);
        const int id = intAt(row, columns.id);
        const int count = has(row, columns.count) ? intAt(row, columns.count) : 1;
        if (id == 0 && (type == kStatusValue || count == 0)) continue;  // names nothing
        checkItem(table + " row " + std::to_string(i + 1), type, id, count);
      }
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

TEST_F(PackTruth, every_song_a_row_names_is_there_with_its_audio_and_every_story_with_its_script) {
  for (const auto& [table, rows] : tables()) {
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
