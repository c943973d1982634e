/*
 * Checks the rows that keep a player's progress in events: reading an event with no row stores one
 * of zeros, and an update replaces the row that has the same key. SetUp gives each test a new
 * database, so the row counts taken with plain SQL start from nothing. A test reads a row with a
 * getter, changes it as a FieldMap and hands the whole map back to the matching update.
 */
#include <functional>

#include "UserFixture.h"

namespace {

class EventHistoriesTest : public UserFixture {
 protected:
  void SetUp() override { newDatabase(); }
};

}  // namespace

TEST_F(EventHistoriesTest, an_event_never_touched_reads_as_a_stored_row_of_zeros) {
  const FieldMap created = user().userScoreEventHistory_get(7);
  EXPECT_EQ(fieldOf(created, "ID").asInt(), 7);
  EXPECT_EQ(fieldOf(created, "TEMP_TOTAL_EVENT_POINT").asInt(), 0);
  EXPECT_EQ(fieldOf(created, "PRESENT_STATUS").asInt(), 0);
  EXPECT_EQ(sql("SELECT ID FROM userScoreEventHistory").size(), 1u) << "stored at once";
  EXPECT_EQ(fieldOf(user().userTeamScoreEventHistory_get(7), "TEAM_ID").asInt(), 0);
  // The score and team reads above leave the PvP table empty; its row appears with its own getter
  // on the next line.
  EXPECT_EQ(sql("SELECT ID FROM userPvpEventHistory").size(), 0u);
  user().userPvpEventHistory_get(2);
  EXPECT_EQ(sql("SELECT ID FROM userPvpEventHistory").size(), 1u);
}

TEST_F(EventHistoriesTest, an_update_replaces_the_row_of_its_event) {
  FieldMap row = user().userScoreEventHistory_get(3);
  row["TEMP_TOTAL_EVENT_POINT"] = "120";
  row["LAST_LOGIN_DAY"] = "2";
  user().userScoreEventHistory_update(row);
  // The same row is written twice on purpose: an update that merely added rows would leave more
  // than the one counted at the end.
  user().userScoreEventHistory_update(row);
  const FieldMap read = user().userScoreEventHistory_get(3);
  EXPECT_EQ(fieldOf(read, "TEMP_TOTAL_EVENT_POINT").asString(), "120");
  EXPECT_EQ(fieldOf(read, "LAST_LOGIN_DAY").asInt(), 2);
  EXPECT_EQ(sql("SELECT ID FROM userScoreEventHistory").size(), 1u);
}

// The exchange and level-up counts and the level-up target: each reader creates its pair's row
// at zero once, an insert adds a row as given, an update changes only its own pair's row.
TEST_F(EventHistoriesTest, pair_keyed_rows_are_created_once_inserted_as_given_and_updated_by_their_keys) {
  // The three tables have getters and writers of different names, so each entry wraps its own and
  // one loop body can test them all.
  struct Table {
    const char* name;
    std::function<FieldMap(int, int)> get;
    std::function<void(const FieldMap&)> insert;
    std::function<void(const FieldMap&)> update;
    const char* value;  // the column its screens change
  };
  const Table tables[] = {
      {"userExchangeEventHistory", [this](int e, int s) { return user().userExchangeEventHistory_get(e, s); },
       [this](const FieldMap& r) { user().userExchangeEventHistory_insert(r); },
       [this](const FieldMap& r) { user().userExchangeEventHistory_update(r); }, "EXCHANGE_COUNT"},
      {"userLevelUpEventHistory", [this](int e, int s) { return user().userLevelUpEventHistory_get(e, s); },
       [this](const FieldMap& r) { user().userLevelUpEventHistory_insert(r); },
       [this](const FieldMap& r) { user().userLevelUpEventHistory_update(r); }, "EXCHANGE_COUNT"},
      {"userLevelUpEventData", [this](int e, int s) { return user().userLevelUpEventData_get(e, s); },
       [this](const FieldMap& r) { user().userLevelUpEventData_insert(r); },
       [this](const FieldMap& r) { user().userLevelUpEventData_update(r); }, "TARGET_CHARA_ID"},
  };
  for (const Table& table : tables) {
    FieldMap row = table.get(4, 2);
    EXPECT_EQ(fieldOf(row, "EVENT_ID").asInt(), 4) << table.name;
    EXPECT_EQ(fieldOf(row, table.value).asInt(), 0) << table.name;
    table.get(4, 2);
    EXPECT_EQ(sql(std::string("SELECT EVENT_ID FROM ") + table.name).size(), 1u) << table.name << ": created once";

    row[table.value] = 6;
    table.update(row);
    // The copy keeps event 4 and changes the second half of the key, so the insert shows that both
    // numbers form the key: (4, 2) must still read 6, while (4, 9) must read 3 and not a new row
    // of zero.
    FieldMap other = row;
    other["SUB_ID"] = 9;
    other[table.value] = 3;
    table.insert(other);
    EXPECT_EQ(fieldOf(table.get(4, 2), table.value).asInt(), 6) << table.name;
    EXPECT_EQ(fieldOf(table.get(4, 9), table.value).asInt(), 3) << table.name << ": inserted as given";
    // Two rows are (4, 2) and (4, 9). A third would mean that the update added a row or a getter
    // missed a stored one.
    EXPECT_EQ(sql(std::string("SELECT EVENT_ID FROM ") + table.name).size(), 2u) << table.name;
  }
}
