/*
 * Checks how DataUser sorts rows, levels cards up, keeps the album and caps the card limit. The
 * two sorting tests call static functions and need no database; the others call newDatabase first,
 * then read results from the card map they passed in or back through the same user object. The
 * plain sort is compared with a slow reference sort defined here, the rest with fixed values.
 */
#include <random>

#include "UserFixture.h"
#include "data/master/DataMaster.h"

namespace {

class CardsTest : public UserFixture {};

// The ordering the sort must keep: repeatedly take the first row with the extreme value.
FieldMapList selectionSort(FieldMapList rows, const std::string& key, bool ascending) {
  FieldMapList result;
  while (!rows.empty()) {
    // The start value never wins the strict comparison, so a descending pass cannot pick
    // -2147483647 or -2147483648. Once only those remain, found stays false and the first is
    // taken: -2147483648 (INDEX 300) comes out before -2147483647 (INDEX 302).
    int best = ascending ? 2147483647 : -2147483647;
    size_t pick = 0;
    bool found = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int value = fieldOf(rows[i], key).asInt();
      // Being strict, this keeps the earliest of equal values, which makes the result stable.
      if (ascending ? value < best : value > best) {
        best = value;
        pick = i;
        found = true;
      }
    }
    if (!found) pick = 0;
    result.push_back(rows[pick]);
    rows.erase(rows.begin() + static_cast<long>(pick));
  }
  return result;
}

}  // namespace

TEST_F(CardsTest, sort_is_stable_and_matches_the_first_extreme_order) {
  std::mt19937 random(7);
  for (const bool ascending : {true, false}) {
    FieldMapList rows;
    // 300 rows share the 20 values -10 to 9, so keys must tie, and INDEX shows whether tied rows
    // kept their order.
    for (int i = 0; i < 300; ++i) {
      const int value = static_cast<int>(random() % 20) - 10;
      rows.push_back({{"KEY", std::to_string(value)}, {"INDEX", i}});
    }
    rows.push_back({{"KEY", "-2147483648"}, {"INDEX", 300}});
    rows.push_back({{"KEY", "2147483647"}, {"INDEX", 301}});
    rows.push_back({{"KEY", "-2147483647"}, {"INDEX", 302}});
    EXPECT_EQ(DataUser::sortData(rows, "KEY", ascending), selectionSort(rows, "KEY", ascending));
  }
}

TEST_F(CardsTest, guests_put_friends_first_then_the_song_type_group) {
  auto guest = [](int friendType, int type, int total, const char* name) {
    return FieldMap{{"FRIEND_TYPE", friendType}, {"TYPE", type}, {"LEADER_CHARA_TOTAL", total}, {"N", name}};
  };
  const FieldMapList guests = {guest(0, 1, 10, "a"), guest(1, 2, 5, "f"), guest(0, 2, 30, "b"),
                               guest(0, 3, 20, "c"), guest(0, 4, 99, "x"), guest(0, 3, 40, "d")};
  std::vector<std::string> order;
  // "f" leads with the lowest total because its FRIEND_TYPE is 1. Type 3 follows by falling total
  // (40, 20), then "a" before "b" although 10 < 30. "x", of type 4, is left out despite its 99.
  for (const FieldMap& row : DataUser::customSortData(guests, 3)) order.push_back(fieldOf(row, "N").asString());
  EXPECT_EQ(order, (std::vector<std::string>{"f", "d", "c", "a", "b"}));
}

TEST_F(CardsTest, level_up_stops_at_the_cap_and_limit_breaks_add_their_gains) {
  newDatabase();
  const FieldMap master = DataMaster::getInstance()->getCharaData(1);  // rarity 1: caps 30 and 50
  FieldMap card = DataMaster::getInstance()->getInitialCharaData(1, 0);
  card["LEVEL"] = "29";
  user().calcLvUp(card, master, 1000);
  // 1000 points would pay for more than one level, but the cap of 30 holds and the experience
  // reads as full, 10 of 10.
  EXPECT_EQ(fieldOf(card, "LEVEL").asInt(), 30);
  EXPECT_EQ(fieldOf(card, "LEVEL_EXP").asInt(), 10);
  EXPECT_EQ(fieldOf(card, "NEED_EXP").asInt(), 10);

  FieldMap evolved = DataMaster::getInstance()->getInitialCharaData(1, 1, 50, 1);
  evolved["LEVEL_LIMIT_BREAK"] = "2";
  const int vocal = fieldOf(evolved, "VOCAL").asInt();
  user().calcLvUp(evolved, master, 15);
  EXPECT_EQ(fieldOf(evolved, "LEVEL").asInt(), 51);
  EXPECT_EQ(fieldOf(evolved, "LEVEL_EXP").asInt(), 5);
  EXPECT_EQ(fieldOf(evolved, "VOCAL").asInt(), vocal + 10);
  // The cap is 50 plus the two limit breaks.
  EXPECT_EQ(fieldOf(evolved, "MAX_LV").asInt(), 52);

  // A card already past a cap that a short level table gives gains nothing (and returns).
  FieldMap past = DataMaster::getInstance()->getInitialCharaData(1, 0);
  past["LEVEL"] = "45";
  user().calcLvUp(past, master, 1000);
  EXPECT_EQ(fieldOf(past, "LEVEL").asInt(), 45);
}

TEST_F(CardsTest, album_records_first_ownership_then_milestones) {
  newDatabase();
  FieldMap card = DataMaster::getInstance()->getInitialCharaData(3, 104);
  card["ID"] = "20";
  user().userChara_update(card, true);
  EXPECT_EQ(fieldOf(user().userAlbum_get(3), "STATUS_EVO_LV_MAX").asString(), "0");
  // The same card again: the first update only records ownership, and the second records the
  // milestones the card already meets.
  user().userChara_update(card, true);
  EXPECT_EQ(fieldOf(user().userAlbum_get(3), "STATUS").asString(), "1");
  EXPECT_EQ(fieldOf(user().userAlbum_get(3), "STATUS_EVO_LV_MAX").asString(), "1");
  EXPECT_FALSE(user().userChara_isNew(3));
  EXPECT_TRUE(user().userChara_isNew(4));

  // An empty list must not turn into a delete of every row.
  user().userChara_delete({});
  user().userChara_delete({20, 1});
  EXPECT_EQ(user().userChara_get().size(), 7u);
  // Card 1 of a new database has CHARA_ID 9; deleting it does not make 9 new again.
  EXPECT_FALSE(user().userChara_isNew(9));
}

TEST_F(CardsTest, card_limit_is_capped_at_990) {
  newDatabase();
  for (const int stored : {991, 990}) {
    FieldMap info = user().userInfo_get();
    info["USER_CARD_MAX"] = std::to_string(stored);
    user().userInfo_update(info);
    user().checkCardLimitOver();
    EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_CARD_MAX").asInt(), 990);
  }
}
