/*
 * Works out what a picture shows from its path alone, by matching the path against patterns and
 * looking the numbers in it up in tables. load must have filled the maps first; of then reads them
 * without changing anything. Cards, items and girls' pictures each take their own route to a
 * Subject, and a path that fits no pattern gives an empty one. An id without a table row is no
 * error: the fields it would have filled keep their defaults.
 */
#include "art/Subjects.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

namespace art {

namespace {

constexpr double kLiveScreenHeight = 640;
constexpr const char* kLiveBackground = "image/bg/bg_live.png";
// The item type whose ids item() looks up among the plates, so image/item/profile/plate_3.png and
// image/item/item5_3.png get the same name.
constexpr int kPlateType = 5;
// A card picture's file number after its evolution.
constexpr int kEvolvedCard = 2;
// Indexed by the id of a type 0 item; the empty entries keep the later names at their ids, so 6
// stays フレンドpt.
constexpr const char* kStatusNames[] = {"", "コイン", "ジュエル", "ジュエル", "", "", "フレンドpt", "ストーリーpt", "経験値"};

bool readRows(const std::string& path, nlohmann::json& rows) {
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value, which is not an
  // array, so both end as false.
  rows = nlohmann::json::parse(in, nullptr, false);
  return rows.is_array();
}

// A card "[浴衣] 朝倉ひより" carries her name on its picture; the screens write its title.
std::string withoutTitle(const std::string& name) {
  // Only a name that starts with "[" is cut, two characters past the bracket's position to drop
  // the space as well; any other name comes back whole.
  const size_t close = name.find("] ");
  return name.rfind('[', 0) == 0 && close != std::string::npos ? name.substr(close + 2) : name;
}

int number(const std::smatch& match, size_t index) { return std::stoi(match[index].str()); }

// The status values' own icons, by the reward id of the value each stands for.
int statusIconId(const std::string& name) {
  // The ids must agree with the positions in kStatusNames: "coin" gives 1, which names コイン there.
  // An unknown name gives 0, whose entry is empty.
  static const std::pair<const char*, int> kIcons[] = {{"coin", 1}, {"juel", 2}, {"friendpoint", 6}, {"storypoint", 7}};
  for (const auto& [icon, id] : kIcons) {
    if (name == icon) return id;
  }
  return 0;
}

}  // namespace

// Stops at the first required table it cannot read, leaving what was read before in place. Call it
// once per object, as lanes_ is appended to rather than replaced.
bool Subjects::load(const std::string& tablesDir) {
  nlohmann::json rows;
  if (!readRows(tablesDir + "/master_chara.json", rows)) return false;
  for (const auto& row : rows) {
    cards_[row.value("ID", 0)] = {row.value("NO", 0), withoutTitle(row.value("NAME", "")), row.value("TYPE", 0),
                                  row.value("RARE", 0)};
  }
  if (!readRows(tablesDir + "/master_girl_new.json", rows)) return false;
  for (const auto& row : rows) girls_[row.value("ID", 0)] = row.value("NAME", "");
  if (!readRows(tablesDir + "/master_sub_item.json", rows)) return false;
  for (const auto& row : rows) items_[row.value("ID", 0)] = row.value("NAME", "");
  if (!readRows(tablesDir + "/master_sub_item_detail7.json", rows)) return false;
  for (const auto& row : rows) limitBreakItems_[row.value("GIRL_ID", 0)] = row.value("ID", 0);
  if (!readRows(tablesDir + "/master_plate.json", rows)) return false;
  for (const auto& row : rows) plates_[row.value("ID", 0)] = row.value("NAME", "");
  if (!readRows(tablesDir + "/master_music.json", rows)) return false;
  for (const auto& row : rows) songs_[row.value("ID", 0)] = row.value("NAME", "");
  // The tutorial's songs (the practice and the first live) are in the packaged song list.
  if (readRows(tablesDir + "/../packaged/master_tutorial_title.json", rows)) {
    // try_emplace keeps a title already read from the music table, so the tutorial list only adds
    // ids that are not there yet. This list is optional: without it, loading goes on.
    for (const auto& row : rows) songs_.try_emplace(row.value("ID", 0), row.value("TITLE", ""));
  }
  if (!readRows(tablesDir + "/master_story_settings.json", rows)) return false;
  for (const auto& row : rows) {
    int girl = 0;
    // Rows whose model name does not begin with "girl" and a number are skipped; a later row for
    // the same girl replaces her colour.
    if (std::sscanf(row.value("MODEL_NAME", "").c_str(), "girl%d", &girl) == 1) {
      nameColours_[girl] = std::strtol(row.value("NAME_COLOR", "").c_str(), nullptr, 16);
    }
  }
  if (!readRows(tablesDir + "/master_buttons.json", rows)) return false;
  // The table counts a judgement point's y from the top and a start point's from the bottom.
  for (const auto& row : rows) {
    // Turns the judgement point's y round so that both ends of a lane count up from the bottom: a
    // PERFECT_Y of 500 becomes 640 - 500 = 140.
    lanes_.push_back({row.value("START_X", 0.0), row.value("START_Y", 0.0), row.value("PERFECT_X", 0.0),
                      kLiveScreenHeight - row.value("PERFECT_Y", 0.0)});
  }
  return true;
}

Subject Subjects::card(int id, int evolution) const {
  const auto found = cards_.find(id);
  if (found == cards_.end()) return {};
  // Filled in the order of Subject's members: evolution lands in number, the lanes stay empty and
  // nameColour keeps its -1.
  return {found->second.girl, found->second.name, found->second.type, found->second.rare, evolution, {}};
}

Subject Subjects::firstCardOf(int girl, int evolution) const {
  // The map runs in ascending id order, so the first match is her lowest card id.
  for (const auto& [id, card] : cards_) {
    if (card.girl == girl) return this->card(id, evolution);
  }
  return {};
}

// Type and number are set even when no name is found, so a look can still tell the kind of item;
// other types than 0, 1 and the plates' always have an empty name.
Subject Subjects::item(int type, int id) const {
  Subject subject;
  subject.type = type;
  subject.number = id;
  if (type == 0 && id >= 0 && id < static_cast<int>(std::size(kStatusNames))) {
    subject.name = kStatusNames[id];
  } else if (type == 1 || type == kPlateType) {
    const auto& names = type == 1 ? items_ : plates_;
    const auto found = names.find(id);
    if (found != names.end()) subject.name = found->second;
  }
  return subject;
}

// The tests run in order and the first that fits decides. The patterns are static, so they are
// compiled once, on the first call.
Subject Subjects::of(const std::string& relative) const {
  static const std::regex kCard(R"((?:chara|photo|music)(\d+)_(\d+)\.png$)");
  static const std::regex kFrame(R"(icon(\d+)_rare(\d+)_)");
  // Item icons, and the login bonus's reward icons named by reward type and id.
  static const std::regex kItem(R"((?:image/item/item(?:40_|94_)?|image/login/login_icon_)(\d+)_(\d+)\.png$)");
  static const std::regex kGirl(R"((?:smallchara/girl|live2d/girl|title_girl|btn_girl|sell_girl|profile/girl)(\d+)(?:[._](\d+))?)");
  static const std::regex kPlate(R"(image/item/profile/plate_(\d+)\.png$)");
  // A girl's limit-break item, by her number.
  static const std::regex kLimitBreakItem(R"(image/lesson/icon_item_(\d+)\.png$)");
  static const std::regex kStatusIcon(R"(^image/system/icon_(coin|juel|friendpoint|storypoint)\.png$)");
  static const std::regex kModelPart(R"(texture_(\d+)\.png$)");
  static const std::regex kDisc(R"(img_disc(\d+))");
  // A girl's growth animation: one for every card of hers, so it shows her first card evolved.
  static const std::regex kGrowthCard(R"(ssbp/evolve/chara(\d+)/chara\.png$)");
  std::smatch match;
  // The live's own background shows its lanes; the other stages (settings, data transfer, the
  // girls' introduction) are the bare stage.
  if (relative == kLiveBackground) {
    Subject subject;
    subject.lanes = lanes_;
    return subject;
  }
  // The frame belongs to no card, so its attribute and rarity come straight from the path:
  // icon1_rare3_ gives type 1 and rarity 3.
  if (relative.find("image/chara/icon_frame/") == 0 && std::regex_search(relative, match, kFrame)) {
    Subject subject;
    subject.type = number(match, 1);
    subject.rare = number(match, 2);
    return subject;
  }
  if (std::regex_search(relative, match, kGrowthCard)) return firstCardOf(number(match, 1), kEvolvedCard);
  if (relative.find("image/chara/") == 0 && std::regex_search(relative, match, kCard)) {
    // The first number is the card's id and the second its evolution, so chara12_2.png shows card
    // 12 at evolution 2.
    return card(number(match, 1), number(match, 2));
  }
  // A "40_" or "94_" after "item" is skipped as a prefix when two numbers follow it:
  // item40_1_7.png is type 1, id 7, just as item1_7.png is.
  if (std::regex_search(relative, match, kItem)) return item(number(match, 1), number(match, 2));
  if (std::regex_search(relative, match, kStatusIcon)) return item(0, statusIconId(match[1].str()));
  if (std::regex_search(relative, match, kPlate)) return item(kPlateType, number(match, 1));
  if (std::regex_search(relative, match, kLimitBreakItem)) {
    const auto found = limitBreakItems_.find(number(match, 1));
    // Two lookups: the girl's number gives an item id, and that id gives the name among the type 1
    // items.
    return found == limitBreakItems_.end() ? Subject{} : item(1, found->second);
  }
  if (std::regex_search(relative, match, kGirl)) {
    Subject subject;
    subject.girl = number(match, 1);
    const auto name = girls_.find(subject.girl);
    if (name != girls_.end()) subject.name = name->second;
    const auto colour = nameColours_.find(subject.girl);
    if (colour != nameColours_.end()) subject.nameColour = colour->second;
    std::smatch part;
    // Only model textures carry a part number: live2d/girl3/texture_01.png gives girl 3 and part
    // 1, while her other pictures keep 0.
    if (std::regex_search(relative, part, kModelPart)) subject.number = number(part, 1);
    return subject;
  }
  if (std::regex_search(relative, match, kDisc)) {
    Subject subject;
    // The disc's number doubles as the song id, and it stays set even when no song has it.
    subject.number = number(match, 1);
    const auto song = songs_.find(subject.number);
    if (song != songs_.end()) subject.name = song->second;
    return subject;
  }
  return {};
}

}  // namespace art
