// The growth actions on the sample pack's own master tables, read through the game's loading
// path from the pack's installed resource tree.
#include <filesystem>

#include "UserFixture.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowthStore.h"
#include "engine/Random.h"
#include "support/LocalGameServer.h"

namespace {

namespace fs = std::filesystem;
using growth::CardGrowthStore;

// Runs on real pack tables, so expected values are mostly bounds or are read from DataMaster
// instead of written out. Without a built pack the tests are skipped.
class CardGrowthPackTest : public UserFixture {
 protected:
  void SetUp() override {
    const std::string pack = samplePackDir();
    if (pack.empty()) GTEST_SKIP() << "no sample pack built";
    const fs::path resource = dir() + "resource";
    fs::create_directories(resource);
    for (const auto& entry : fs::directory_iterator(pack + "/resource")) {
      fs::create_symlink(entry.path(), resource / entry.path().filename());
    }
    // DataMaster is one shared instance, so tables cached earlier must go before the linked ones
    // are read.
    DataMaster::getInstance()->clearCache();
    newDatabase();
    user().userCoin = 1000;
    // Writes the coins set on the member to the database, where the test later reads USER_COIN.
    user().updateUserStatus();
  }
  void card(int id, int charaId, int status = 0) {
    FieldMap row = DataMaster::getInstance()->getInitialCharaData(charaId, status, 1, 1);
    row["ID"] = id;
    user().userChara_update(row, false);
  }
  int stored(int id, const char* key) { return fieldOf(user().userChara_get(id), key).asInt(); }
};

}  // namespace

TEST_F(CardGrowthPackTest, the_pack_trains_evolves_limit_breaks_and_sells) {
  card(100, 3);  // SR of girl 1
  card(101, 3);
  card(102, 3);
  card(103, 1);
  // A roll succeeds when it is below the chance, so 99 passes only if the chance is above 99.
  engine::Random::script({99});
  ASSERT_TRUE(CardGrowthStore::train({100, {101, 102, 103}, {}}).done());
  EXPECT_GT(stored(100, "LEVEL"), 1);
  // Cards 101 and 102 add one luck each, card 103 none.
  EXPECT_EQ(stored(100, "LUCK"), 2);
  EXPECT_EQ(stored(100, "SKILL_LEVEL"), 2);  // the same SR card: a sure rise, whatever the roll
  // A removed card reads CHARA_ID as 0, so a sum of 0 means that all three are gone.
  EXPECT_EQ(stored(101, "CHARA_ID") + stored(102, "CHARA_ID") + stored(103, "CHARA_ID"), 0);
  EXPECT_LT(fieldOf(user().userInfo_get(), "USER_COIN").asInt(), 1000);

  card(110, 2);  // R: two of item 22 and full affection
  FieldMap row = user().userChara_get(110);
  // Evolution asks for affection at the card's SINMITSU_MAX, so it is taken from the pack's table.
  row["LOVE"] = fieldOf(DataMaster::getInstance()->getCharaData(2), "SINMITSU_MAX").asInt();
  user().userChara_update(row, false);
  user().userItem_update({{"ITEM_ID", 22}, {"ITEM_NUM", 2}, {"UPDATE_DATE", "0"}});
  ASSERT_TRUE(CardGrowthStore::evolve(110).done());
  EXPECT_EQ(stored(110, "STATUS"), 1);

  user().userItem_update({{"ITEM_ID", 31}, {"ITEM_NUM", 1}, {"UPDATE_DATE", "0"}});  // girl 1's ribbon
  ASSERT_TRUE(CardGrowthStore::limitBreak(110, 1).done());
  // For this R card one item gives all ten steps.
  EXPECT_EQ(stored(110, "LEVEL_LIMIT_BREAK"), 10);

  card(120, 1);
  // Taken just before the sale, because the lesson above has already spent coins.
  const int coins = user().userCoin;
  ASSERT_TRUE(CardGrowthStore::sell({120}).done());
  EXPECT_EQ(user().userCoin, coins + DataMaster::getInstance()->getSaleByRare(1, 1));
}
