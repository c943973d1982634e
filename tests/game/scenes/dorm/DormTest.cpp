// The dorm panel and its girls on the headless director with a real database: who stands
// where, taps, talks, the screen lock with its experience, the first show and the extra
// figures of the home preview.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "framework/NodeCommonHeader.h"
#include "framework/NodeCommonMiniHeader.h"
#include "framework/OverlayTags.h"
#include "scenes/dorm/HakoniwaDormScene.h"
#include "support/ScreenFixture.h"
#include "support/WavFile.h"
#include "widgets/dorm/HakoniwaChara.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

// Comment times in the tests are offsets from this moment: kNow - 100 is a comment that fell due
// 100 seconds ago.
constexpr int64_t kNow = 1797994800;  // 2026-12-23 12:00 in Tokyo

// A row of the schedule table.
FieldMap detail(int id, int field, int pos, int chara, int action, int commentTime = 0) {
  // A commentTime of 0 means the girl has nothing to say, so a tap only pauses her. A past time
  // makes her carry a mark and talk when tapped.
  return {{"ID", id},           {"FIELD_ID", field},     {"POS_ID", pos},     {"CHARA_ID", chara},
          {"ACTION_ID", action}, {"COMMENT_TIME", commentTime}, {"COMMENT_ID", 0}, {"COMMENT_STATUS", 0},
          {"SYSTEM_FIRST_TIME", 0}, {"SYSTEM_ACCESS_TIME", 0}};
}

// Each test gets a fixed clock, a two-rank table and a small set of places, then fills the girls'
// rows with schedule() before it builds a dorm or a preview, since the panel reads those rows as
// it is built.
class DormTest : public ScreenFixture {
 protected:
  DormTest() {
    engine::Clock::setTimeZone("Asia/Tokyo");
    // The clock stands still for the whole test, so stepping frames drives animations and waits
    // but never moves the schedule window or makes another comment fall due.
    engine::Clock::fix(static_cast<double>(kNow));
    DataUser* user = DataUser::getInstance();
    user->setUserStatus();
    user->isTutorialEnd = true;
    // Marks the opening as already seen. Tests of the first show set this back to false before
    // they create a panel.
    AppData::setBool(NodeHakoniwa::kShownKey, true);
    DataMaster* master = DataMaster::getInstance();
    // Rank 1 takes 100 points, and rank 2 is the last of the table. The rank-up test depends on
    // both.
    master->primeTable("master_user_rank.json", R"([{}, {"RANK":1,"EXP":100,"STAMINA":30},
      {"RANK":2,"EXP":200,"STAMINA":31}])");
    user->userRank = 1;
    user->userRankExp = 0;
    user->setUserRankData();
    // Field 1: a walking area low on the screen, a line and a point; field 2: the same
    // places; position 9 of field 2 near the top of the screen.
    master->primeTable("master_hakoniwa_pos.json", R"([{},
      {"FIELD":0,"POS":1,"TYPE":1,"X1":300,"X2":500,"X3":500,"X4":300,"Y1":400,"Y2":400,"Y3":500,"Y4":500,"ZORDER":8},
      {"FIELD":0,"POS":2,"TYPE":1,"X1":600,"X2":800,"X3":800,"X4":600,"Y1":400,"Y2":400,"Y3":500,"Y4":500,"ZORDER":9},
      {"FIELD":0,"POS":3,"TYPE":2,"X1":520,"X2":520,"X3":520,"X4":520,"Y1":400,"Y2":400,"Y3":400,"Y4":400,"ZORDER":10},
      {"FIELD":0,"POS":4,"TYPE":0,"X1":850,"X2":1000,"X3":0,"X4":0,"Y1":450,"Y2":450,"Y3":0,"Y4":0,"ZORDER":11},
      {"FIELD":0,"POS":5,"TYPE":0,"X1":400,"X2":700,"X3":0,"X4":0,"Y1":550,"Y2":550,"Y3":0,"Y4":0,"ZORDER":12},
      {"FIELD":1,"POS":1,"TYPE":1,"X1":300,"X2":500,"X3":500,"X4":300,"Y1":400,"Y2":400,"Y3":500,"Y4":500,"ZORDER":5},
      {"FIELD":1,"POS":3,"TYPE":2,"X1":800,"X2":800,"X3":800,"X4":800,"Y1":450,"Y2":450,"Y3":450,"Y4":450,"ZORDER":7},
      {"FIELD":1,"POS":11,"TYPE":0,"X1":900,"X2":1100,"X3":0,"X4":0,"Y1":500,"Y2":500,"Y3":0,"Y4":0,"ZORDER":16},
      {"FIELD":2,"POS":3,"TYPE":2,"X1":400,"X2":400,"X3":400,"X4":400,"Y1":420,"Y2":420,"Y3":420,"Y4":420,"ZORDER":6},
      {"FIELD":2,"POS":9,"TYPE":2,"X1":700,"X2":700,"X3":700,"X4":700,"Y1":100,"Y2":100,"Y3":100,"Y4":100,"ZORDER":9}
    ])");
    // Only girl 1 with action 1 and girl 2 with action 2 have an action row here.
    master->primeTable("master_hakoniwa_action.json", R"([{}, {"CHARA_ID":1,"ACTION_ID":1,"SPAN":50},
      {"CHARA_ID":2,"ACTION_ID":2,"SPAN":75}])");
    // The one comment belongs to girl 2 doing action 2, which is why the tests that check its
    // experience schedule exactly that pair. Its EXP of 25 is the amount they expect to be
    // granted.
    master->primeTable("master_hakoniwa_comment.json", R"([{},
      {"CHARA_ID":2,"ACTION_ID":2,"COMMENT":"おはよう$$いい朝だね","EXP":25,"SUB_ID":3}])");
    // A schedule in force, so that entering builds none of its own.
    user->userHakoniwa_get();
    // The window is ten minutes long, and the fixed clock stands 60 seconds into it.
    user->userHakoniwa_update({{"START_TIME", kNow - 60}, {"END_TIME", kNow + 540}, {"SYSTEM_FIRST_TIME", 0},
                               {"SYSTEM_ACCESS_TIME", 0}});
  }
  ~DormTest() override {
    // The scenes are torn down while the clock is still fixed, and only then is the clock
    // released.
    engine::Director::getInstance()->reset();
    engine::Clock::release();
  }

  // Replaces the whole table, so a second call in one test leaves nothing of the first, and an
  // empty list leaves no girl scheduled.
  static void schedule(const FieldMapList& rows) {
    DataUser::getInstance()->deleteTable("userHakoniwaDetail");
    for (const FieldMap& row : rows) DataUser::getInstance()->userHakoniwaDetail_update(row);
  }

  // A background layer picture, so that the panel adds it.
  void addBackground(const std::string& name) {
    const std::string path = writable.path() + "resource/image/bg/" + name;
    engine::FileUtils::getInstance().createDirectory(writable.path() + "resource/image/bg");
    // The content is not image data. It is enough because the tests look only at whether the
    // layer's node exists and is visible.
    writeFile(path, "picture");
  }

  // The floor is handed over through DataUser, not as an argument, so it has to be set before the
  // scene is created. Each call builds a new scene, and callers must fetch the panel and its girls
  // again from the result.
  HakoniwaDormScene* enterDorm(int room) {
    DataUser::getInstance()->hakoniwaRoom = room;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = HakoniwaDormScene::createScene();
    // The first scene of a test has to be run, as there is nothing to replace yet. Later ones
    // replace the running scene.
    director->getRunningScene() ? director->replaceScene(scene) : director->runWithScene(scene);
    // The change of scene takes effect while frames are stepped, so the running base is read only
    // afterwards.
    backend.stepFrames(2);
    return dynamic_cast<HakoniwaDormScene*>(Base::getRunningBase());
  }

  // The home screen's preview, on a plain screen.
  NodeHakoniwa* preview() {
    // Room 0 selects the home room's places, those with FIELD 0 in the position table. Each call
    // starts a fresh screen, so a test may build several previews in turn.
    RecordingScreen* screen = runRecordingScreen();
    DataUser::getInstance()->hakoniwaRoom = 0;
    NodeHakoniwa* panel = NodeHakoniwa::createWithParent(screen);
    screen->addChild(panel, 0, overlay::kDormPreviewTag);
    backend.stepFrames(1);
    return panel;
  }

  // Gives null when the girl is not on this panel, which the tests also use to check who is
  // absent.
  static HakoniwaChara* charaOf(NodeHakoniwa* panel, int charaId) {
    for (HakoniwaChara* chara : panel->charas) {
      if (chara->charaId == charaId) return chara;
    }
    return nullptr;
  }

  // Looks up by the row's ID, not by the girl's number, and reads the store afresh on each call,
  // so it shows what a tap has saved. An unknown ID gives an empty row.
  static FieldMap storedRow(int id) {
    for (const FieldMap& row : DataUser::getInstance()->userHakoniwaDetail_get()) {
      if (fieldOf(row, "ID").asInt() == id) return row;
    }
    return {};
  }
};

TEST_F(DormTest, each_floor_shows_the_girls_the_schedule_puts_there_within_their_places) {
  addBackground("dorm_0_1_2.png");
  addBackground("dorm_0_1_5.png");
  addBackground("dorm_0_2_2.png");
  schedule({detail(1, 1, 1, 1, 1), detail(2, 1, 3, 2, 2), detail(3, 1, 11, 3, 1), detail(4, 2, 3, 4, 2),
            detail(5, 1, 4, 5, 1), detail(6, 2, 5, 6, 1)});
  HakoniwaDormScene* dorm = enterDorm(1);
  NodeHakoniwa* panel = dorm->panel();
  // Rows 1, 2, 3 and 5 are on field 1, but field 1 has no place 4 in the position table, so girl 5
  // is left out and three remain.
  ASSERT_EQ(panel->charas.size(), 3u) << "first-floor rows with a position row";
  const HakoniwaChara* walker = charaOf(panel, 1);
  // Places are given on a 1386 by 768 design with y pointing down. Centring that width on the 1136
  // wide screen takes (1386 - 1136) / 2 = 125 off x, and y becomes 640 - y. The area from 300 to
  // 500 thus spans x 175 to 375, and its y 400 to 500 becomes 140 to 240.
  EXPECT_GE(walker->position.x, 300 - 125);
  EXPECT_LE(walker->position.x, 500 - 125);
  EXPECT_GE(walker->position.y, 640 - 500);
  EXPECT_LE(walker->position.y, 640 - 400);
  EXPECT_EQ(charaOf(panel, 2)->position, engine::Vec2(800 - 125, 640 - 450));
  EXPECT_EQ(charaOf(panel, 2)->getLocalZOrder(), 7);
  // Place 11 is a line with both ends at y 500, so her x is random but her y is certain.
  EXPECT_FLOAT_EQ(charaOf(panel, 3)->position.y, 640 - 500);
  EXPECT_FALSE(panel->roomLayer()->getChildByTag(10001)->isVisible()) << "a girl at position 1 takes the sofa's place";
  EXPECT_FALSE(panel->roomLayer()->getChildByTag(10004)->isVisible()) << "position 11";
  EXPECT_EQ(panel->roomLayer()->getChildByTag(10000), nullptr) << "a picture that is not there is left out";

  schedule({detail(4, 2, 9, 4, 2), detail(6, 2, 5, 6, 1)});
  panel = enterDorm(2)->panel();
  // Girl 6 is dropped because field 2 has no place 5 in the table, while girl 4 stands at place 9.
  ASSERT_EQ(panel->charas.size(), 1u);
  ASSERT_NE(charaOf(panel, 4), nullptr);
  // Nobody is at place 3 now, so this layer stays. It is hidden below, once a girl stands there.
  EXPECT_TRUE(panel->roomLayer()->getChildByTag(20001)->isVisible());
  schedule({detail(2, 1, 3, 2, 2)});
  panel = enterDorm(2)->panel();
  ASSERT_NE(charaOf(panel, 2), nullptr) << "the first floor's places 1 to 4 are seen upstairs";
  // Her own floor's place 3 has X 800, but upstairs the field 2 row with X 400 is used, giving
  // (275, 220).
  EXPECT_EQ(charaOf(panel, 2)->position, engine::Vec2(400 - 125, 640 - 420)) << "at field 2's position 3";
  EXPECT_FALSE(panel->roomLayer()->getChildByTag(20001)->isVisible());
}

TEST_F(DormTest, a_girl_with_a_comment_talks_after_a_tap_and_the_next_touch_grants_her_experience) {
  schedule({detail(7, 1, 3, 2, 2, static_cast<int>(kNow - 100))});
  HakoniwaDormScene* dorm = enterDorm(1);
  NodeHakoniwa* panel = dorm->panel();
  HakoniwaChara* girl = charaOf(panel, 2);
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->markKind, HakoniwaChara::kMarkAbove);
  EXPECT_TRUE(panel->commentMarks[0]->isVisible());
  DataUser* user = DataUser::getInstance();
  const int expBefore = user->userRankExp;
  const int rankBefore = user->userRank;

  backend.tap(girl->touchPoint());
  EXPECT_EQ(girl->state, HakoniwaChara::kAboutToTalk);
  EXPECT_TRUE(panel->isLocked);
  EXPECT_NE(dorm->getChildByTag(overlay::kCommentLockTag), nullptr);
  // The time is cleared by the tap itself, before she has said a word, so leaving the dorm early
  // does not bring the comment back.
  EXPECT_EQ(fieldOf(storedRow(7), "COMMENT_TIME").asInt(), 0) << "the comment is shown once";
  EXPECT_EQ(fieldOf(storedRow(7), "FIELD_ID").asInt(), 1);
  backend.stepFrames(1);
  EXPECT_FALSE(panel->commentMarks[0]->isVisible());

  backend.tap(girl->touchPoint());
  EXPECT_EQ(girl->state, HakoniwaChara::kAboutToTalk) << "a touch before she talks does nothing";
  EXPECT_EQ(user->userRankExp, expBefore);
  ASSERT_TRUE(backend.stepUntil([girl] { return girl->state == HakoniwaChara::kTalking; }, 40));
  ASSERT_NE(girl->bubble, nullptr);
  // While she talks she is lifted to the popup layer, and the end of the talk must restore the 7
  // from her position row.
  EXPECT_EQ(girl->getLocalZOrder(), overlay::kPopupZ);

  // This point is far from the girl at (675, 190): once she is talking, a touch need not hit her
  // to end the talk.
  backend.tap({100, 100});
  EXPECT_EQ(girl->state, 2) << "back to her action";
  EXPECT_EQ(girl->bubble, nullptr);
  EXPECT_EQ(girl->getLocalZOrder(), 7);
  EXPECT_EQ(user->userRank, rankBefore);
  EXPECT_EQ(user->userRankExp, expBefore + 25) << "her comment's experience";
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_RANK_EXP").asInt(), expBefore + 25) << "and it is saved";
  EXPECT_TRUE(panel->isLocked) << "for two seconds";
  // At 60 frames a second this is just over the two seconds of the lock.
  backend.stepFrames(125);
  EXPECT_FALSE(panel->isLocked);
  EXPECT_EQ(dorm->getChildByTag(overlay::kCommentLockTag), nullptr);
}

TEST_F(DormTest, a_tap_without_a_comment_pauses_her_and_a_miss_does_nothing) {
  schedule({detail(1, 1, 3, 2, 2)});
  NodeHakoniwa* panel = enterDorm(1)->panel();
  HakoniwaChara* girl = charaOf(panel, 2);
  // A full image width to the side of her touch point lies outside the area that reacts.
  backend.tap(girl->touchPoint() + engine::Vec2(girl->imageWidth(), 0));
  EXPECT_EQ(girl->state, 2) << "out of reach";
  backend.tap(girl->touchPoint());
  EXPECT_EQ(girl->state, HakoniwaChara::kPausing);
  EXPECT_FALSE(panel->isLocked);
  backend.stepFrames(60);
  EXPECT_EQ(girl->state, 2) << "back to her action";
}

TEST_F(DormTest, a_first_floor_girl_tapped_upstairs_keeps_her_floor_in_the_store) {
  schedule({detail(3, 1, 3, 2, 2, static_cast<int>(kNow - 100))});
  NodeHakoniwa* panel = enterDorm(2)->panel();
  HakoniwaChara* girl = charaOf(panel, 2);
  ASSERT_NE(girl, nullptr);
  backend.tap(girl->touchPoint());
  ASSERT_EQ(girl->state, HakoniwaChara::kAboutToTalk);
  // She is drawn at field 2's place, yet the tap must save the floor and place of her own row, or
  // she would move upstairs in the store.
  EXPECT_EQ(fieldOf(storedRow(3), "FIELD_ID").asInt(), 1);
  EXPECT_EQ(fieldOf(storedRow(3), "POS_ID").asInt(), 3);
}

TEST_F(DormTest, a_girl_standing_high_shows_her_mark_below_and_talks_in_the_lower_bubble) {
  schedule({detail(4, 2, 9, 2, 2, static_cast<int>(kNow - 100))});
  NodeHakoniwa* panel = enterDorm(2)->panel();
  HakoniwaChara* girl = charaOf(panel, 2);
  ASSERT_NE(girl, nullptr);
  // Place 9 has Y 100, which puts her at 540 on a 640 high screen, leaving no room for a mark or
  // bubble above her.
  EXPECT_EQ(girl->markKind, HakoniwaChara::kMarkBelow);
  EXPECT_EQ(panel->commentMarks[0]->getPosition(), girl->position);
  backend.tap(girl->touchPoint());
  ASSERT_TRUE(backend.stepUntil([girl] { return girl->bubble != nullptr; }, 40));
  EXPECT_EQ(girl->bubble->getPosition(), engine::Vec2(-36, 0));
  // An anchor with y 1 pins the bubble by its top edge, so it hangs downwards.
  EXPECT_EQ(girl->bubble->getAnchorPoint(), engine::Vec2(0.5f, 1));
}

TEST_F(DormTest, the_first_show_walks_the_eight_girls_in_and_then_offers_the_dorm_and_the_room_s_own_girls) {
  AppData::setBool(NodeHakoniwa::kShownKey, false);
  schedule({detail(1, 0, 1, 1, 1, static_cast<int>(kNow - 100))});
  NodeHakoniwa* panel = preview();
  ASSERT_EQ(panel->charas.size(), 8u);
  EXPECT_TRUE(panel->isFirstShow);
  EXPECT_EQ(panel->roomLayer()->getChildByTag(NodeHakoniwa::kToDormButtonTag), nullptr);
  for (HakoniwaChara* chara : panel->charas) EXPECT_EQ(chara->state, HakoniwaChara::kOpening);
  // Kept now because the list is refilled when the show ends. Her node must still be alive when
  // its opacity is read after that.
  HakoniwaChara* lastIn = panel->charas.back();
  ASSERT_EQ(lastIn->charaId, 8);
  backend.tap(panel->charas[0]->touchPoint());
  EXPECT_FALSE(panel->isLocked) << "no taps during the first show";
  // The limit is two minutes at 60 frames a second. The button's arrival is the sign that the show
  // is over.
  ASSERT_TRUE(backend.stepUntil([panel] { return panel->roomLayer()->getChildByTag(NodeHakoniwa::kToDormButtonTag); },
                                60 * 120));
  EXPECT_EQ(lastIn->getOpacity(), 0) << "the last one in has faded out";
  // The room then shows the girl the schedule keeps in it, who can be talked to.
  ASSERT_EQ(panel->charas.size(), 1u);
  HakoniwaChara* resident = panel->charas[0];
  EXPECT_EQ(resident->charaId, 1);
  EXPECT_FALSE(resident->isOpening);
  backend.stepFrames(30);
  EXPECT_EQ(resident->getOpacity(), 255) << "she has faded in";
  backend.tap(resident->touchPoint());
  EXPECT_EQ(resident->state, HakoniwaChara::kAboutToTalk);
  // The shown flag is checked after the panel has left the screen.
  panel->removeFromParent();
  EXPECT_TRUE(AppData::getBool(NodeHakoniwa::kShownKey)) << "once";
}

TEST_F(DormTest, a_floor_entered_before_the_home_room_s_opening_shows_its_girls_and_leaves_the_opening_to_come) {
  AppData::setBool(NodeHakoniwa::kShownKey, false);
  schedule({detail(2, 1, 3, 2, 2, static_cast<int>(kNow - 100))});
  NodeHakoniwa* panel = enterDorm(1)->panel();
  // The flag is unset here too, but the opening belongs to room 0, so a floor shows its scheduled
  // girls at once.
  EXPECT_FALSE(panel->isFirstShow);
  ASSERT_EQ(panel->charas.size(), 1u);
  EXPECT_EQ(panel->charas[0]->state, 2);
  backend.tap(panel->charas[0]->touchPoint());
  EXPECT_EQ(panel->charas[0]->state, HakoniwaChara::kAboutToTalk) << "she can be talked to";
}

TEST_F(DormTest, the_home_preview_adds_three_extra_figures_only_when_every_girl_is_away) {
  struct Case {
    FieldMapList rows;
    size_t charas;
  };
  // Action 7 counts as being away. No rows gives 0 + 3 figures. With both girls away, only girl 1
  // belongs to field 0, giving 1 + 3 = 4. In the last case girl 2 is at home on another floor,
  // which is enough to keep the extras out, leaving 1.
  for (const Case& c : {Case{{}, 3}, Case{{detail(1, 0, 1, 1, 7), detail(2, 1, 1, 2, 7)}, 4},
                        Case{{detail(1, 0, 1, 1, 7), detail(2, 1, 1, 2, 1)}, 1}}) {
    schedule(c.rows);
    NodeHakoniwa* panel = preview();
    EXPECT_EQ(panel->charas.size(), c.charas) << c.rows.size();
    int extras = 0;
    for (HakoniwaChara* chara : panel->charas) {
      if (!chara->isSubChara) continue;
      ++extras;
      EXPECT_FALSE(chara->setTouche()) << "extra figures do not react";
      if (chara->subCharaId == 1) {
        // This is the point at place 3 of field 0, so the figure's position can be checked
        // exactly.
        EXPECT_EQ(chara->position, engine::Vec2(520 - 125, 640 - 400));
      }
    }
    EXPECT_EQ(extras, c.charas == 1 ? 0 : 3);
    EXPECT_NE(panel->roomLayer()->getChildByTag(NodeHakoniwa::kToDormButtonTag), nullptr);
  }
}

TEST_F(DormTest, the_dorm_s_buttons_change_floors_and_go_home) {
  HakoniwaDormScene* dorm = enterDorm(0);
  EXPECT_EQ(DataUser::getInstance()->hakoniwaRoom, 2) << "a dorm entered from a link opens upstairs";
  EXPECT_EQ(dorm->panel()->roomMode, 2);
  engine::Node* frame = dorm->getChildByTag(HakoniwaDormScene::kFloorFrameTag);
  ASSERT_NE(frame->getChildByTag(HakoniwaDormScene::kFirstFloorButtonTag), nullptr);
  // Clears the lock directly, so that the floor button is tested without waiting for the panel to
  // unlock.
  dorm->panel()->isLocked = false;
  // The point is given in the frame's own coordinates and converted, so the tap follows the frame
  // wherever it sits on screen.
  const engine::Vec2 downstairs = frame->convertToWorldSpace({24, 41});
  backend.tap(downstairs);
  backend.stepFrames(2);
  dorm = dynamic_cast<HakoniwaDormScene*>(Base::getRunningBase());
  ASSERT_NE(dorm, nullptr);
  EXPECT_EQ(dorm->panel()->roomMode, 1);
  backend.tap({568 + 490, 61});
  backend.stepFrames(2);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 0);
}

}  // namespace

TEST_F(DormTest, a_talk_that_lifts_the_rank_counts_the_mini_header_up_and_then_shows_the_new_rank) {
  DataUser* user = DataUser::getInstance();
  // Ten points short of rank 2, so that the comment's 25 points carry her listener over the
  // threshold.
  user->userRankExp = 90;
  user->updateUserStatus();
  schedule({detail(7, 1, 3, 2, 2, static_cast<int>(kNow - 100))});
  HakoniwaDormScene* dorm = enterDorm(1);
  HakoniwaChara* girl = charaOf(dorm->panel(), 2);
  ASSERT_NE(girl, nullptr);
  auto* mini = dynamic_cast<NodeCommonMiniHeader*>(dorm->getChildByTag(overlay::kMiniHeaderTag));
  ASSERT_NE(mini, nullptr);
  // The resting place off screen, taken before the talk so that both the slide in and the slide
  // out can be measured against it.
  const float parkedX = mini->getPositionX();
  backend.tap(girl->touchPoint());
  ASSERT_TRUE(backend.stepUntil([girl] { return girl->state == HakoniwaChara::kTalking; }, 40));
  backend.tap({100, 100});
  EXPECT_EQ(user->userRank, 2) << "90 + 25 passes 100";
  EXPECT_EQ(mini->countUpState, NodeCommonHeader::kCountUpRunning);
  backend.stepFrames(20);
  EXPECT_FLOAT_EQ(mini->getPositionX(), parkedX + 1136) << "the mini header slid in for the grant";
  EXPECT_EQ(dorm->getChildByTag(overlay::kRankUpTag), nullptr) << "not before the star has arrived";
  ASSERT_TRUE(backend.stepUntil([dorm] { return dorm->getChildByTag(overlay::kRankUpTag) != nullptr; }, 90));
  ASSERT_TRUE(backend.stepUntil([mini, parkedX] { return mini->getPositionX() == parkedX; }, 60))
      << "and slides out again";
  // Waits for the count-up to finish, since the labels reach their final text only then.
  ASSERT_TRUE(backend.stepUntil([mini] { return mini->countUpState == NodeCommonHeader::kCountUpNormal; }, 400));
  EXPECT_EQ(mini->rankExp.rankLabel->getString(), "2");
  // The grant passes the threshold by just 15 points, but rank 2 has no successor in the table, so
  // the label shows a full bar instead.
  EXPECT_EQ(mini->rankExp.expLabel->getString(), "200/200") << "the last rank of the table keeps its full bar";
}
