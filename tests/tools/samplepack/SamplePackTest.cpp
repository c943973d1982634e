// The sample pack that the build writes: its tables open through the master-data store and
// hold what the screens need to be meaningful.
#include <filesystem>
#include <set>

#include "PackFixture.h"
#include "engine/BitmapFont.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"

namespace {

using SamplePackTest = PackFixture;

TEST_F(SamplePackTest, every_table_opens_with_the_packs_key) {
  size_t tables = 0;
  // Only the top level of the folder is visited, and the store is asked by bare file name,
  // extension included.
  for (const auto& entry : std::filesystem::directory_iterator(kPack + "resource/json")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    ++tables;
    EXPECT_FALSE(master().getJson_v2(name).empty()) << name;
  }
  // An empty or half-written folder would pass the loop unnoticed; this floor on the count catches
  // it.
  EXPECT_GT(tables, 150u);
}

TEST_F(SamplePackTest, cards_cover_every_rarity_and_type_for_at_least_eight_girls) {
  // A set counts each RARE and TYPE pair once however many cards share it, so two cards with the
  // pair (1, 2) add one entry. The size is compared exactly: a missing pair fails, and so does a
  // thirteenth.
  std::set<std::pair<int, int>> kinds;
  std::set<int> girls;
  for (const FieldMap& card : master().getCharaData()) {
    kinds.insert({card.at("RARE").asInt(), card.at("TYPE").asInt()});
    girls.insert(card.at("NO").asInt());
  }
  EXPECT_EQ(kinds.size(), 12u);
  EXPECT_GE(girls.size(), 8u);
  EXPECT_FALSE(master().getInitialCharaData(1, 104).empty());
}

TEST_F(SamplePackTest, six_songs_have_all_five_difficulties) {
  for (int song = 1; song <= 6; ++song) {
    for (int level = 1; level <= 5; ++level) {
      EXPECT_FALSE(master().getMusicTitle(song, level).empty()) << song << " " << level;
    }
  }
}

TEST_F(SamplePackTest, every_event_kind_runs_and_gachas_scouts_and_missions_are_on_offer) {
  // Exactly one open event is expected for each type, so an expired event fails and so do two of
  // one type running together.
  for (int type = 1; type <= 5; ++type) EXPECT_EQ(master().getOpenEvents(type).size(), 1u) << type;
  EXPECT_EQ(master().getGachaData(true).size(), 2u);
  EXPECT_FALSE(master().getGachaResult(2, 0).empty());
  EXPECT_FALSE(master().getOpeningScoutData().empty());
  EXPECT_FALSE(master().getLoginBonus(1).empty());
  EXPECT_FALSE(master().getLoginEvents().empty());
  EXPECT_FALSE(master().getOpenEventMissionData().empty());
  EXPECT_FALSE(master().getPanelMissionDetail(1).empty());
  EXPECT_FALSE(master().getMainStoryDetail(1, 1).empty());
  EXPECT_FALSE(master().getHakoniwaScheduleByTime(1, 12, 30).empty());
  EXPECT_FALSE(master().getCoinExchange().empty());
  EXPECT_FALSE(master().getPremiumShopDataForShop().empty());
  EXPECT_FALSE(master().getOpenTitleImg().empty());
}

TEST_F(SamplePackTest, the_packaged_copies_open_before_any_download) {
  engine::FileUtils::getInstance().setWritablePath(kPack + "assets/");
  // The cache is cleared after the path changes, so that tables opened earlier from the pack's
  // other folder do not answer in place of the packaged copies.
  master().clearCache();
  EXPECT_FALSE(master().getSplash().empty());
  // The practice song on its two difficulties, then the tutorial's song.
  EXPECT_EQ(master().getLocalJson("json/master_tutorial_title.json").at(0).at("ID").asInt(), 0);
  // Rows are read by position, so the order in the table matters as well as its contents: index 2
  // comes right after the two practice rows.
  EXPECT_EQ(master().getLocalJson("json/master_tutorial_title.json").at(2).at("ID").asInt(), 2001);
}

TEST_F(SamplePackTest, the_server_hands_out_every_first_install_package) {
  for (const char* name : {"1_bg", "1_card160", "1_card640", "1_effect", "1_icon", "1_stand", "1_movie", "1_sound",
                           "1_ssbp", "1_pkg", "2", "tutorial_2"}) {
    EXPECT_TRUE(std::filesystem::exists(kPack + "packages/" + name + ".zip")) << name;
  }
}

TEST_F(SamplePackTest, the_live_s_judgement_and_skill_sheets_hold_every_frame_at_its_picture_s_size) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // Within a sheet the names are listed in the order their frames stack along y, which the loop
  // below relies on. A new frame must be added at its place in that order.
  const struct {
    const char* plist;
    std::vector<std::string> names;
    engine::Size size;
  } sheets[] = {
      {"image/game/txt_judge.plist",
       {"game/txt_perfect.png", "game/txt_great.png", "game/txt_good.png", "game/txt_bad.png", "game/txt_miss.png"},
       {400, 90}},
      {"image/game/label_skill.plist",
       {"game/label_scoreup.png", "game/label_lifeup.png", "game/label_comboup.png", "game/label_lifeguard.png",
        "game/label_scoreplus.png"},
       {200, 44}},
  };
  for (const auto& sheet : sheets) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile(kPack + "resource/" + sheet.plist)) << sheet.plist;
    // Starting below zero lets the first frame sit at y = 0 and still pass the strict comparison.
    float top = -1;
    for (const std::string& name : sheet.names) {
      engine::SpriteFrame* frame = frames.getSpriteFrameByName(name);
      ASSERT_NE(frame, nullptr) << name;
      EXPECT_EQ(frame->getRect().size.width, sheet.size.width) << name;
      EXPECT_EQ(frame->getRect().size.height, sheet.size.height) << name;
      EXPECT_GT(frame->getRect().origin.y, top) << name << " overlaps the frame before it";
      top = frame->getRect().origin.y;
      // The frame's far edge must stay within the texture's height, or it would sample outside the
      // picture.
      EXPECT_LE(frame->getRect().getMaxY(), static_cast<float>(frame->getTexture()->getPixelsHigh())) << name;
    }
  }
  // The frame cache is one instance for the whole process, so the frames loaded here are dropped
  // before other tests use it.
  frames.removeSpriteFrames();
  engine::AutoreleasePool::drain();  // as a frame would, before the pool's own exit
}

// The attribute fonts' "l" draws "Lv": it takes the room of two letters, so the level's
// figures start after its "v" instead of over it.
TEST_F(SamplePackTest, the_attribute_fonts_level_glyph_is_as_wide_as_its_two_letters) {
  // The digit 0 serves as the measure of one letter: if it is 20 wide and advances by 22, the
  // level glyph needs at least 40 and 44.
  for (const char* name : {"font/font_type1.fnt", "font/font_type2.fnt", "font/font_type3.fnt"}) {
    const auto font = engine::BitmapFont::load(name);
    ASSERT_NE(font, nullptr) << name;
    const engine::BitmapFont::Glyph* level = font->findGlyph(U'l');
    const engine::BitmapFont::Glyph* digit = font->findGlyph(U'0');
    ASSERT_TRUE(level && digit) << name;
    // The width covers what is drawn, the advance on the next line where the following glyph
    // starts. Both need the room, since a wide glyph with a short advance would still be overdrawn
    // by the figures.
    EXPECT_GE(level->rect.size.width, 2 * digit->rect.size.width) << name;
    EXPECT_GE(level->xAdvance, 2 * digit->xAdvance) << name;
  }
  engine::AutoreleasePool::drain();  // the fonts' pages, as a frame would
}

TEST_F(SamplePackTest, the_private_key_stays_beside_the_pack_readable_by_the_owner_only) {
  const auto key = std::filesystem::path(kPack + "keys/server-private-key.pem");
  ASSERT_TRUE(std::filesystem::exists(key));
  const auto permissions = std::filesystem::status(key).permissions();
  // The mask keeps only the group and other bits: mode 0600 leaves nothing and passes, while 0640
  // leaves the group's read bit and fails.
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  // The key belongs in its own folder; these three trees are searched at every depth for a file or
  // folder whose name contains "private-key".
  for (const char* tree : {"resource", "assets", "packages"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kPack + tree)) {
      EXPECT_EQ(entry.path().filename().string().find("private-key"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
