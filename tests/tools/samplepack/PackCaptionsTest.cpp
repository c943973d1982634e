// What the pack's captions say a reward grants is what it grants: every "name×count" and
// "name count個" that a row's texts, or the picture the row is shown on, state names an item the
// row grants or asks for, by that item's name and with its count; and a daily event that
// multiplies a gain names that gain.
#include <algorithm>
#include <regex>

#include "PackRows.h"
#include "data/user/DataUser.h"
#include "Pictures.h"
#include "art/Canvas.h"

namespace {

using namespace packrows;

constexpr int kFriendInviteTable = 1;
// The header's and the shop's short word for free and paid jewels alike.
constexpr const char* kJewelsShort = "ジュエル";

// The gain a daily event of each multiplying kind raises, by the word its title names it with.
const std::map<int, std::vector<std::string>> kDailyGainWords = {
    {1, {"経験値"}}, {2, {"コイン"}}, {7, {"親密度"}}, {8, {"ストーリーPt", "ストーリーポイント"}}};

using Thing = std::pair<int, int>;  // an item's kind and id

Thing thingOf(const Grant& grant) { return {isCardType(grant.type) ? kCard : grant.type, grant.id}; }

// Every name a player reads for a thing the game grants, with the things it stands for.
std::map<std::string, std::set<Thing>> namesOfThings(DataMaster& master) {
  std::map<std::string, std::set<Thing>> names;
  for (int id : kStatusIds) names[DataUser::getInstance()->getItemNameByType(kStatusValue, id)].insert({kStatusValue, id});
  names[kJewelsShort] = {{kStatusValue, kFreeJewels}, {kStatusValue, kPaidJewels}};
  const std::pair<int, const FieldMapList*> tables[] = {{kSubItem, &master.getSubItemData()},
                                                         {kScoreEventItem, &master.getScoreEventItemData()},
                                                         {kTimeLimitItem, &master.getTimeLimitItemData()},
                                                         {kPlate, &master.getPlate()}};
  for (const auto& [type, rows] : tables) {
    for (const FieldMap& row : *rows) names[textAt(row, "NAME")].insert({type, intAt(row, "ID")});
  }
  for (const FieldMap& card : master.getJson_v2("master_chara.json")) names[textAt(card, "NAME")].insert({kCard, intAt(card, "ID")});
  return names;
}

// One thing a caption states it grants: the words before a count, and the count.
struct Stated {
  std::string words;
  int count = 0;
};

std::string trimmed(const std::string& text) {
  static const std::regex ends(R"(^(?:\s|　)+|(?:\s|　)+$)");
  return std::regex_replace(text, ends, "");
}

// The counts a caption states ("×500", " 10個") with the words before each, its lines joined.
std::vector<Stated> statedGrants(const std::string& caption) {
  static const std::regex count(R"((?:\s|　)*(?:×(?:\s|　)*([0-9,]+)|([0-9,]+)個))");
  const std::string text = std::regex_replace(caption, std::regex(R"(\n|\$)"), "");
  std::vector<Stated> stated;
  size_t from = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), count), end; it != end; ++it) {
    const std::string digits = std::regex_replace((*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), std::regex(","), "");
    stated.push_back({trimmed(text.substr(from, static_cast<size_t>(it->position()) - from)), std::stoi(digits)});
    from = static_cast<size_t>(it->position() + it->length());
  }
  return stated;
}

std::string describe(const Grant& grant) {
  return std::to_string(grant.type) + "-" + std::to_string(grant.id) + "×" + std::to_string(grant.count);
}

// A picture that shows what rows grant, and what they grant.
struct PictureOfGrants {
  std::string picture;
  std::vector<Grant> grants;
};

// What a purchase of the product grants: its jewels and its bonus item.
std::vector<Grant> purchaseGrants(DataMaster& master, const std::string& productId) {
  const FieldMap product = master.getPurchaseDetail(productId);
  std::vector<Grant> grants = grantsOf(product);
  if (intAt(product, "NUM") > 0) grants.push_back({kStatusValue, kPaidJewels, intAt(product, "NUM")});
  return grants;
}

class PackCaptions : public PackCheck {
 protected:
  void SetUp() override {
    PackCheck::SetUp();
    if (!IsSkipped()) names_ = namesOfThings(master());
  }

  // The thing whose name the words end with, the longest name first; nullptr for none.
  const std::set<Thing>* thingsNamedBy(const std::string& words) const {
    const std::set<Thing>* named = nullptr;
    size_t longest = 0;
    for (const auto& [name, things] : names_) {
      const bool endsWithIt = !name.empty() && words.size() >= name.size() &&
                              words.compare(words.size() - name.size(), name.size(), name) == 0;
      if (endsWithIt && name.size() > longest) {
        named = &things;
        longest = name.size();
      }
    }
    return named;
  }

  void checkCaption(const std::string& where, const std::string& caption, const std::vector<Grant>& grants) {
    for (const Stated& stated : statedGrants(caption)) {
      const std::set<Thing>* things = thingsNamedBy(stated.words);
      if (!things) {
        fault(where, "\"" + caption + "\" states a count of \"" + stated.words + "\", which names nothing the game grants");
        continue;
      }
      const bool granted = std::any_of(grants.begin(), grants.end(), [&](const Grant& grant) {
        return things->count(thingOf(grant)) > 0 && grant.count == stated.count;
      });
      if (granted) continue;
      std::string actual;
      for (const Grant& grant : grants) actual += " " + describe(grant);
      fault(where, "\"" + caption + "\" is not what the row grants:" + (actual.empty() ? " nothing" : actual));
    }
  }

  std::vector<PictureOfGrants> picturesOfGrants() {
    std::vector<PictureOfGrants> pictures;
    for (const FieldMap& pack : master().getPurchaseList()) {
      pictures.push_back({"image/shop/" + textAt(pack, "IMAGE") + ".png", purchaseGrants(master(), textAt(pack, "PRODUCT_ID"))});
    }
    for (const FieldMap& banner : master().getCampaignBanner()) {
      for (const FieldMap& pack : master().getCampaignDetail(intAt(banner, "ID"))) {
        pictures.push_back({"image/shop/" + textAt(pack, "IMAGE") + ".png", purchaseGrants(master(), textAt(pack, "PRODUCT_ID"))});
      }
    }
    // A stamp sheet shows the stamps of every day on it.
    std::map<std::string, std::vector<Grant>> sheets;
    for (const FieldMap& event : master().getLoginEvents()) {
      for (const FieldMap& day : master().getLoginEventDetail(intAt(event, "ID"))) {
        for (const Grant& grant : grantsOf(day)) sheets["image/bg/" + textAt(day, "BG")].push_back(grant);
      }
    }
    for (auto& [picture, grants] : sheets) pictures.push_back({picture, grants});
    for (const FieldMap& board : master().getPanelMission()) {
      pictures.push_back({"image/home/mission/" + std::to_string(intAt(board, "ID")) + "/bg_mission.png", grantsOf(board)});
    }
    PictureOfGrants invites{"image/friend/" + std::to_string(kFriendInviteTable) + "/bg_reward.png", {}};
    for (const FieldMap& reward : master().getFriendInviteRewardData(kFriendInviteTable)) {
      for (const Grant& grant : grantsOf(reward)) invites.grants.push_back(grant);
    }
    pictures.push_back(invites);
    for (const FieldMap& scout : master().getScoutMaster()) {
      pictures.push_back({"image/event/scout/" + textAt(scout, "IMG"), grantsOf(scout)});
    }
    return pictures;
  }

  std::map<std::string, std::set<Thing>> names_;
};

}  // namespace

TEST(CaptionWords, a_caption_states_each_count_with_the_words_before_it) {
  struct Case {
    const char* caption;
    std::vector<std::pair<std::string, int>> stated;
  };
  const Case cases[] = {
      {"ジュエル×1000", {{"ジュエル", 1000}}},
      {"コアジュエル 10個\n¥1,200", {{"コアジュエル", 10}}},
      {"期間限定パック\nコアジュエル200個\n強化プログラムS×3", {{"期間限定パックコアジュエル", 200}, {"強化プログラムS", 3}}},
      {"1日目\nジュエル\n×5", {{"1日目ジュエル", 5}}},
      {"コアジュエル × 1,500", {{"コアジュエル", 1500}}},
      {"スクラッチガチャの報酬です", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, int>> stated;
    for (const Stated& s : statedGrants(c.caption)) stated.emplace_back(s.words, s.count);
    EXPECT_EQ(stated, c.stated) << c.caption;
  }
}

TEST_F(PackCaptions, what_a_rows_texts_say_it_grants_is_what_the_row_grants) {
  for (const auto& [table, rows] : packTables(master())) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::vector<Grant> grants = grantsOf(rows[i]);
      if (grants.empty()) continue;
      for (const auto& [column, value] : rows[i]) {
        if (value.getType() == Variant::Type::String) checkCaption(table + " row " + std::to_string(i + 1) + " " + column, value.asString(), grants);
      }
    }
  }
  expectNoFaults("captions");
}

TEST_F(PackCaptions, what_a_pictures_words_say_its_rows_grant_is_what_they_grant) {
  Pictures pictures;
  std::string error;
  ASSERT_TRUE(pictures.load(std::string(VL_SAMPLEPACK_SOURCE) + "/pictures.txt", std::string(VL_SAMPLEPACK_SOURCE) + "/tables", error))
      << error;
  size_t stating = 0;
  for (const PictureOfGrants& shown : picturesOfGrants()) {
    const auto words = pictures.wordsOf(shown.picture, error);
    if (!words) {
      fault(shown.picture, error);
      continue;
    }
    for (const art::Words& block : *words) {
      std::string caption;
      for (const std::string& line : block.lines) caption += line;
      stating += statedGrants(caption).size();
      checkCaption(shown.picture, caption, shown.grants);
    }
  }
  EXPECT_GT(stating, 0u) << "the shop's packs and the stamp sheets state what they grant";
  expectNoFaults("pictures");
}

TEST_F(PackCaptions, a_daily_event_that_multiplies_a_gain_names_that_gain) {
  for (const FieldMap& event : master().getJson_v2("master_event_daily.json")) {
    const auto gain = kDailyGainWords.find(intAt(event, "TYPE"));
    if (gain == kDailyGainWords.end()) continue;
    const std::string title = textAt(event, "TITLE");
    const bool named = std::any_of(gain->second.begin(), gain->second.end(),
                                   [&](const std::string& word) { return title.find(word) != std::string::npos; });
    if (!named) fault("daily event " + std::to_string(intAt(event, "ID")), "\"" + title + "\" multiplies " + gain->second.front());
  }
  expectNoFaults("daily events");
}
