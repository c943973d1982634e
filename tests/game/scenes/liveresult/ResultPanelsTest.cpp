// The result panels after the gain panel, on a real result screen with primed tables and a
// prepared live-result map: the event gain panels, the love panel and the mission panel, each
// counted through, its popups answered, and the panel the walk goes to next.
#include <gtest/gtest.h>

#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultExchangeEvent.h"
#include "scenes/liveresult/NodeGameLiveResultGain.h"
#include "scenes/liveresult/NodeGameLiveResultLevelUpEvent.h"
#include "scenes/liveresult/NodeGameLiveResultLove.h"
#include "scenes/liveresult/NodeGameLiveResultMission.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "scenes/liveresult/NodeGameLiveResultPvpGain.h"
#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "widgets/NodeCommonCustomLabel.h"
#include "widgets/NodeCommonMissionList.h"

namespace {

// A tap here meets the panel when no popup is open. An open popup takes it instead, and its OK
// button lies lower on the screen.
constexpr engine::Vec2 kCentre{568, 320};
// The limit for waits on a count, 20 seconds at 60 frames a second. A wait ends as soon as its
// condition holds, so only a failing test uses it up.
constexpr int kFrames = 60 * 20;

// Each test shapes the tables, the user and the live-result map first, then opens a panel through
// openAt or openAfterPvp, steps frames until the panel reports a step, and taps. The screen is
// built from the data as it stands, so changes belong before the opening call. SetUp gives every
// test the same plain live: two members, a guest who is no friend, no event flags and no cleared
// missions.
class ResultPanelsTest : public EngineFixture {
 protected:
  void SetUp() override {
    DataMaster* master = DataMaster::getInstance();
    // Cleared before the priming, as clearing afterwards would drop the tables again.
    master->clearCache();
    // MISSION and REWARD are the IDs of the rows primed below in the mission and reward tables.
    master->primeTable("master_title.json", R"([{}, {"ID":900,"LEVEL":2,"TITLE":"test song","TYPE":1,"MISSION":7,"REWARD":9}])");
    // Card 2 carries the raise an evolved card gets at full love. The awakening test works out its
    // old VOCAL from the 5 given here.
    master->primeTable("master_chara.json", R"([{}, {"ID":1,"NO":1,"NAME":"朝倉ひより","TYPE":1,"RARE":1},
        {"ID":2,"NO":2,"NAME":"白石かなで","TYPE":2,"RARE":2,"EVO_LOVE_LIFE_UP":2,"EVO_LOVE_VOCAL_UP":5}])");
    master->primeTable("master_mission.json", R"([{}, {"ID":7,"MISSION_SCORE_C":1000,"MISSION_SCORE_B":2000,
        "MISSION_SCORE_A":3000,"MISSION_SCORE_S":4000,"MISSION_COMBO_C":10,"MISSION_COMBO_B":20,"MISSION_COMBO_A":30,
        "MISSION_COMBO_S":40,"MISSION_PLAY_C":1,"MISSION_PLAY_B":5,"MISSION_PLAY_A":10,"MISSION_PLAY_S":30}])");
    // Only two rewards are given, the first score rank's and the last play rank's, the two that
    // the mission list test asks for.
    master->primeTable("master_reward.json", R"([{}, {"ID":9,"REWARD_SCORE_C_ITEMID":1,"REWARD_SCORE_C_ITEMNUM":500,
        "REWARD_PLAY_S_ITEMID":2,"REWARD_PLAY_S_ITEMNUM":5}])");
    DataUser* user = DataUser::getInstance();
    // A new store for each test, so no cards or song records are carried over.
    user->prepareDatabase(true);
    user->selectedMusicId = 900;
    user->selectedDifficulty = 2;
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->adSwitch = 0;
    user->eventId = 1;
    // DataUser outlives a test, so lists filled by one, such as the mission rewards, would still
    // be there for the next.
    user->liveMissionRewards.clear();
    user->liveDropCharaIds.clear();
    user->liveDropCharaIsNew.clear();
    user->liveDropItemIds.clear();
    for (int chara = 1; chara <= 2; ++chara) {
      // The second argument is the card's status: 0 for card 1 and 1, evolved, for card 2.
      FieldMap card = master->getInitialCharaData(chara, chara - 1, 1, 1);
      // The stored ID is made equal to the character's, so the party below can name the cards as 1
      // and 2.
      card["ID"] = chara;
      user->userChara_update(card, false);
    }
    user->userParty_update({{"ID", 1}, {"PARTY_NAME", "1"}, {"CHARA_ID_1", 1}, {"CHARA_ID_2", 2}});
    user->selectedMainPartyId = 1;
    user->selectedGuest = {{"USER_ID", "cpu-1"}, {"USER_NAME", "ゲスト"}, {"USER_RANK", 12}, {"LEADER_CHARA_ID", 1},
                           {"LEADER_CHARA_LV", 5}, {"IS_FRIEND", 0}};
    // The whole map is replaced, which also drops flags set by an earlier test, such as those for
    // the PvP panels or the missions. The love values are written into this map, so they have to
    // come after it.
    user->liveResult = {{"toShowFriendInfo", true}, {"gainShinmitu", 5}, {"gainStoyPoint", 40}, {"gainFriendPoint", 10}};
    // Slot 1 reaches its maximum in this live, slot 2 (evolved) gains below it; the rest are empty.
    setLove(0, 8, 10, 10);
    setLove(1, 2, 5, 30);
    for (int n = 2; n < 8; ++n) setLove(n, 0, 0, 0);
  }
  void TearDown() override { DataMaster::getInstance()->clearCache(); }

  // Writes one slot's love, with n counted from 0, so slot 1 of the party is n = 0. The gain is
  // derived from the two values, which keeps the four fields in agreement. An empty slot is all
  // zeros.
  static void setLove(int n, int before, int after, int max) {
    FieldMap& result = DataUser::getInstance()->liveResult;
    result["beforeLove" + std::to_string(n)] = before;
    result["afterLove" + std::to_string(n)] = after;
    result["loveMax" + std::to_string(n)] = max;
    result["liveGainLove" + std::to_string(n)] = after - before;
  }

  // The result screen jumped to the panel of that walk event, past its slide-in.
  template <typename Panel>
  Panel* openAt(const std::string& event) {
    engine::Director::getInstance()->runWithScene(GameLiveResultScene::createScene());
    // The new screen becomes the running base only once a frame has passed.
    backend.stepFrames(1);
    scene = dynamic_cast<GameLiveResultScene*>(Base::getRunningBase());
    // Both this and the cast below give null when something else is on the screen. Callers assert
    // on it before they use the panel.
    if (!scene) return nullptr;
    scene->eventFromView(event, nullptr);
    backend.stepFrames(20);
    return dynamic_cast<Panel*>(scene->currentPanel());
  }
  void tap(engine::Vec2 at = kCentre) { backend.tap(at, 1); }
  // A popup's OK once the popup has grown to its size.
  void tapOk(engine::Vec2 at) {
    backend.stepFrames(10);
    tap(at);
    backend.stepFrames(1);
  }
  // Waits until the result screen is gone and only then reads the scene ID. The wait's own result
  // is not needed: if the screen stays, the ID does not become 10.
  bool leftForTheLiveSelect() {
    backend.stepUntil([] { return !dynamic_cast<GameLiveResultScene*>(Base::getRunningBase()); }, 120);
    return DataUser::getInstance()->currentSceneId == 10;
  }
  // After a PvP live of two members: the room's result comes first, its points after it.
  GameLiveResultScene* openAfterPvp() {
    // Without an event sent, the screen opens on the PvP result by itself. The slide-in is not
    // waited for here, so callers step the frames they need. The entries go into the map from
    // SetUp and leave its love values and friend flag in place.
    DataUser* user = DataUser::getInstance();
    user->liveResult["toShowPvpResult"] = true;
    user->liveResult["toShowPvpResultGain"] = true;
    user->liveResult["PVP_ROOM_TYPE"] = 1;
    user->pvpResults = {{{"id", "1"}, {"uid", "cpu-1"}, {"un", "A"}, {"ur", "9"}, {"upcid", "1"}, {"upcst", "0"}, {"mv2", "9000"}, {"mv3", "40"}},
                        {{"id", "2"}, {"uid", "cpu-2"}, {"un", "B"}, {"ur", "7"}, {"upcid", "2"}, {"upcst", "0"}, {"mv2", "8000"}, {"mv3", "30"}}};
    engine::Director::getInstance()->runWithScene(GameLiveResultScene::createScene());
    backend.stepFrames(1);
    scene = dynamic_cast<GameLiveResultScene*>(Base::getRunningBase());
    return scene;
  }
  // Null while another panel is showing. The panel is looked up anew each time, because the walk
  // replaces it.
  NodeGameLiveResultPvp* pvpPanel() const { return dynamic_cast<NodeGameLiveResultPvp*>(scene->currentPanel()); }
  template <typename Panel>
  bool reached() {
    // The next panel does not come in the frame of the tap, so the current one is asked again each
    // frame, for two seconds at most.
    return backend.stepUntil([&] { return dynamic_cast<Panel*>(scene->currentPanel()) != nullptr; }, 120);
  }

  WritableDirFixture dir;
  // Null until a screen is opened, and replaced by every further opening within a test.
  GameLiveResultScene* scene = nullptr;
};

TEST_F(ResultPanelsTest, the_gain_panel_hands_over_to_the_first_running_event_kind_or_the_love_panel) {
  struct Case {
    // The flag to switch on. The empty key of the last case matches none of the three, so all are
    // off and the love panel is expected.
    const char* key;
    std::function<bool(BaseNode*)> isNext;
  };
  const Case cases[] = {
      {"toShowScoreEventGain", [](BaseNode* p) { return dynamic_cast<NodeGameLiveResultScoreEvent*>(p) != nullptr; }},
      {"toShowExchangeEventGain", [](BaseNode* p) { return dynamic_cast<NodeGameLiveResultExchangeEvent*>(p) != nullptr; }},
      {"toShowTeamScoreEventGain",
       [](BaseNode* p) { return dynamic_cast<NodeGameLiveResultTeamScoreEvent*>(p) != nullptr; }},
      {"", [](BaseNode* p) { return dynamic_cast<NodeGameLiveResultLove*>(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FieldMap& result = DataUser::getInstance()->liveResult;
    for (const char* key : {"toShowScoreEventGain", "toShowExchangeEventGain", "toShowTeamScoreEventGain"}) {
      // All three flags are written in each round, since the map keeps the one set in the round
      // before.
      result[key] = std::string(key) == c.key;
    }
    auto* gain = openAt<NodeGameLiveResultGain>("gotoResultGain");
    ASSERT_NE(gain, nullptr);
    // The tap is held back until everything is shown, so that it means going on and not hurrying
    // the count.
    ASSERT_TRUE(backend.stepUntil([&] { return gain->step == NodeGameLiveResultGain::kAllShown; }, kFrames));
    tap();
    EXPECT_TRUE(backend.stepUntil([&] { return c.isNext(scene->currentPanel()); }, 120));
  }
}

TEST_F(ResultPanelsTest, the_love_panel_counts_each_member_and_announces_a_reached_maximum_once) {
  auto* love = openAt<NodeGameLiveResultLove>("gotoResultLove");
  ASSERT_NE(love, nullptr);
  EXPECT_TRUE(love->someMemberGains);
  // Slot 1 goes from 8 to 10, its maximum, so the popup opens in the middle of the walk over the
  // members. The remaining slots are counted once it is closed.
  ASSERT_TRUE(backend.stepUntil([&] { return love->getChildByTag(NodeGameLiveResultLove::kPopupTag) != nullptr; }, kFrames));
  EXPECT_EQ(love->popupShown[0], 1);
  EXPECT_EQ(love->countLabel(0)->getCurrentValue(), 10);
  tap();  // the popup keeps it from the panel
  // Enough frames for a tap that got through to the panel to show its effect.
  backend.stepFrames(30);
  EXPECT_EQ(scene->currentPanel(), love);
  tapOk({568, 150});
  ASSERT_TRUE(backend.stepUntil([&] { return love->step == NodeGameLiveResultLove::kAllShown; }, kFrames));
  EXPECT_EQ(love->countLabel(1)->getCurrentValue(), 5);
  // Slot 2 ends at 5 of 30 and so announces nothing.
  EXPECT_EQ(love->popupShown[1], 0);
  EXPECT_EQ(love->getChildByTag(NodeGameLiveResultLove::kPopupTag), nullptr);
  tap();
  EXPECT_TRUE(leftForTheLiveSelect());  // no mission cleared: the mission panel is passed over
}

TEST_F(ResultPanelsTest, an_evolved_member_reaching_its_maximum_shows_the_awakening_with_its_stats_before_and_after) {
  setLove(0, 10, 10, 10);  // already at its maximum: the mark, no popup
  // From 25 to exactly 30: reaching the maximum is enough, and it happens in this live.
  setLove(1, 25, 30, 30);
  auto* love = openAt<NodeGameLiveResultLove>("gotoResultLove");
  ASSERT_NE(love, nullptr);
  ASSERT_TRUE(backend.stepUntil([&] { return love->getChildByTag(NodeGameLiveResultLove::kPopupTag) != nullptr; }, kFrames));
  EXPECT_EQ(love->popupShown[0], 0);
  EXPECT_EQ(love->popupShown[1], 1);
  const FieldMap card = DataUser::getInstance()->userChara_get(2);
  const std::string vocal = std::to_string(fieldOf(card, "VOCAL").asInt());
  // The stored card already holds the raised value, so the old one is that less the 5 of
  // EVO_LOVE_VOCAL_UP in the primed table.
  const std::string before = std::to_string(fieldOf(card, "VOCAL").asInt() - 5);
  engine::Node* popup = love->getChildByTag(NodeGameLiveResultLove::kPopupTag);
  for (const std::string& text : {vocal, before}) {
    // Searches the whole popup for a label with exactly this text, so the test does not depend on
    // how the popup is laid out.
    EXPECT_NE(engine::findNode(popup, [&](engine::Node* node) {
                auto* label = dynamic_cast<engine::Label*>(node);
                return label && label->getString() == text;
              }),
              nullptr)
        << text;
  }
}

TEST_F(ResultPanelsTest, the_guest_block_offers_a_friend_request_only_to_a_guest_who_is_no_friend_and_not_after_pvp) {
  auto* love = openAt<NodeGameLiveResultLove>("gotoResultLove");
  ASSERT_NE(love, nullptr);
  ASSERT_NE(love->friendButton(), nullptr);
  // After a request the button still exists and is only hidden. In the two cases below it is not
  // built at all, so the pointer itself is null.
  love->eventFromView("endRequest", nullptr);
  EXPECT_FALSE(love->friendButton()->isVisible());
  DataUser::getInstance()->selectedGuest["IS_FRIEND"] = 1;
  love = openAt<NodeGameLiveResultLove>("gotoResultLove");
  EXPECT_EQ(love->friendButton(), nullptr);
  // Made a non-friend again, so that only the switched-off friend info can keep the button away.
  DataUser::getInstance()->selectedGuest["IS_FRIEND"] = 0;
  DataUser::getInstance()->liveResult["toShowFriendInfo"] = false;
  love = openAt<NodeGameLiveResultLove>("gotoResultLove");
  EXPECT_EQ(love->friendButton(), nullptr);
}

TEST_F(ResultPanelsTest, the_mission_panel_stamps_the_new_missions_then_lists_the_rewards_with_their_totals) {
  DataUser* user = DataUser::getInstance();
  // In these marks 2 is a mission cleared by this live and 1 is one cleared earlier. Only those
  // with a 2 get a stamp.
  user->liveResult["liveMissionScoreC"] = 2;
  user->liveResult["liveMissionComboC"] = 2;
  user->liveResult["liveMissionPlayC"] = 1;
  user->liveMissionRewards = {{{"itemId", 2}, {"itemCount", 5}, {"title", "SCORE C報酬"}},
                              {{"itemId", 3}, {"itemCount", 3}, {"title", "COMBO C報酬"}},
                              {{"itemId", 1}, {"itemCount", 1500}, {"title", "PLAY C報酬"}}};
  auto* mission = openAt<NodeGameLiveResultMission>("gotoResultMission");
  ASSERT_NE(mission, nullptr);
  // The first index is the kind (0 score, 1 combo, 2 play), the second the rank from C at 0 to S
  // at 3.
  EXPECT_EQ(mission->missionList()->stateOf(0, 0), NodeCommonMissionList::kAchievedNow);
  EXPECT_EQ(mission->missionList()->stateOf(2, 0), NodeCommonMissionList::kAchieved);
  EXPECT_EQ(mission->step, NodeGameLiveResultMission::kStamping);
  ASSERT_TRUE(backend.stepUntil([&] { return mission->step == NodeGameLiveResultMission::kDone; }, kFrames));
  // No stamp is still running when the panel reports that it is done, at which point the rewards
  // popup is already open.
  EXPECT_EQ(mission->missionList()->clearAnimCount, 0);
  engine::Node* popup = mission->getChildByTag(NodeGameLiveResultMission::kPopupTag);
  ASSERT_NE(popup, nullptr);
  // Items 2 and 3 are added up, 5 + 3 = 8, and 1500 is written with a thousands separator.
  for (const char* text : {"8", "1,500", "COMBO C報酬"}) {  // jewels of both kinds summed
    EXPECT_NE(engine::findNode(popup, [&](engine::Node* node) {
                auto* label = dynamic_cast<engine::Label*>(node);
                return label && label->getString() == text;
              }),
              nullptr)
        << text;
  }
  tapOk({568, 40});
  EXPECT_EQ(mission->getChildByTag(NodeGameLiveResultMission::kPopupTag), nullptr);
  // The first tap closed only the popup. It takes one more on the panel itself to leave.
  tap();
  EXPECT_TRUE(leftForTheLiveSelect());
}

TEST_F(ResultPanelsTest, the_mission_list_reads_the_records_and_names_each_mission_s_threshold_and_reward) {
  DataUser* user = DataUser::getInstance();
  user->userMusic_insert({{"MUSIC_ID", "900"}, {"DIFFICULTY", "2"}, {"PLAY_COUNT", "3"}, {"HIGH_SCORE", "2000"},
                          {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "3"}, {"MISSION_CLEAR", "0"},
                          {"OTHER", "0"}});
  // The result screen serves only as a running base to hang the list on; the list is built by
  // itself, without the mission panel.
  engine::Director::getInstance()->runWithScene(GameLiveResultScene::createScene());
  backend.stepFrames(1);
  auto* list = NodeCommonMissionList::createWithParams(Base::getRunningBase(), {{"musicId", 900}, {"difficulty", 2}, {"mode", 0}});
  Base::getRunningBase()->addChild(list);
  // Rows are score, combo and play; columns are C, B, A and S. The high score of 2000 meets C at
  // 1000 and B at exactly 2000, so a threshold counts once it is equalled. A combo of 0 meets
  // none, and 3 plays meet C at 1 but not B at 5.
  const int expected[3][4] = {{1, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
  for (int kind = 0; kind < 3; ++kind) {
    for (int rank = 0; rank < 4; ++rank) EXPECT_EQ(list->stateOf(kind, rank), expected[kind][rank]) << kind << rank;
  }
  // The tens digit is the kind counted from 1 and the units digit the rank counted from 0. So 33
  // is the S rank for plays, with 30 plays and 5 of item 2, and 10 below is the C rank for score,
  // with its 500.
  const FieldMap detail = list->detailOf(33);
  EXPECT_EQ(fieldOf(detail, "misstionTitle").asString(), "CLEAR");
  EXPECT_EQ(fieldOf(detail, "missionSuffix").asString(), "回");
  EXPECT_EQ(fieldOf(detail, "clearDetail").asInt(), 30);
  EXPECT_EQ(fieldOf(detail, "rewardId").asInt(), 2);
  EXPECT_EQ(fieldOf(detail, "rewardNum").asInt(), 5);
  EXPECT_EQ(fieldOf(list->detailOf(10), "rewardNum").asInt(), 500);
}

TEST_F(ResultPanelsTest, the_score_event_panel_stops_at_every_reward_the_total_reaches_and_shows_the_next) {
  DataMaster::getInstance()->primeTable("master_score_event_reward_personal.json",
                                        R"([{}, {"ID":1,"POINT":20,"TITLE":"20pt報酬","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100},
        {"ID":1,"POINT":50,"TITLE":"50pt報酬","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100},
        {"ID":1,"POINT":200,"TITLE":"200pt報酬","ITEM_TYPE":0,"ITEM_ID":1,"ITEM_NUM":100}])");
  FieldMap& result = DataUser::getInstance()->liveResult;
  // The items won are 8 - 3 = 5. The points go from 10 to 60, past the rewards at 20 and 50 but
  // short of the one at 200.
  result["startUserItemCount"] = 3;
  result["goalUserItemCount"] = 8;
  result["startTotalEventPoint"] = 10;
  result["goalTotalEventPoint"] = 60;
  auto* panel = openAt<NodeGameLiveResultScoreEvent>("gotoResultScoreEvent");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->nextRewardPoint, 20);
  ASSERT_TRUE(backend.stepUntil([&] { return panel->step == EventPointsGainPanel::kPointsCounting; }, kFrames));
  // The items are counted to their end before the points begin.
  EXPECT_FLOAT_EQ(panel->shownItems, 5);
  tap();  // to the end of the count: both rewards still come
  for (const int point : {20, 50}) {
    SCOPED_TRACE(point);
    ASSERT_TRUE(backend.stepUntil([&] { return panel->getChildByTag(EventPointsGainPanel::kPopupTag) != nullptr; }, kFrames));
    // The rewards come one at a time in rising order, and the second waits until the first popup
    // is closed.
    EXPECT_EQ(fieldOf(panel->currentReward, "POINT").asInt(), point);
    tapOk({568, 140});
  }
  ASSERT_TRUE(backend.stepUntil([&] { return panel->step == EventPointsGainPanel::kDone; }, kFrames));
  EXPECT_FLOAT_EQ(panel->totalPoints, 60);
  // Once 50 is passed the panel looks ahead to the first reward still out of reach.
  EXPECT_EQ(panel->nextRewardPoint, 200);
  tap();
  EXPECT_TRUE(reached<NodeGameLiveResultLove>());
}

TEST_F(ResultPanelsTest, the_exchange_event_panel_counts_its_points_in_about_sixty_frames_and_leads_to_love) {
  FieldMap& result = DataUser::getInstance()->liveResult;
  result["startTotalEventPoint"] = 100;
  result["goalTotalEventPoint"] = 220;
  auto* panel = openAt<NodeGameLiveResultExchangeEvent>("gotoResultExchangeEvent");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(backend.stepUntil([&] { return panel->step == NodeGameLiveResultExchangeEvent::kCounting; }, kFrames));
  // The step follows from the distance: (220 - 100) / 60 = 2 points a frame, so a larger gain
  // counts faster and does not take longer.
  EXPECT_FLOAT_EQ(panel->pointStep, 2);
  ASSERT_TRUE(backend.stepUntil([&] { return panel->step == NodeGameLiveResultExchangeEvent::kDone; }, kFrames));
  EXPECT_FLOAT_EQ(panel->totalPoints, 220);
  tap();
  EXPECT_TRUE(reached<NodeGameLiveResultLove>());
}

// The target card gains two levels (each with its parameter increments) and a skill level;
// the points come first, then the card grows, and a tap after it leads to love.
TEST_F(ResultPanelsTest, the_level_up_event_panel_counts_the_points_then_grows_the_target_card_level_by_level) {
  DataMaster* master = DataMaster::getInstance();
  // Takes the place of the card table from SetUp, whose rows have no skill and no increments per
  // level.
  master->primeTable("master_chara.json", R"([{}, {"ID":1,"NO":1,"NAME":"朝倉ひより","TYPE":1,"RARE":1,"SKILL_ID":1,
      "SKILL_SUB_ID":1,"VOCAL_LVUP":2,"PERFORM_LVUP":3,"VISUAL_LVUP":1}])");
  // EXP_N is what a level needs to reach the next one. The card starts at 4 of 10, fills levels 1
  // and 2, and ends with 5 of the 30 that level 3 asks for.
  master->primeTable("master_level.json", R"([{}, {"LEVEL":1,"EXP_N":10}, {"LEVEL":2,"EXP_N":20}, {"LEVEL":3,"EXP_N":30}])");
  master->primeTable("master_rare.json", R"([{}, {"LEVEL_MAX":30,"EVO_LEVEL_MAX":40,"MAX_LUCK":10}])");
  // The card's skill goes from level 1 to level 2, so the table has a row for both.
  master->primeTable("master_skill1.json", R"([{}, {"ID":1,"LEVEL":1,"NAME":"スコアアップ","DETAIL":"スコアが上がる"},
      {"ID":1,"LEVEL":2,"NAME":"スコアアップ","DETAIL":"スコアが上がる"}])");
  master->primeTable("master_event_levelup.json", R"([{}, {"EVENT_ID":1,"GIRL":1}])");
  DataUser* user = DataUser::getInstance();
  user->growthCharaBefore = {{"CHARA_ID", 1}, {"RARE", 1}, {"LEVEL", 1}, {"LEVEL_EXP", 4}, {"LIFE", 3}, {"VOCAL", 10},
                             {"PERFORM", 10}, {"VISUAL", 10}, {"SKILL_LEVEL", 1}};
  // Two levels at the increments of the card table: VOCAL 10 + 2 * 2 = 14, PERFORM 10 + 2 * 3 =
  // 16, VISUAL 10 + 2 * 1 = 12.
  user->growthCharaAfter = {{"CHARA_ID", 1}, {"RARE", 1}, {"STATUS", 0}, {"LEVEL", 3}, {"LEVEL_EXP", 5}, {"LIFE", 3},
                            {"VOCAL", 14}, {"PERFORM", 16}, {"VISUAL", 12}, {"SKILL_LEVEL", 2}};
  FieldMap& result = user->liveResult;
  result["toShowLevelUpEventCharaParam"] = true;
  result["bonusPoint"] = 12;
  result["startTotalEventPoint"] = 0;
  result["goalTotalEventPoint"] = 30;
  auto* panel = openAt<NodeGameLiveResultLevelUpEvent>("gotoResultLevelUpEvent");
  ASSERT_NE(panel, nullptr);
  // The limit comes from LEVEL_MAX and not from EVO_LEVEL_MAX, as the card's STATUS is 0.
  EXPECT_EQ(panel->maxLevel, 30);
  EXPECT_EQ(panel->nextExp, 10);
  // The card's phase begins only when the points are through, so the total already stands at 30
  // here.
  ASSERT_TRUE(backend.stepUntil([&] { return panel->phase == NodeGameLiveResultLevelUpEvent::kCardPhase; }, kFrames));
  EXPECT_FLOAT_EQ(panel->totalPoints, 30);
  ASSERT_TRUE(backend.stepUntil([&] { return panel->cardStep == NodeGameLiveResultLevelUpEvent::kCardShown; }, kFrames));
  EXPECT_EQ(panel->level, 3);
  EXPECT_EQ(panel->levelGain, 2);
  EXPECT_FLOAT_EQ(panel->exp, 5);
  EXPECT_EQ(panel->nextExp, 30);
  EXPECT_EQ(panel->vocal, 14);
  // The gains are shown beside the values and add up over the levels: 3 for each of the two.
  EXPECT_EQ(panel->performGain, 6);
  EXPECT_EQ(panel->visualGain, 2);
  EXPECT_EQ(panel->skillLevel, 2);
  EXPECT_EQ(panel->skillGain, 1);
  tap();
  EXPECT_TRUE(reached<NodeGameLiveResultLove>());
}

TEST_F(ResultPanelsTest, a_tap_during_the_card_s_growth_shows_the_card_as_the_live_left_it) {
  DataMaster* master = DataMaster::getInstance();
  // SKILL_ID 0 gives the card no skill, and no skill table is primed for this test.
  master->primeTable("master_chara.json", R"([{}, {"ID":1,"NO":1,"NAME":"朝倉ひより","TYPE":1,"RARE":1,"SKILL_ID":0,
      "VOCAL_LVUP":2,"PERFORM_LVUP":3,"VISUAL_LVUP":1}])");
  master->primeTable("master_level.json", R"([{}, {"LEVEL":1,"EXP_N":100}, {"LEVEL":2,"EXP_N":100}])");
  master->primeTable("master_rare.json", R"([{}, {"LEVEL_MAX":30,"EVO_LEVEL_MAX":40,"MAX_LUCK":10}])");
  DataUser* user = DataUser::getInstance();
  user->growthCharaBefore = {{"CHARA_ID", 1}, {"RARE", 1}, {"LEVEL", 1}, {"LEVEL_EXP", 0}, {"VOCAL", 10}, {"PERFORM", 10},
                             {"VISUAL", 10}, {"SKILL_LEVEL", 1}};
  user->growthCharaAfter = {{"CHARA_ID", 1}, {"RARE", 1}, {"LEVEL", 2}, {"LEVEL_EXP", 40}, {"VOCAL", 12}, {"PERFORM", 13},
                            {"VISUAL", 11}, {"SKILL_LEVEL", 1}};
  user->liveResult["toShowLevelUpEventCharaParam"] = true;
  auto* panel = openAt<NodeGameLiveResultLevelUpEvent>("gotoResultLevelUpEvent");
  ASSERT_NE(panel, nullptr);
  // Waits for the experience to be counting, so the tap falls into the card's growth and not into
  // the points before it.
  ASSERT_TRUE(backend.stepUntil([&] { return panel->cardStep == NodeGameLiveResultLevelUpEvent::kCardExp; }, kFrames));
  tap();
  backend.stepFrames(2);
  EXPECT_EQ(panel->cardStep, NodeGameLiveResultLevelUpEvent::kCardShown);
  // The values are those of growthCharaAfter, and the gains the difference to growthCharaBefore:
  // PERFORM 13 - 10 = 3. Two frames are far too few to have counted there.
  EXPECT_EQ(panel->level, 2);
  EXPECT_EQ(panel->levelGain, 1);
  EXPECT_FLOAT_EQ(panel->exp, 40);
  EXPECT_EQ(panel->performGain, 3);
}

TEST_F(ResultPanelsTest, the_pvp_result_stands_alone_and_the_pvp_gain_brings_the_banner_and_the_leader_back) {
  ASSERT_NE(openAfterPvp(), nullptr);
  ASSERT_NE(pvpPanel(), nullptr);
  // Time enough for an entrance of the banner or the leader to show, if one had been started.
  backend.stepFrames(30);
  EXPECT_FALSE(scene->successBanner->isVisible()) << "the PvP result has its own title";
  EXPECT_FALSE(scene->leaderImage->isVisible()) << "the member boxes stand where the leader would";
  // Being hidden is not enough: an entrance still running could move the leader or bring it back
  // later.
  EXPECT_EQ(scene->leaderImage->getNumberOfRunningActions(), 0u);

  ASSERT_TRUE(backend.stepUntil([this] { return pvpPanel()->state == NodeGameLiveResultPvp::kDone; }, kFrames));
  tap();
  ASSERT_TRUE(reached<NodeGameLiveResultPvpGain>());
  // The banner and the leader come in with an animation, so their place and opacity are read once
  // it has ended.
  backend.stepFrames(30);
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  EXPECT_TRUE(scene->successBanner->isVisible());
  EXPECT_EQ(scene->successBanner->getOpacity(), 255);
  // Both places are given as distances from the middle of the screen, so they hold for any visible
  // size.
  EXPECT_EQ(scene->successBanner->getPosition(), engine::Vec2(size.width / 2, size.height / 2 + 264));
  EXPECT_TRUE(scene->leaderImage->isVisible());
  EXPECT_EQ(scene->leaderImage->getPosition(), engine::Vec2(size.width / 2 + 302, size.height / 2 - 31));
}

TEST_F(ResultPanelsTest, a_friend_request_done_is_told_by_the_panel_that_can_ask_for_one) {
  const struct {
    const char* panel;
    // Whether the finished request brings the message while this panel is showing.
    bool told;
  } cases[] = {{"pvp", true}, {"gotoResultLove", true}, {"gotoResultGain", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_NE(openAfterPvp(), nullptr);
    // The first case stays on the panel that a PvP live opens with; its name is not an event.
    if (std::string(c.panel) != "pvp") scene->eventFromView(c.panel, nullptr);
    backend.stepFrames(20);
    // Null for the other two panels, for which the button is then not checked.
    auto* love = dynamic_cast<NodeGameLiveResultLove*>(scene->currentPanel());
    scene->closePopup();
    // Emptied so that a message found below was set by this event and not by an earlier popup.
    scene->popupParams.clear();
    scene->eventFromView("onPostFriendRequestComplete", nullptr);
    EXPECT_EQ(fieldOf(scene->popupParams, "message").asString() == "友達申請が完了しました", c.told);
    if (love) {
      EXPECT_FALSE(love->friendButton()->isVisible()) << "the request is done";
    }
  }
}

TEST_F(ResultPanelsTest, the_pvp_result_popup_s_answers_reach_the_panel) {
  ASSERT_NE(openAfterPvp(), nullptr);
  NodeGameLiveResultPvp* panel = pvpPanel();
  ASSERT_NE(panel, nullptr);
  scene->eventFromView("onGotoPvpTopCancel", nullptr);
  // The panel is put straight into its final state, without waiting for its count to run through.
  EXPECT_EQ(panel->state, NodeGameLiveResultPvp::kDone) << "a tap leaves again";
  scene->eventFromView("onGotoPvpTop", nullptr);
  EXPECT_FALSE(scene->waitFirstBgm) << "the second after-live song no longer follows";
  // Agreeing moves the walk on by itself: no tap is needed here.
  ASSERT_TRUE(reached<NodeGameLiveResultPvpGain>());
}

TEST_F(ResultPanelsTest, the_pvp_gain_popup_names_the_points_reached_in_pink_and_the_rest_in_grey) {
  DataMaster::getInstance()->primeTable("master_pvp_event_reward_personal.json",
                                        R"([{}, {"ID":1,"POINT":500,"TITLE":"ジュエル","ITEM_TYPE":0,"ITEM_ID":2,"ITEM_NUM":5,"IMG":""}])");
  FieldMap& result = DataUser::getInstance()->liveResult;
  result["startTotalEventPoint"] = 400;
  result["goalTotalEventPoint"] = 600;
  result["pvpOrderKeisu"] = 20;
  result["pvpGainCoin"] = 300.0f;
  auto* panel = openAt<NodeGameLiveResultPvpGain>("gotoResultPvpGain");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(backend.stepUntil([panel] { return panel->state == NodeGameLiveResultPvpGain::kPopup; }, kFrames));
  engine::Node* popup = panel->getChildByTag(NodeGameLiveResultPvpGain::kPopupTag);
  ASSERT_NE(popup, nullptr);
  // The line is drawn by two labels with the same full text, one in each colour, and each hides
  // the letters that belong to the other.
  std::vector<engine::Node*> lines = engine::findNodes(popup, [](engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label && label->getString() == "500 Pt達成";
  });
  ASSERT_EQ(lines.size(), 2u) << "two copies of the line";
  for (engine::Node* node : lines) {
    auto* line = dynamic_cast<engine::Label*>(node);
    const bool pink = line->getTextColor() == engine::Color4B{0xd6, 0x00, 0x6b, 255};
    EXPECT_TRUE(pink || line->getTextColor() == (engine::Color4B{0x36, 0x36, 0x36, 255}));
    for (int i = 0; i < line->getStringLength(); ++i) {
      engine::Sprite* letter = line->getLetter(i);
      ASSERT_NE(letter, nullptr);
      // In "500 Pt達成" the indexes 0 to 3 are the number and the space after it, shown by the pink
      // copy. The grey copy shows the rest from index 4 on, so each letter is seen exactly once.
      EXPECT_EQ(letter->isVisible(), pink == (i <= 3)) << "letter " << i << (pink ? " of the pink copy" : " of the grey copy");
    }
  }
}

}  // namespace
