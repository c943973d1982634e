// Every grant and the mark that says it was given are one change of the store. With the
// second write refused (as a full disk or an I/O error refuses it) neither the player's
// holdings nor any row move; tried again, the grant comes whole, and once.
#include <chrono>
#include <functional>

#include "UserFixture.h"
#include "widgets/gacha/ScratchCard.h"
#include "support/KillMidway.h"

namespace {

constexpr int kEvent = 1;

// One way of granting something, as data for the test: prepare builds the state the grant needs,
// and grant runs it. The test calls prepare once and grant two or three times.
struct GrantPath {
  const char* name;
  // The table of the path's second write, which is refused.
  const char* refusedTable;
  // Runs before the test records the state to compare with, so whatever it writes is not taken for
  // a trace of the refused grant.
  std::function<void()> prepare;
  std::function<void()> grant;
  // A path whose caller keeps it from running twice (a screen that offers it once).
  bool guardsItself = true;
};

class GrantChangesTest : public UserFixture {
 protected:
  void SetUp() override {
    primeMasters();
    newDatabase();
    user().isTutorialEnd = true;
    user().eventId = kEvent;
    FieldMap info = user().userInfo_get();
    // Friend invites are credited from rank 10 on, and the invite path depends on it.
    info["USER_RANK"] = "10";
    user().userInfo_update(info);
    // Brings the members of user() in line with the row just written; state() compares both.
    user().setUserStatus();
  }
  void TearDown() override {
    user().friendInvite = 0;
    user().selectedGuest.clear();
    user().eventId = 0;
  }

  // Master rows for the paths below. Each grant needs at least one matching row, for without a
  // reward there is no second write to refuse.
  static void primeMasters() {
    // Type 0 with ID 1 is coins, so these rewards also show in the mirror part of state().
    const std::string reward = R"("TITLE":"t","MESSAGE":"m","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100)";
    prime("master_login.json", R"([{"ID":2,"DAY":2,)" + reward + "}]");
    prime("master_continue_login.json", R"([{"ID":1,"DAY":1,)" + reward + R"(},{"ID":2,"DAY":2,)" + reward + "}]");
    prime("master_login_event.json",
          R"([{"ID":3,"NAME":"three","LIMIT_DAY":0,"START_YEAR":2026,"START_MONTH":12,"START_DAY":1,"START_HOUR":0,)"
          R"("START_MINUTE":0,"END_YEAR":2027,"END_MONTH":2,"END_DAY":1,"END_HOUR":0,"END_MINUTE":0}])");
    prime("master_login_event_detail_3.json", R"([{"DAY":1,)" + reward + "}]");
    prime("master_reward_friend_detail_1.json",
          R"([{"ID":1,"REWARD":"招待1","REWARD_DESC":"d","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":50}])");
    prime("master_event_score.json",
          R"([{"EVENT_ID":1,"JOIN_ITEM_TITLE":"参加報酬","JOIN_ITEM_TYPE":1,"JOIN_ITEM_ID":4,"JOIN_ITEM_NUM":3}])");
    prime("master_main_new_story.json", R"([{"STORY":1,"STAGE":1,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":5}])");
    prime("master_personal_story.json",
          R"([{"ID":1,"GIRL":1,"STAGE":1,"DAY_OPEN":0,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":7,"REWARD_ITEMNUM":4}])");
    // The bracket ends at rank 10 and the event paths settle rank 5, which it covers.
    const std::string rankReward = R"([{"ID":1,"RANK_NUM":10,)" + reward + "}]";
    prime("master_score_event_reward_point_rank.json", rankReward);
    prime("master_team_score_event_reward_all_r.json", rankReward);
    prime("master_pvp_event_reward_point_rank.json", rankReward);
    prime("master_gacha_type3_main.json", R"([{"ID":4,"SCRATCH_NUM":2,"CHANCE_SCRATCH":0,"SHEET":"prizes","CHANCE_LIMIT":3}])");
    prime("master_gacha_type3_detail.json", R"([{"ID":4,"STEP":1,"ENABLE_COUNT":0,"USE_ITEM_ID":2,"USE_ITEM_NUM":300,"CARD_NUM":3}])");
    std::string prizes = "[";
    // One prize for each cell, so the first scratch finds its prize whatever order the card was
    // shuffled into.
    for (int id = 1; id <= ScratchCard::kCells; ++id) {
      prizes += (id == 1 ? "{\"ID\":" : ",{\"ID\":") + std::to_string(id) +
                R"(,"REWARD":"r","REWARD_ITEM_TYPE":1,"REWARD_ITEM_ID":31,"REWARD_ITEM_NUM":2,"TITLE":"t","MESSAGE":"m"})";
    }
    prime("master_prizes.json", prizes + "]");
  }

  // Everything the store holds, and the status mirror the screens read.
  std::string state() const {
    // The members are added because rolling back the database does not restore them; a grant that
    // raised userCoin and then failed would show up here alone.
    const DataUser& u = user();
    return user().sqliteGetAllData() + " mirror " + std::to_string(u.userCoin) + "," + std::to_string(u.userCandy) + "," +
           std::to_string(u.userFreeCandy) + "," + std::to_string(u.userFriendPoint) + "," +
           std::to_string(u.userStoryPoint) + "," + std::to_string(u.userRank) + "," + std::to_string(u.userStamina);
  }

  // Refuses every write to the table, as a full disk would.
  void refuse(const std::string& table) const {
    // An SQLite trigger answers to one kind of write, so three are needed to cover a path that
    // inserts, updates or deletes. The kind is part of the name, by which allow() drops them
    // again.
    for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
      // ABORT takes back the refused statement but leaves the transaction open with the grant's
      // first write in it. Undoing that write is up to the grant, and this is what the test
      // measures.
      exec(std::string("CREATE TRIGGER refuse_") + write + " BEFORE " + write + " ON " + table +
           " BEGIN SELECT RAISE(ABORT, 'full'); END");
    }
  }
  void allow() const {
    for (const char* write : {"INSERT", "UPDATE", "DELETE"}) exec(std::string("DROP TRIGGER IF EXISTS refuse_") + write);
  }

  // Story 1, stage 1, in the STATUS 2 from which the receive methods pay the reward. The caller
  // names the column that holds the story.
  static FieldMap stage(const char* storyKey) {
    return {{"ID", 1}, {storyKey, 1}, {"STAGE_ID", 1}, {"STATUS", 2}, {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}};
  }
  // A history row as an event top marks it when the results are out.
  template <typename Get>
  static FieldMap settled(Get get) {
    // Takes the getter as a pointer to member, so one helper serves the score, team and PvP rows.
    // The change stays in the returned map. Each call sets PRESENT_STATUS to 1 anew, so a settle
    // method has to look at the stored row to pay no more than once.
    FieldMap history = (user().*get)(kEvent);
    history["PRESENT_STATUS"] = 1;
    history["FINAL_TOTAL_EVENT_POINT"] = 900;
    return history;
  }

  // The paths run in this order on one database, and some lean on earlier ones: the score event
  // rewards find the row stored by the join item path, and the member limit path spends sub items
  // 6 that the stamina path added. Moving or removing an entry can therefore break a later one.
  std::vector<GrantPath> paths() {
    return {
        {"present", "userPresent",
         [this] {
           user().userPresent_insert({{"EVENT", "LOGIN"}, {"EVENT_ID", "1"}, {"TITLE", "t"}, {"MESSAGE", "m"},
                                      {"ITEM_TYPE", "0"}, {"ITEM_ID", "1"}, {"ITEM_NUM", "100"}, {"STATUS", "0"},
                                      {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
           // Read back from the store, so that the grant is given the row as it was stored and not
           // the map that was inserted.
           present_ = user().userPresent_get().front();
         },
         [this] { user().receivePresent(present_); }},
        {"login bonus", "userInfo",
         [this] {
           // Puts the last login on an earlier day with LAST_LOGIN_DAY 1, so loginCheck meets a
           // new day and finds the reward for DAY 2, the one row of master_login.
           exec("UPDATE userInfo SET LAST_LOGIN_DAY = '1', LOGIN_CONTINUE_COUNT = '1', LAST_LOGIN_TIME = '" +
                std::to_string(tokyoTime(2026, 12, 22)) + "'");
         },
         [] { user().loginCheck(); }},
        {"login event stamp", "userPresent", [] {}, [] { user().loginEventCheck(0); }, false},
        {"friend invite", "userFriendInvite",
         [] {
           user().friendInvite = 1;
           user().selectedGuest = {{"USER_ID", "102"}, {"IS_FRIEND", 1}, {"USER_INFO_REGIST_DATE", "2026-12-23 10:00:00"}};
         },
         [] { user().friendInviteCheck(); }},
        {"event join item", "userScoreEventHistory", [] { user().userScoreEventHistory_get(kEvent); },
         [] { user().scoreEventLoginCheck(kEvent); }},
        {"main story reward", "userMainStoryStatus", [] { user().userMainStoryStatus_insert(stage("STORY_ID")); },
         [] { user().toReceiveStoryPresent(1, 1); }},
        {"personal story reward", "userPersonalStoryStatus",
         [] { user().userPersonalStoryStatus_insert(stage("STORY_ID")); },
         [] { user().toReceivePersonalStoryPresent(1, 1); }},
        {"score event final rewards", "userScoreEventHistory", [] {},
         [] { user().settleScoreEventRewards(settled(&DataUser::userScoreEventHistory_get), 0, 5, 0); }},
        {"team score event final rewards", "userTeamScoreEventHistory",
         [] { user().userTeamScoreEventHistory_get(kEvent); },
         [] { user().settleTeamScoreEventRewards(settled(&DataUser::userTeamScoreEventHistory_get), 1, 5, 0, 0); }},
        {"PvP event final rewards", "userPvpEventHistory", [] { user().userPvpEventHistory_get(kEvent); },
         [] { user().settlePvpEventRewards(settled(&DataUser::userPvpEventHistory_get), 5); }},
        {"mission reward", "userMissionHistory",
         [] {
           user().userMissionHistory_insert({{"TYPE", "0"}, {"EVENT_ID", "0"}, {"MISSION_ID", "5"}, {"STATUS", "1"},
                                             {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
         },
         [] { user().receiveMissionReward(0, 0, 5, {{"ITEM_TYPE", 0}, {"ITEM_ID", 1}, {"ITEM_NUM", 50}}); }},
        {"day's last mission with its completion bonus", "userMissionHistory",
         [] {
           // Has two items to give, the mission's own and the completion bonus, so three writes
           // must stand or fall together: both grants and the mark.
           user().userMissionHistory_insert({{"TYPE", "0"}, {"EVENT_ID", "0"}, {"MISSION_ID", "6"}, {"STATUS", "1"},
                                             {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}});
         },
         [] { user().receiveMissionReward(0, 0, 6, item(0, 1, 50), item(0, 2, 5)); }},
        {"scratch prize", "userScratchGachaHistory",
         [this] {
           FieldMap card = user().userScratchGachaHistory_get(4);
           // Three scratches are left, so the repeated grant is not held back by a lack of them:
           // cell 0 itself must pay once.
           card["SCRATCH_LEFT_COUNT"] = "3";
           user().userScratchGachaHistory_update(card);
           // Loaded after the update above, so the card starts with the three scratches.
           ASSERT_TRUE(scratchCard_.load(4));
         },
         [this] { scratchCard_.scratch(0); }},
        {"memorial chapter", "userInfo",
         [this] {
           // The getter stores the row of zeros now, before the state is recorded. The new
           // NORMAL_STATUS stays in memory until the purchase writes it.
           memorial_ = user().userMemorialStory_get(7, 70);
           memorial_["NORMAL_STATUS"] = "2";
         },
         [this] { user().buyMemorialStory(memorial_, 0, 1, 500); }, false},
        {"memorial reward", "userMemorialStory",
         [this] {
           // A different story from the path above, whose row has already been changed by its
           // purchase.
           memorial_ = user().userMemorialStory_get(8, 80);
           memorial_["NORMAL_STATUS"] = "10";
         },
         [this] { user().receiveMemorialStoryReward(memorial_, 0, 1, 40); }, false},
        {"store review present", "userLogData", [] { user().setReviewSuspend(); },
         [] { user().receiveReviewPresent(presentRow("STORE_REVIEW")); }, false},
        {"panel mission", "userPanelMissionHistory",
         [this] {
           mark_ = user().userPanelMissionHistory_get(1, 2);
           // The mark is changed in memory only. presentWithMark receives it with the method that
           // stores it, so that the present and the mark are written as one change.
           mark_["STATUS"] = "1";
         },
         [this] { user().presentWithMark(presentRow("PANEL_MISSION_1"), mark_, &DataUser::userPanelMissionHistory_update); },
         false},
        {"exchange event reward", "userExchangeEventHistory",
         [this] {
           mark_ = user().userExchangeEventHistory_get(kEvent, 1);
           // One exchange is counted in the copy; the stored count must stay at its old value when
           // the write is refused.
           mark_["EXCHANGE_COUNT"] = 1;
         },
         [this] {
           user().presentWithMark(presentRow("EXCHANGE_EVENT_PERSONAL"), mark_, &DataUser::userExchangeEventHistory_update);
         },
         false},
        {"profile mask", "userPersonalProfileProgress",
         [] {
           // Covers the price of 10 that the exchange takes.
           user().addItem(7, 100);
           user().userPersonalProfileProgress_get(1, 1);
         },
         [] {
           // The first item is the price, the second the gain; the row after them is the mark,
           // stored through the method passed last.
           user().exchangeItem(item(0, 7, 10), item(1, 4, 1), {{"GIRL_ID", 1}, {"FRAME_ID", 1}, {"PROGRESS", 1}},
                               &DataUser::userPersonalProfileProgress_update);
         },
         false},
        {"item exchange", "userInfo", [] { user().addSubItem(5, 10); },
         [] { user().exchangeItem(item(1, 5, 2), item(0, 1, 300)); }, false},
        {"stamina by item", "userInfo", [] { user().addSubItem(6, 10); },
         [] { user().recoverStamina(item(1, 6, 1), 10); }, false},
        {"member limit by item", "userInfo", [] {},
         [this] { user().raiseCardLimit(item(1, 6, 1), 5, limits_); }, false},
    };
  }

  // Type 0 items are those of addItem, with ID 1 for coins; type 1 items are those of addSubItem.
  static FieldMap item(int type, int id, int num) { return {{"ITEM_TYPE", type}, {"ITEM_ID", id}, {"ITEM_NUM", num}}; }
  // A present of 10 coins with STATUS 0, still to be received. The paths that use it differ only
  // in the event name.
  static FieldMap presentRow(const char* event) {
    return {{"EVENT", event}, {"EVENT_ID", "1"},  {"TITLE", "t"},  {"MESSAGE", "m"},           {"ITEM_TYPE", "0"},
            {"ITEM_ID", "1"}, {"ITEM_NUM", "10"}, {"STATUS", "0"}, {"SYSTEM_FIRST_TIME", "1"}, {"SYSTEM_ACCESS_TIME", "1"}};
  }

  // These carry a row from a path's prepare to its grant. Later paths overwrite them, so a grant
  // has to run before the next prepare.
  FieldMap present_;
  FieldMap memorial_;
  FieldMap mark_;
  std::pair<int, int> limits_;
  ScratchCard scratchCard_;
};

}  // namespace

TEST_F(GrantChangesTest, a_grant_whose_mark_is_refused_leaves_everything_as_it_was_and_comes_once_later) {
  // Coins for the paths that charge a price, such as the memorial chapter at 500.
  user().addItem(1, 1000);
  for (const GrantPath& path : paths()) {
    // Adds the path's name to the failures reported below, as all paths share the same checks.
    SCOPED_TRACE(path.name);
    path.prepare();
    // Taken after prepare and before the triggers, so any difference later comes from the grant.
    const std::string before = state();
    refuse(path.refusedTable);
    path.grant();
    EXPECT_EQ(state(), before) << "nothing of a refused grant stays, in the store or the mirror";
    allow();
    path.grant();
    const std::string granted = state();
    EXPECT_NE(granted, before) << "granted once the store takes it";
    if (!path.guardsItself) continue;
    // Nothing is prepared again, so the path has to see from its own mark that it has already
    // paid.
    path.grant();
    EXPECT_EQ(state(), granted) << "granted once";
  }
}

// A kill in the middle of a receipt leaves the present waiting and nothing paid.
TEST_F(GrantChangesTest, a_present_receipt_killed_halfway_pays_nothing_and_the_present_waits) {
  // Stored before the slow trigger exists, since that trigger would stall this insert as well.
  user().userPresent_insert({{"EVENT", "LOGIN"}, {"EVENT_ID", "1"}, {"TITLE", "t"}, {"MESSAGE", "m"}, {"ITEM_TYPE", "0"},
                             {"ITEM_ID", "1"}, {"ITEM_NUM", "10"}, {"STATUS", "0"}, {"SYSTEM_FIRST_TIME", "1"},
                             {"SYSTEM_ACCESS_TIME", "1"}});
  const FieldMap present = user().userPresent_get().front();
  const int coins = user().userCoin;
  exec("CREATE TABLE stall(n)");
  exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) INSERT INTO stall SELECT n FROM c");
  exec("CREATE TABLE stalled(n)");
  // The mark takes minutes: the receipt is stopped between the coins and the mark.
  exec("CREATE TRIGGER slow BEFORE INSERT ON userPresent BEGIN INSERT INTO stalled SELECT count(*) FROM stall a, stall b, "
       "stall c; END");
  // The coins are written first and the mark stalls, so the kill falls inside the open
  // transaction. If the two were separate changes, the coins would stay and the present could be
  // received again.
  ASSERT_TRUE(killedWhileWriting([&] { user().receivePresent(present); }, user().getDatabasePath() + "-journal",
                                 std::chrono::milliseconds(50)));
  // The trigger was stored before the receipt began and survives the kill; left in place it would
  // stall the second attempt.
  exec("DROP TRIGGER slow");
  // Read from the userInfo row and not from the userCoin member, because the row shows what the
  // kill left behind.
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_COIN").asInt(), coins);
  ASSERT_EQ(user().userPresent_get().size(), 1u);
  EXPECT_EQ(user().receivePresent(present), DataUser::PresentReceipt::kWhole);
  // Exactly one payment of 10: nothing from the killed receipt and all of it from the second.
  EXPECT_EQ(fieldOf(user().userInfo_get(), "USER_COIN").asInt(), coins + 10);
}
