// The events as a player opens them from the home banners: the score event's top with its
// participation bonus and next-reward popups, the ranking on the player's own page and past
// the end, the high scores, the reward tabs, the rule pages, the ended events' result
// animations and their tops once settled, and each kind's gain panel after its live,
// photographed for the gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/NodeQuery.h"
#include "scenes/event/GameExchangeEventTopScene.h"
#include "scenes/event/GameLevelUpEventTopScene.h"
#include "scenes/event/GameScoreEventTopScene.h"
#include "scenes/event/GameTeamScoreEventTopScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/event/NodeGameExchangeEventTop.h"
#include "scenes/event/NodeGameLevelUpEventTop.h"
#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/event/NodeGameScoreEventTop.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/top/Top.h"
#include "support/HomeVisit.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

// A board's rows read inside it, not on its rims.
constexpr float kRowsClearOfTheRim = 12;
// The paper a button keeps round it on its frame, clear of the rim.
constexpr float kPaperRoundAButton = 8;

// The walks share these steps and checks. An ASSERT inside a void helper leaves only that helper,
// so a walk that must stop with it wraps the call in ASSERT_NO_FATAL_FAILURE. Helpers that end at
// home let the next banner be tapped straight after them.
class EventGallery : public GalleryWalk {
 protected:
  // The first rule page's picture spells out what the page explains: a heading and at least
  // two rules, each wholly on the screen.
  void expectRulesSpelledOut() {
    // The page is looked up by its picture, so the rule pages must be open, at their first page,
    // when this is called.
    engine::Node* picture = shownPicture("image/event/rule/rule1_1.png");
    ASSERT_NE(picture, nullptr) << "no rule picture";
    size_t words = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      // The bool adds 1 for a text printed on this very picture and wholly on the screen, so words
      // of the page behind it do not count.
      words += text.picture == picture && inside(text.box, screenBox());
    }
    EXPECT_GE(words, 3u) << "the rule picture carries no rules";
  }
  // The level-up page's rates reach nearly to the screen's foot: beside them the page's paper
  // runs down to it, so no band passes under them.
  void expectNoBandUnderTheRates() {
    const engine::Rect besideTheRates{160, 0, 340, 20};
    // The labels are left out of the drawing, or their letters would be counted as something lying
    // on the paper.
    const ScreenFrame behind = drawnWithout(labelsOf(shownTexts(engine::Director::getInstance()->getRunningScene())));
    const PixelBox foot = behind.pixelsOf(besideTheRates);
    // An empty box has no area to measure, and the comparison below could then hold without a
    // pixel having been looked at.
    ASSERT_FALSE(foot.empty());
    // The limit grows with the strip's area, so it stays the same share whatever size the screen
    // is drawn at.
    EXPECT_LE(offGround(behind, foot, isPaper), areaOf(foot) * kOffGroundShare) << "a band runs along the foot beside the rates";
  }
  // A walk may move the clock on to an event's results.
  void TearDown() override {
    // The clock is fixed through a static call, so the set time would outlive this fixture and
    // reach the next test. TearDown also runs after a failed ASSERT, which is why the release
    // stands here and not at the end of the walk.
    engine::Clock::release();
    GalleryWalk::TearDown();
  }
  // Serves the banners that lead to GameScoreEventTopScene only; the other kinds of event have
  // scenes of their own and are opened with tapHomeBanner. It must be called at home.
  void openBanner(int bannerId) {
    ASSERT_TRUE(tapHomeBanner(bannerId));
    ASSERT_TRUE(reach<GameScoreEventTopScene>());
    // The scene can be running before its panel is made, and the walks read topPanel right after
    // this returns.
    ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->topPanel != nullptr; }));
    settle(40);
  }
  // The reward card's skill and centre-skill texts read on the information frame's paper.
  void expectCardInfoOnPaper() {
    // Used for the score event's reward card and for the exchange event's, so both cards have to
    // show these same two texts.
    for (const char* detail : {"スコアが上がる", "ステータスが上がる"}) expectOnPaper(detail);
    // Each skill stands framed with its detail, apart from the row above it.
    expectRimBetween("ボーカル", "スキル");
    expectRimBetween("スコアが上がる", "センター");
  }
  // Drawn without the labels, a rim crosses the column of the lower text between the two.
  void expectRimBetween(const std::string& upper, const std::string& lower) {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    const auto find = [&](const std::string& text) {
      // The whole text has to match, and the first match in the list is taken. The iterators found
      // point into texts, so that list must live to the end of the check.
      return std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.text == text; });
    };
    const auto over = find(upper);
    const auto under = find(lower);
    ASSERT_NE(over, texts.end()) << "\"" << upper << "\" is not shown";
    ASSERT_NE(under, texts.end()) << "\"" << lower << "\" is not shown";
    // Y grows upwards, so the gap runs from the lower text's top to the upper text's foot. With
    // the upper text's foot at 300 and the lower one's top at 284 it is 16; zero or less means
    // they touch, overlap or stand the other way round.
    const float gap = over->box.getMinY() - under->box.getMaxY();
    ASSERT_GT(gap, 0) << "\"" << upper << "\" stands not over \"" << lower << "\"";
    const ScreenFrame behind = drawnWithout(labelsOf(texts));
    // A strip one unit wide, up from the lower text's top through the gap: with the numbers above,
    // from 284 to 300. It has to be free of letters, hence the drawing without labels.
    const PixelBox column = behind.pixelsOf({under->box.getMidX(), under->box.getMaxY(), 1, gap});
    // One pixel that is not paper is enough, as a rim may be thin.
    EXPECT_GT(offGround(behind, column, isPaper), 0) << "no rim parts \"" << upper << "\" from \"" << lower << "\"";
  }
  // From the live select: the song's live played and its results walked, the event's gain
  // panel photographed once it has counted everything.
  void playAndShoot(int musicId, const std::string& gainPanel, int number, const std::function<void()>& check = {}) {
    // Starts at the live select and ends at home. The caller has to have reached the live select
    // already, by the event's own button or by home's live button.
    ASSERT_TRUE(startLiveOnSong(musicId));
    ASSERT_TRUE(reach<GameLiveScene>());
    ASSERT_TRUE(playLiveToTheEnd());
    ASSERT_TRUE(reach<GameLiveResultScene>());
    // Stays false when the walk through the results never meets the wanted panel, which would
    // otherwise pass unnoticed with no picture taken.
    bool shot = false;
    ASSERT_TRUE(walkResultPanels([&](const std::string& name) {
      if (name != gainPanel) return;
      shoot(number, "event-gain", gainPanel);
      // Runs while the gain panel is still on the screen, so the check can look at its labels;
      // after walkResultPanels moves on they may be gone.
      if (check) check();
      shot = true;
    }));
    // Only noted, not fatal, so the walk still finds its way home for the steps that follow.
    EXPECT_TRUE(shot) << gainPanel;
    // The tap is itself the condition: it is tried again at each step until the button is there to
    // be hit. The longer time limit is given for this wait alone.
    ASSERT_TRUE(stepUntil([this] { return tapPicture("image/system/btn_home.png"); }, Seconds(300)));
    ASSERT_NE(waitForHome(backend), nullptr);
  }
  // Home's live button, on to the normal songs: the lives of the event opened last.
  void playNormalLiveAndShoot(const std::string& gainPanel, int number, const std::function<void()>& check = {}) {
    // Home may be running before its live button exists, so both are asked for, the scene first
    // because the second question reads through it.
    ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
    settle();
    ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
    ASSERT_TRUE(reach<GameLiveSelectScene>());
    ASSERT_TRUE(chooseNormalSongs());
    // From here on it is the same walk as for an event's own live, with the check handed through.
    playAndShoot(0, gainPanel, number, check);
  }
  // The result animation's title (number) and its rank and points (number + 1), tapped
  // through until it has closed.
  void shootResultAnimation(int number, const std::string& screen) {
    // The animation has to be open already; this helper does not wait for it to appear.
    ASSERT_NE(animation(), nullptr);
    // Pictures are taken only in the two states that wait for a tap, when the animation has come
    // to rest. It is looked up anew at each step, since the second tap ends with it gone from the
    // scene and a kept pointer would then be stale.
    ASSERT_TRUE(stepUntil([this] { return animation()->state == NodeGameScoreEventResultAnimation::kWaitTap; }));
    shoot(number, screen, "title");
    tapAt({568, 320});
    ASSERT_TRUE(stepUntil([this] { return animation()->state == NodeGameScoreEventResultAnimation::kWaitClose; }));
    shoot(number + 1, screen, "rank-and-points");
    tapAt({568, 320});
    ASSERT_TRUE(stepUntil([this] { return animation() == nullptr; }));
  }
  NodeGameScoreEventResultAnimation* animation() {
    // Found by its type anywhere under the running scene, so the same helper serves the score
    // event and the team event. With none in the scene the result is nullptr, which
    // shootResultAnimation takes as closed.
    return dynamic_cast<NodeGameScoreEventResultAnimation*>(
        engine::findNode(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
          return dynamic_cast<NodeGameScoreEventResultAnimation*>(node) != nullptr;
        }));
  }
};

TEST_F(EventGallery, the_score_event_screens_and_the_result_animation_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  // The standing is set before the banner is tapped, so that the event's top opens with it. Its
  // 420 lies below the 500 points of the next reward, which leaves that reward still to be reached
  // when its popup is photographed.
  server->setEventStanding(self, "scoreevent", 1, 420, 612000, 0);
  ASSERT_NO_FATAL_FAILURE(openBanner(5));
  shoot(1100, "score-event", "participation-bonus");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  shoot(1101, "score-event", "top-points");
  const NodeGameScoreEventTop* top = running<GameScoreEventTopScene>()->topPanel;
  EXPECT_GT(top->pointsToNextStory, 0) << "a story among the rewards still to reach";
  // The expected text is made from the panel's own value, commas included, so the check holds
  // whatever the distance to the next story is.
  EXPECT_TRUE(hasText(Manager::getCommaFormat(top->pointsToNextStory))) << "the points to it on the story frame";
  EXPECT_TRUE(pictureWordsStandClear("スコアイベント")) << "the event's visual beside its panels";
  // The story button stands on its frame's paper, clear of the rim round it.
  engine::Node* story = shownPicture("image/event/score/1/sell_eventstory.png");
  ASSERT_NE(story, nullptr) << "no story button";
  expectLaidOnPaper({story}, kPaperRoundAButton);
  ASSERT_TRUE(tapPicture("image/event/btn_confirm.png"));
  shoot(1102, "score-event", "next-reward");
  // The next reward, at 500 points, gives two gacha tickets: its count stands beside its icon.
  expectIconBefore("×2");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  // No tap turns the board from points to ranks: it is enough to let its own number of frames go
  // by.
  backend.stepFrames(NodeGameScoreEventTop::kBoardFrames);
  shoot(1111, "score-event", "top-ranks");

  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  // The list is a panel within the same scene, so reaching a scene would not tell when it has
  // opened.
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rankingList != nullptr; }));
  shoot(1103, "score-ranking", "first-page");
  ASSERT_TRUE(tapPicture("image/event/btn_ranking_change1.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(1104, "score-ranking", "own-page");
  // Goes on from the player's own page towards the end of the ranking. Loading has to finish after
  // each tap, so that the next one meets the new page's button.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(tapPicture("image/event/btn_right2.png"));
    ASSERT_TRUE(waitWhileLoading());
  }
  ASSERT_TRUE(tapPicture("image/event/btn_right.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(1105, "score-ranking", "past-the-end");
  ASSERT_TRUE(tapPicture("image/event/btn_ranking_top_2_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(1106, "score-ranking", "high-scores");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(40);

  ASSERT_TRUE(tapPicture("image/event/btn_reward.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameScoreEventTopScene>()->rewardList != nullptr; }));
  shoot(1107, "score-rewards", "points");
  ASSERT_TRUE(tapPicture("image/event/btn_reward_top_2_off.png"));
  shoot(1108, "score-rewards", "point-ranks");
  ASSERT_TRUE(tapPicture("image/event/btn_reward_top_4_off.png"));
  shoot(1109, "score-rewards", "community");
  ASSERT_TRUE(tapPicture("image/event/btn_card_info.png"));
  shoot(1112, "score-rewards", "card-info");
  expectCardInfoOnPaper();
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(40);

  ASSERT_TRUE(tapPicture("image/event/btn_rule.png"));
  shoot(1110, "rule-pages", "first");
  expectRulesSpelledOut();
  // Three taps lead through the rule pages and out of them: the last one leaves the event's top,
  // where the home button is tapped next. The button is looked at before each tap, as it lies over
  // a different page each time.
  for (int i = 0; i < 3; ++i) {
    settle();
    // Comparing with an empty list, rather than asking for a size of 0, lets a failure print the
    // words that lie under the button.
    EXPECT_EQ(textsUnderPicture("image/event/rule/btn_next.png"), std::vector<std::string>()) << "rule page " << i + 1;
    ASSERT_TRUE(tapPicture("image/event/rule/btn_next.png"));
  }
  settle(40);

  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_NE(waitForHome(backend), nullptr);
  // A second score event, behind another banner, plays its result animation when it opens. Its
  // standing must therefore be in place before the banner is tapped, or the animation would have
  // other figures to show.
  server->setEventStanding(self, "scoreevent", 3, 25000, 910000, 0);
  ASSERT_NO_FATAL_FAILURE(openBanner(9));
  ASSERT_NO_FATAL_FAILURE(shootResultAnimation(1120, "score-result"));
  shoot(1122, "score-event", "results-out");
  expectWrittenInBothHalves("image/event/frame_top_personal_2.png");
  for (const char* caption : {"ポイント", "ハイスコア"}) {
    // Two separate demands on each caption: a label must stand on its line, and no text may crowd
    // it.
    EXPECT_TRUE(labelBeside(caption)) << "no rank stands on the line of " << caption;
    EXPECT_EQ(textsTouching(caption, kApart), std::vector<std::string>()) << caption;
  }
  expectNothingMissing();
}

TEST_F(EventGallery, the_exchange_and_level_up_tops_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  server->setEventStanding(self, "exchangeevent", 1, 1200, 0, 0);
  // Not openBanner, which would wait for the score event's scene.
  ASSERT_TRUE(tapHomeBanner(6));
  ASSERT_TRUE(reach<GameExchangeEventTopScene>());
  ASSERT_TRUE(stepUntil([] { return running<GameExchangeEventTopScene>()->panel != nullptr; }));
  shoot(1130, "exchange-event", "list");
  ASSERT_TRUE(tapPicture("image/event/btn_card_info.png"));
  shoot(1133, "exchange-event", "card-info");
  expectCardInfoOnPaper();
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  ASSERT_TRUE(tapPicture("image/event/btn_exchange.png", 1));
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_plus.png"));
  shoot(1131, "exchange-event", "choose-count");
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_yes.png"));
  // The exchange goes through a loading phase first; the frames stepped after it give the popup
  // time to come up before its picture is taken.
  ASSERT_TRUE(waitWhileLoading());
  backend.stepFrames(90);
  shoot(1132, "exchange-event", "gained");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_NE(waitForHome(backend), nullptr);

  server->setEventStanding(self, "levelupevent", 1, 600, 0, 0);
  // Added before the banner is tapped, so the event's top opens with the item already owned.
  DataUser::getInstance()->addItemByType(2, 3, 1);
  ASSERT_TRUE(tapHomeBanner(8));
  ASSERT_TRUE(reach<GameLevelUpEventTopScene>());
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->panel != nullptr; }));
  shoot(1140, "levelup-event", "rules-first-visit");
  // On a first visit the rule pages open by themselves, without a tap on a rule button. They cover
  // the event's top, so the three taps below have to come before anything on it can be used.
  expectRulesSpelledOut();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapPicture("image/event/rule/btn_next.png"));
  shoot(1141, "levelup-event", "no-target");
  ASSERT_TRUE(tapPicture("image/event/levelup/btn_charaplus.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList != nullptr; }));
  shoot(1142, "levelup-event", "target-list");
  NodeGameLessonCharaList* list = running<GameLevelUpEventTopScene>()->targetList;
  // The first entry is read next, and front() on an empty list is undefined.
  ASSERT_FALSE(list->shown.empty());
  // The entries of shown are indices into buttons: if the first is 7, buttons[7] is tapped, not
  // buttons[0]. The button's own origin is turned into a place on the screen for the tap.
  tapAt(list->buttons[static_cast<size_t>(list->shown.front())]->convertToWorldSpace({0, 0}));
  // The choice closes the list and clears targetList, so the list pointer taken above must not be
  // used after this.
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList == nullptr; }));
  shoot(1143, "levelup-event", "target");
  // What the target still needs stands on one line just after "あと"; its skill stands off
  // the screen's edge, under its card.
  constexpr float kRemainingReach = 12;
  // The box is given as x, y, width and height: it spans x from 390 to 490 and y from 290 to 330.
  // The row check further down spans x from 140 to 500 at the same height and so takes in this
  // part too.
  expectNumbersCaptionedIn({390, 290, 100, 40}, "the experience still needed", kRemainingReach);
  constexpr float kOffTheEdge = 100;
  const auto shown = shownTexts(engine::Director::getInstance()->getRunningScene());
  // The level is part of the text, so a target with the same skill at another level is not found.
  const auto skill = std::find_if(shown.begin(), shown.end(), [](const ShownText& t) { return t.text == "コンボキープ（Lv.1/10）"; });
  // Fatal, because the skill's box is read next and the end of the list has none.
  ASSERT_NE(skill, shown.end()) << "the target's skill is not shown";
  EXPECT_GT(skill->box.getMinX(), kOffTheEdge) << "the target's skill at " << describe(skill->box);
  // A won reward's stamp leaves its icon's name readable.
  EXPECT_EQ(textsUnderPicture("image/event/icon_get.png"), std::vector<std::string>());
  // The target's level and the experience to its next, on their row under its card.
  expectNumbersCaptionedIn({140, 290, 360, 40}, "the target's level row");
  expectAcrossTheirWindow("image/event/frame_reward_pt_1.png");
  expectNoBlackBands();
  for (const char* rarity : {"N", "R", "SR", "UR"}) expectWordsStandOut(rarity);
  expectNoBandUnderTheRates();
  expectNothingMissing();
}

TEST_F(EventGallery, the_team_score_event_screens_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapHomeBanner(7));
  ASSERT_TRUE(reach<GameTeamScoreEventTopScene>());
  // A player without a team meets the team choice first; topPanel is waited for only after a team
  // is confirmed.
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>()->teamSelect != nullptr; }));
  settle(40);
  shoot(1150, "team-event", "start");
  ASSERT_TRUE(tapPicture("image/event/team_score/1/tap_to_start.png"));
  settle(30);
  shoot(1151, "team-event", "team-choice");
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_team3.png"));
  shoot(1152, "team-event", "confirm-team");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // The scene stays the same one through the choice, so its panel can be asked for without
  // checking that the scene is running.
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>()->topPanel != nullptr; }));
  settle(40);
  shoot(1153, "team-event", "participation-bonus");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  shoot(1154, "team-event", "top-points");
  EXPECT_TRUE(pictureWordsStandClear("チーム対抗イベント")) << "the event's visual beside its panels";
  for (const char* rank : {"1位", "2位", "3位"}) EXPECT_TRUE(labelBeside(rank)) << "the team the board ranks " << rank;
  expectLettersClearOfTheEdges("image/event/team_score/frame_team_top_all_1.png", kRowsClearOfTheRim);
  // The team board turns after the same number of frames as the score event's.
  backend.stepFrames(NodeGameScoreEventTop::kBoardFrames);
  shoot(1155, "team-event", "top-ranks");

  ASSERT_TRUE(tapPicture("image/event/btn_ranking.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>()->rankingList != nullptr; }));
  settle(40);
  shoot(1156, "team-ranking", "teams");
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_ranking_top_2_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(1157, "team-ranking", "team-points");
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_ranking_top_3_off.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(1158, "team-ranking", "high-scores");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(40);

  ASSERT_TRUE(tapPicture("image/event/btn_reward.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>()->rewardList != nullptr; }));
  settle(40);
  shoot(1160, "team-rewards", "points");
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_reward_top_2_off.png"));
  shoot(1161, "team-rewards", "all-player-ranks");
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_reward_top_3_off.png"));
  shoot(1162, "team-rewards", "team-ranks");
  ASSERT_TRUE(tapPicture("image/event/team_score/btn_team_reward_top_4_off.png"));
  shoot(1163, "team-rewards", "high-score-ranks");
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(40);

  // The player's lives while it ran; then the day the results are out, to which home leads.
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  // Set only after the screens above were photographed, so those show the player without these
  // figures.
  server->setEventStanding(self, "teamscoreevent", 1, 30000, 900000, 3);
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_NE(waitForHome(backend), nullptr);
  ASSERT_TRUE(tapHomeBanner(7));
  // The tap has only just left home, so the scene may not be running yet: it is tested first, and
  // the && keeps topPanel from being read through a null pointer. With a team already chosen the
  // event opens at its top, with no team choice between.
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>() && running<GameTeamScoreEventTopScene>()->topPanel; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_NE(waitForHome(backend), nullptr);
  // The clock moves before home is entered again, because it is home's checks on entry that find
  // the results and lead to the event.
  engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({2036, 1, 3, 12, 0})));
  Manager::gotoScene(0);
  ASSERT_TRUE(passHomeChecksUntil([] { return running<GameTeamScoreEventTopScene>() != nullptr; }));
  // The scene is reached before its animation is there, and shootResultAnimation needs it at once.
  ASSERT_TRUE(stepUntil([this] { return animation() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(shootResultAnimation(1164, "team-result"));
  settle(40);
  shoot(1166, "team-event", "results-out");
  expectNothingMissing();
}

TEST_F(EventGallery, the_score_and_team_score_lives_count_their_points_on_the_result_screen) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  openBanner(5);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/score/1/btn_go_event1.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  // The event's own button has led to the live select, so playAndShoot is called directly, without
  // the way over home's live button. It ends at home, where the next banner is tapped.
  ASSERT_NO_FATAL_FAILURE(playAndShoot(4, "score-event", 1180));

  ASSERT_TRUE(tapHomeBanner(7));
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>() && running<GameTeamScoreEventTopScene>()->teamSelect; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/event/team_score/1/tap_to_start.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_team1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameTeamScoreEventTopScene>() && running<GameTeamScoreEventTopScene>()->topPanel; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/event/team_score/1/btn_go_event1.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_NO_FATAL_FAILURE(playAndShoot(5, "team-score-event", 1181));
  expectNothingMissing();
}

TEST_F(EventGallery, the_exchange_and_level_up_lives_count_their_points_on_the_result_screen) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapHomeBanner(6));
  ASSERT_TRUE(stepUntil([] { return running<GameExchangeEventTopScene>() && running<GameExchangeEventTopScene>()->panel; }));
  settle(40);
  // Opening the event and going back is all that is needed here: it makes this the event opened
  // last, whose gain panel the live then shows.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_NE(waitForHome(backend), nullptr);
  ASSERT_NO_FATAL_FAILURE(playNormalLiveAndShoot("exchange-event", 1182));

  DataUser::getInstance()->addItemByType(2, 3, 1);
  ASSERT_TRUE(tapHomeBanner(8));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>() && running<GameLevelUpEventTopScene>()->panel; }));
  settle();
  // A first visit again, so the rule pages have to be tapped away before the target can be chosen.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapPicture("image/event/rule/btn_next.png"));
  ASSERT_TRUE(tapPicture("image/event/levelup/btn_charaplus.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList != nullptr; }));
  settle(40);
  NodeGameLessonCharaList* list = running<GameLevelUpEventTopScene>()->targetList;
  ASSERT_FALSE(list->shown.empty());
  tapAt(list->buttons[static_cast<size_t>(list->shown.front())]->convertToWorldSpace({0, 0}));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList == nullptr; }));
  settle();
  // Tapped until it takes, as the home button may not be there to hit as soon as the list has
  // closed.
  ASSERT_TRUE(stepUntil([this] { return tapPicture("image/system/btn_home.png"); }));
  ASSERT_NE(waitForHome(backend), nullptr);
  // The checks run inside the result walk, with the gain panel just photographed still shown.
  ASSERT_NO_FATAL_FAILURE(playNormalLiveAndShoot("level-up-event", 1183, [this] {
    // The card's stats read as the game names them, each clear of its figure.
    for (const char* stat : {"ライフ", "ボーカル", "パフォーマンス", "ビジュアル"}) {
      // A stat has to have a figure next to it and yet touch no other text, so a figure printed
      // into its name fails as well as a missing one.
      EXPECT_TRUE(labelBeside(stat)) << stat << " is not shown with its figure";
      EXPECT_EQ(textsTouching(stat, kApart), std::vector<std::string>()) << stat;
    }
    // The level-up mark stands on the card's own frame, not across the gap beside it.
    expectWordsOnPaper("LEVEL UP!");
    // The next reward, at 100 points, gives one jewel: its count stands beside its icon.
    expectIconBefore("×1");
  }));
  expectNothingMissing();
}

TEST_F(EventGallery, the_login_event_card_shows_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // The scene is entered directly rather than through home's checks, so the login event's data is
  // filled in by hand first.
  user->loginEventInfo = user->loginEventCheck(0);
  Manager::gotoScene(4);
  ASSERT_TRUE(reach<LoginEventScene>());
  ASSERT_TRUE(stepUntil([] { return running<LoginEventScene>()->todayStamp != nullptr; }));
  // A fixed number of frames after the stamp appears, to catch it while it is still moving.
  backend.stepFrames(40);
  shoot(1170, "login-event", "stamp-arriving");
  // The child with this tag comes up once the stamp is down; it holds the reward and the button
  // tapped below.
  ASSERT_TRUE(stepUntil([] { return running<LoginEventScene>()->getChildByTag(99999993) != nullptr; }));
  backend.stepFrames(20);
  shoot(1171, "login-event", "reward");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  shoot(1172, "login-event", "stamped");
  // Each stamp lies on the slot of its day, which names the day's reward.
  const FieldMapList& days = running<LoginEventScene>()->pageRows;
  const std::vector<std::string> slots = wordsUnder("image/event/login/icon_get_event.png");
  // Slot i is compared with day i, so both lists must be in the same order, and equal lengths keep
  // slots[i] in range.
  ASSERT_EQ(slots.size(), days.size());
  for (size_t i = 0; i < days.size(); ++i) {
    // Searching back from position 0 can only match at the start, so this asks whether the slot
    // begins with its day. For DAY 1 it must begin with "1日目" and a line break; "11日目" does not
    // pass.
    EXPECT_EQ(slots[i].rfind(std::to_string(fieldOf(days[i], "DAY").asInt()) + "日目\n", 0), 0u) << slots[i];
    // The line break makes the count stand on a line of its own at the end: for ITEM_NUM 2 the
    // slot has to end in a line reading just "×2".
    const std::string reward = "\n×" + std::to_string(fieldOf(days[i], "ITEM_NUM").asInt());
    EXPECT_TRUE(slots[i].ends_with(reward)) << slots[i];
  }
  expectNothingMissing();
}

}  // namespace
