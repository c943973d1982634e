/*
 * Checks song lists, song rewards and item drops against primed tables and, for songs, a fake
 * player's records. SongsTest attaches a FakeUserRows whose fields stand for opened songs, play
 * records, passes and the current live, and tests change them between queries. The item tests need
 * no player; they script the random numbers so that a weighted draw has a known result.
 */
#include <memory>

#include "FakeUserRows.h"
#include "MasterFixture.h"

namespace {

class SongsTest : public MasterFixture {
 public:
  SongsTest() : player(std::make_shared<FakeUserRows>()) { master().setUserRows(player); }
  std::shared_ptr<FakeUserRows> player;
};

// For 120 the first COMBO not below it is 200, which gives 3; an exact 100 gives its own row.
// Beyond 200 the last row still applies, and an empty table gives 0.
TEST_F(SongsTest, love_points_come_from_the_first_row_reaching_the_combo_and_past_the_table_from_its_last) {
  prime("master_shinmitsu.json", R"([{"COMBO":50,"POINT":1},{"COMBO":100,"POINT":2},{"COMBO":200,"POINT":3}])");
  EXPECT_EQ(master().getMusicShinmitsu(120), 3);
  EXPECT_EQ(master().getMusicShinmitsu(100), 2);
  EXPECT_EQ(master().getMusicShinmitsu(0), 1);
  EXPECT_EQ(master().getMusicShinmitsu(250), 3) << "past the last row";
  // Priming the same name again replaces the cached rows.
  prime("master_shinmitsu.json", "[]");
  EXPECT_EQ(master().getMusicShinmitsu(10), 0);
}

TEST_F(SongsTest, gain_columns_are_chosen_by_difficulty_and_truncated) {
  // The fraction is cut, not rounded: 10.9 gives 10.
  prime("master_coin.json", R"([{"EASY":10.9,"NORMAL":20,"HARD":30,"EXPERT":40,"MOTHER":50}])");
  prime("master_gain_level_itemnum.json", R"([{"EASY_LV":1,"NORMAL_LV":2,"HARD_LV":3,"EXPERT_LV":4,"MOTHER":5}])");
  EXPECT_EQ(master().getMusicCoin(0, 1, 0), 10);
  // An unknown difficulty such as 7 falls back to the EASY column.
  EXPECT_EQ(master().getMusicCoin(0, 7, 0), 10);
  EXPECT_EQ(master().getMusicCoin(0, 5, 0), 50);
  EXPECT_EQ(master().getMusicItemNum(0, 5), 5);
  EXPECT_EQ(master().getMusicCoin(3, 2, 0), 0);  // a band outside the table
  prime("master_score_event_gain_point.json", R"([{"ID":4,"RANK_C":1,"RANK_B":2,"RANK_A":3,"RANK_S":4}])");
  // The first argument picks the rank column, from RANK_C at 0 to RANK_S at 4, and the second the
  // row by ID. An ID without a row gives 0.
  EXPECT_EQ(master().getScoreEventPointNum(0, 4), 1);
  EXPECT_EQ(master().getScoreEventPointNum(4, 4), 4);
  EXPECT_EQ(master().getScoreEventPointNum(4, 5), 0);
}

TEST_F(SongsTest, locked_songs_show_only_the_nearest_one) {
  prime("master_title.json", R"([{"ID":1,"LEVEL":1,"OPEN_RANK":0},{"ID":2,"LEVEL":1,"OPEN_RANK":5},
                                 {"ID":2,"LEVEL":2,"OPEN_RANK":5},{"ID":3,"LEVEL":1,"OPEN_RANK":5},
                                 {"ID":4,"LEVEL":1,"OPEN_RANK":3}])");
  // Songs 1 and 4 are open and come first. The other rows are locked at rank 5, and of the five
  // rows in the table four are returned.
  player->opened = {{{"MUSIC_ID", "1"}}, {{"MUSIC_ID", "4"}}};
  // Play records are keyed by song and difficulty; the count of 7 is merged into the row of song
  // 1.
  player->music[{1, 1}] = {{"MUSIC_ID", "1"}, {"DIFFICULTY", "1"}, {"PLAY_COUNT", "7"}};
  const FieldMapList songs = master().getMusicTitleCanSelect();
  ASSERT_EQ(songs.size(), 4u);
  EXPECT_EQ(songs[0].at("PLAY_COUNT").asInt(), 7);
  EXPECT_EQ(songs[1].at("ID").asInt(), 4);
  EXPECT_EQ(songs[2].at("ID").asInt(), 2);  // the first of two songs at rank 5
  EXPECT_EQ(songs[2].at("IS_NEAREST").asInt(), 1);
  // A locked row carries -1, which keeps it apart from an open song that was played 0 times.
  EXPECT_EQ(songs[3].at("PLAY_COUNT").asInt(), -1);
  EXPECT_EQ(songs[3].at("OPEN_RANK").asInt(), 5);
}

TEST_F(SongsTest, the_tutorial_plays_only_its_packaged_song) {
  player->tutorialEnd = false;
  // This file is plain JSON, not a sealed pair. Song 5 is in it to show that other songs are left
  // out during the tutorial.
  writeFile(packagedJsonDir() + "master_tutorial_title.json", R"([{"ID":2001,"LEVEL":1},{"ID":5,"LEVEL":1}])");
  const FieldMapList songs = master().getMusicTitleCanSelect();
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0].at("ID").asInt(), 2001);
  EXPECT_EQ(songs[0].at("PLAY_COUNT").asInt(), 0);
}

TEST_F(SongsTest, daily_songs_open_by_weekday_window_or_pass_and_get_a_play_record_once) {
  // 2026-12-26 is a Saturday.
  engine::Clock::fix(static_cast<double>(localInstant(2026, 12, 26, 22, 5)));
  // The date windows all ended in 2020, so none of them opens a song. Song 1 opens because it is
  // Saturday, song 2 is for Mondays and stays closed, and song 3 depends on the pass.
  prime("master_title_daily.json", R"([
    {"ID":1,"LEVEL":1,"OPEN_MON":0,"OPEN_TUE":0,"OPEN_WED":0,"OPEN_THU":0,"OPEN_FRI":0,"OPEN_SAT":1,"OPEN_SUN":0,
     "START_YEAR":2020,"START_MONTH":1,"START_DAY":1,"START_HOUR":0,"START_MINUTE":0,
     "END_YEAR":2020,"END_MONTH":2,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0},
    {"ID":2,"LEVEL":1,"OPEN_MON":1,"OPEN_TUE":0,"OPEN_WED":0,"OPEN_THU":0,"OPEN_FRI":0,"OPEN_SAT":0,"OPEN_SUN":0,
     "START_YEAR":2020,"START_MONTH":1,"START_DAY":1,"START_HOUR":0,"START_MINUTE":0,
     "END_YEAR":2020,"END_MONTH":2,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0},
    {"ID":3,"LEVEL":1,"OPEN_MON":0,"OPEN_TUE":0,"OPEN_WED":0,"OPEN_THU":0,"OPEN_FRI":0,"OPEN_SAT":0,"OPEN_SUN":0,
     "START_YEAR":2020,"START_MONTH":1,"START_DAY":1,"START_HOUR":0,"START_MINUTE":0,
     "END_YEAR":2020,"END_MONTH":2,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0}])");
  // The pass runs for another 90000 seconds, which is 25 hours and gives the "1日 1時間 00分" expected
  // below.
  player->passes[2] = {{{"OPEN_MUSIC_ID", 3}, {"EXPIRE_AT", static_cast<double>(engine::Clock::now() + 90000)}}};
  const FieldMapList songs = master().getMusicTitleDailyCanSelect();
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0].at("ID").asInt(), 1);
  EXPECT_EQ(songs[1].at("ID").asInt(), 3);
  EXPECT_EQ(player->inserted.size(), 2u);
  EXPECT_EQ(player->inserted[0].at("CELAR_COUNT").asString(), "0");
  // The second call finds the two play records made by the first, so the number of inserts stays
  // at 2.
  master().getMusicTitleDailyCanSelect();
  EXPECT_EQ(player->inserted.size(), 2u);

  // A weekday song lasts until the end of its day: from 22:05 to 23:59 is 1 hour 54 minutes. Under
  // an hour the hour part is dropped, as 23:30 shows with 29 minutes.
  EXPECT_EQ(master().getDailyMusicLeftTime(songs[0]), "1時間 54分");
  EXPECT_EQ(master().getDailyMusicLeftTime(songs[1]), "1日 1時間 00分");
  engine::Clock::fix(static_cast<double>(localInstant(2026, 12, 26, 23, 30)));
  EXPECT_EQ(master().getDailyMusicLeftTime(songs[0]), "29分");
}

TEST_F(SongsTest, the_live_song_row_follows_the_live_kind) {
  // Both tables hold the same ID and LEVEL, so FROM is what tells which one was read.
  prime("master_title_pvp.json", R"([{"ID":1,"LEVEL":2,"FROM":"pvp"}])");
  prime("master_title.json", R"([{"ID":1,"LEVEL":2,"FROM":"normal"}])");
  player->live = 3;
  EXPECT_EQ(master().getMusicTitleByDUSetting(1, 2).at("FROM").asString(), "pvp");
  player->live = 0;
  EXPECT_EQ(master().getMusicTitleByDUSetting(1, 2).at("FROM").asString(), "normal");
  player->live = 2;
  player->event = 2;
  // Live kind 2 with event 2 does not fall back to the normal title table, whose matching row
  // would otherwise be returned.
  EXPECT_TRUE(master().getMusicTitleByDUSetting(1, 2).empty());
}

class ItemsTest : public MasterFixture {};

TEST_F(ItemsTest, item_drops_draw_by_weight_from_the_difficultys_table) {
  // The difficulty picks the drop table's ID from this row: 1 for EASY, 2 for NORMAL, and again 1
  // for the unknown difficulty 9.
  prime("master_gain_level_itemtable.json", R"([{"EASY_LV":1,"NORMAL_LV":2,"HARD_LV":3,"EXPERT_LV":4,"MOTHER":5}])");
  prime("master_drops.json", R"([{"ID":1,"PER":3,"ITEM_ID":10},{"ID":1,"PER":1,"ITEM_ID":11},
                                 {"ID":2,"PER":0,"ITEM_ID":10}])");
  prime("master_sub_item.json", R"([{"ID":10,"NAME":"ten","SYSTEM":5},{"ID":11,"NAME":"eleven","SYSTEM":5}])");
  struct Case {
    int difficulty;
    uint32_t random;
    const char* item;
  };
  // The weights 3 and 1 add up to 4, so 0 to 2 give "ten" and 3 gives "eleven". A random 7 wraps
  // to 3. Difficulty 2 leads to a table whose total weight is 0, and nothing is drawn.
  for (const Case c : {Case{1, 0, "ten"}, Case{1, 2, "ten"}, Case{1, 3, "eleven"}, Case{9, 7, "eleven"}, Case{2, 0, ""}}) {
    engine::Random::script({c.random});
    // An empty draw has no NAME column, so it is read through fieldOf instead of at, which would
    // throw.
    EXPECT_EQ(fieldOf(master().getItemByTable(0, c.difficulty, "drops"), "NAME").asString(), c.item)
        << c.difficulty << " " << c.random;
  }
}

TEST_F(ItemsTest, detail_tables_are_numbered_by_system) {
  // The number at the end of the file name is the first argument of the query; system 6 has no
  // such file and gives an empty map.
  prime("master_sub_item_detail5.json", R"([{"ID":10,"VALUE":30}])");
  EXPECT_EQ(master().getSubItemDetail(5, 10).at("VALUE").asInt(), 30);
  EXPECT_TRUE(master().getSubItemDetail(6, 10).empty());
}

}  // namespace
