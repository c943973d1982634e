// The common header, the mini header and the home button.
#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/NodeQuery.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/NodeCommonHeader.h"
#include "framework/NodeCommonMiniHeader.h"
#include "framework/OverlayTags.h"
#include "framework/RankExpCountUp.h"
#include "support/ScreenFixture.h"

namespace {

// Gives the user state known figures before the screen starts, so every expected label and bar
// width can be worked out by hand.
class Header : public ScreenFixture {
 protected:
  void SetUp() override {
    // Held still, so that the stamina timer reads the same whole second however long a frame takes.
    engine::Clock::fix(static_cast<double>(engine::Clock::now()));
    DataUser* user = DataUser::getInstance();
    user->setUserStatus();
    // Assigned after setUserStatus, so these values hold whatever that call fills in.
    user->userRank = 5;
    user->userRankExp = 90;
    user->userRankExpMax = 100;
    user->userStamina = 10;
    user->userStaminaMax = 12;
    user->systemStaminaUpTime = static_cast<double>(engine::Clock::now());
    user->userCoin = 1234567;
    user->userCandy = 50;
    user->userFreeCandy = 10;
    screen = runRecordingScreen();
  }

  // The fixed clock is global and would otherwise stay still for the tests that follow.
  void TearDown() override { engine::Clock::reset(); }

  // Shows the header if there is none and returns it. Calling it again gives the same header, so a
  // test that needs a newly built one removes the old one first.
  NodeCommonHeader* header() {
    screen->showCommonHeader();
    return dynamic_cast<NodeCommonHeader*>(screen->getChildByTag(overlay::kCommonHeaderTag));
  }

  // A bar is filled by cropping its texture, so the width of the texture rectangle is the length
  // shown.
  static float barWidth(engine::Node* bar) { return dynamic_cast<engine::Sprite*>(bar)->getTextureRect().size.width; }

  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(Header, shows_the_figures_of_the_user_state_and_follows_them_every_frame) {
  NodeCommonHeader* shown = header();
  ASSERT_NE(shown, nullptr);
  // The jewel figure below is the sum of both kinds, 50 + 10 = 60. The timer reads a full six
  // minutes because the stamina time equals the fixed clock, and the bar is 90/100 of 134, or
  // 120.6 wide.
  EXPECT_EQ(shown->getPosition(), engine::Vec2(16, 229 + 320));
  EXPECT_EQ(shown->rankExp.rankLabel->getString(), "5");
  EXPECT_EQ(shown->rankExp.expLabel->getString(), "90/100");
  EXPECT_EQ(shown->coinLabel->getString(), "1,234,567");
  EXPECT_EQ(shown->jewelLabel->getString(), "60");
  EXPECT_EQ(shown->staminaLabel->getString(), "10");
  EXPECT_EQ(shown->maxStaminaLabel->getString(), "/12");
  // The maximum is aligned by its right edge: whatever the width of the text, it ends at 395.
  EXPECT_FLOAT_EQ(shown->maxStaminaLabel->getPositionX() + shown->maxStaminaLabel->getContentSize().width, 395);
  EXPECT_EQ(shown->staminaTimerLabel->getString(), "あと06:00");
  EXPECT_FLOAT_EQ(barWidth(shown->rankExp.expBar), 0.9f * 134);

  // The header reads the user state again in every frame, so one step is enough to show the new
  // figures.
  DataUser::getInstance()->userCoin = 99;
  DataUser::getInstance()->userFreeCandy = -5;
  backend.stepFrames(1);
  EXPECT_EQ(shown->coinLabel->getString(), "99");
  EXPECT_EQ(DataUser::getInstance()->userFreeCandy, 0) << "negative jewels are clamped";
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_FREE_CANDY").asInt(), 0) << "and saved";

  screen->showCommonHeader();
  int headers = 0;
  // The comparison counts as 0 or 1, so the sum is the number of headers; a second show must not
  // add another.
  for (engine::Node* child : screen->getChildren()) headers += child->getTag() == overlay::kCommonHeaderTag;
  EXPECT_EQ(headers, 1);
}

TEST_F(Header, sizes_and_places_follow_the_width_of_the_figures) {
  struct Case {
    int expMax, staminaMax, coins;
    int expSize;
    float expY, staminaY, coinX;
  };
  // The two cases lie on either side of each limit. From 9999 to 10000 the experience text shrinks
  // from 20 to 16, from 99 to 100 the stamina text drops from 32 to 29, and an eighth coin digit
  // moves the coins from 300 to 307.
  for (const Case& c : {Case{9999, 99, 9999999, 20, 32, 32, 300}, Case{10000, 100, 10000000, 16, 29, 29, 307}}) {
    DataUser* user = DataUser::getInstance();
    user->userRankExpMax = c.expMax;
    user->userStaminaMax = c.staminaMax;
    user->userCoin = c.coins;
    // Without this, showCommonHeader would keep the header of the previous case.
    screen->removeChildByTag(overlay::kCommonHeaderTag);
    NodeCommonHeader* shown = header();
    EXPECT_EQ(shown->rankExp.expLabel->getSystemFontSize(), c.expSize) << c.expMax;
    EXPECT_EQ(shown->rankExp.expLabel->getPositionY(), c.expY) << c.expMax;
    EXPECT_EQ(shown->staminaTextY, c.staminaY) << c.staminaMax;
    EXPECT_EQ(shown->coinLabel->getPositionX(), c.coinX) << c.coins;
  }
}

TEST_F(Header, stamina_above_the_maximum_is_yellow_with_a_capped_over_bar) {
  struct Case {
    int stamina;
    float overWidth;
  };
  // The over bar shows the part above the maximum. With 150 of 100 the excess is half, 0.5 * 134 =
  // 67; with 250 it is one and a half and is capped at 134. The normal bar stays full and the
  // timer is empty.
  for (const Case& c : {Case{150, 67}, Case{250, 134}}) {
    DataUser::getInstance()->userStamina = c.stamina;
    DataUser::getInstance()->userStaminaMax = 100;
    screen->removeChildByTag(overlay::kCommonHeaderTag);
    NodeCommonHeader* shown = header();
    EXPECT_EQ(shown->staminaLabel->getTextColor(), (engine::Color4B{0xff, 0xf6, 0x00, 255})) << c.stamina;
    EXPECT_FLOAT_EQ(barWidth(shown->staminaBar), 134) << c.stamina;
    EXPECT_TRUE(shown->staminaOverBar->isVisible()) << c.stamina;
    EXPECT_FLOAT_EQ(barWidth(shown->staminaOverBar), c.overWidth) << c.stamina;
    EXPECT_EQ(shown->staminaTimerLabel->getString(), "") << c.stamina;
  }
}

TEST(RankExpCountUpRule, waits_then_counts_through_the_rank_boundary_without_drawing_a_full_bar) {
  RankExpCountUp countUp;
  // Counts from rank 5 with 90 experience to rank 6 with 20. Rank 5 is shown against a maximum of
  // 100 and rank 6 against 120.
  countUp.start(5, 6, 90, 20, 100, 100, 120);
  // During the delay step returns true without being past the delay, so a caller has to keep
  // stepping even though the figures do not move yet.
  for (int frame = 0; frame < RankExpCountUp::kDelayFrames; ++frame) {
    EXPECT_FALSE(countUp.isPastDelay());
    ASSERT_TRUE(countUp.step());
  }
  std::vector<std::string> seen;
  while (countUp.step()) {
    const auto shown = countUp.shown();
    seen.push_back(std::to_string(shown.rank) + ":" + std::to_string(shown.exp) + "/" + std::to_string(shown.expMax));
  }
  // The step that reaches the target returns false and ends the loop, so the final figures are
  // read separately here.
  const auto last = countUp.shown();
  seen.push_back(std::to_string(last.rank) + ":" + std::to_string(last.exp) + "/" + std::to_string(last.expMax));
  ASSERT_GE(seen.size(), 10u);
  EXPECT_EQ(seen.front(), "5:91/100");
  EXPECT_EQ(seen[8], "5:99/100");
  EXPECT_EQ(seen[9], "6:0/120");
  EXPECT_EQ(seen.back(), "6:20/120");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "5:100/100"), 0);
  // 91 to 99 are nine values, then 6:0, then 1 to 20. What would have been 100/100 is shown as 0
  // of the next rank.
  EXPECT_EQ(seen.size(), 9u + 1u + 20u);
}

TEST(RankExpCountUpRule, a_target_already_passed_ends_at_once_instead_of_counting_for_ever) {
  RankExpCountUp countUp;
  // The target of 20 lies below the start of 50 in the same rank, so counting upward could not
  // meet it. The first step after the delay must already report the end.
  countUp.start(3, 3, 50, 20, 100, 100, 100);
  for (int frame = 0; frame < RankExpCountUp::kDelayFrames; ++frame) countUp.step();
  EXPECT_FALSE(countUp.step());
}

TEST_F(Header, the_count_up_shows_on_both_headers_and_stop_freezes_them) {
  NodeCommonHeader* shown = header();
  screen->showCommonMiniHeader();
  auto* mini = dynamic_cast<NodeCommonMiniHeader*>(screen->getChildByTag(overlay::kMiniHeaderTag));
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(mini->getPosition(), engine::Vec2(16 - 1136, 229 + 320)) << "parked one width out";
  shown->setIncUpdate(5, 5, 90, 95, 100, 100, 100);
  mini->setIncUpdate(5, 5, 90, 95, 100, 100, 100);
  // Three steps past the delay bring 90 to 93 on both headers, which count independently of each
  // other.
  backend.stepFrames(RankExpCountUp::kDelayFrames + 3);
  EXPECT_EQ(shown->rankExp.expLabel->getString(), "93/100");
  EXPECT_EQ(mini->rankExp.expLabel->getString(), "93/100");
  backend.stepFrames(10);
  EXPECT_EQ(shown->countUpState, NodeCommonHeader::kCountUpNormal);
  // The count-up only changes what is drawn. The user state still says 90, so the label falls back
  // from 95 to that once the count has ended.
  EXPECT_EQ(shown->rankExp.expLabel->getString(), "90/100") << "back to the user state";

  // From here on the header no longer follows the user state, so the new coin value must not
  // appear.
  shown->stopUpdate();
  DataUser::getInstance()->userCoin = 5;
  backend.stepFrames(2);
  EXPECT_EQ(shown->coinLabel->getString(), "1,234,567");

  screen->commonMiniHeaderAnimation(true);
  backend.stepFrames(20);
  EXPECT_EQ(mini->getPosition(), engine::Vec2(16, 229 + 320));
  screen->commonMiniHeaderAnimation(false);
  backend.stepFrames(20);
  EXPECT_EQ(mini->getPosition(), engine::Vec2(16 - 1136, 229 + 320));
}

TEST_F(Header, the_wide_frame_moves_the_header_and_the_home_button) {
  // The flag is set before either node is made, because it is read when they are placed: the
  // header moves from 16 to 92.
  DataUser::getInstance()->isWideScreen = 1;
  screen->showHomeBtn();
  EXPECT_EQ(header()->getPositionX(), 92);
  EXPECT_EQ(screen->getChildByTag(overlay::kHomeButtonTag)->getPosition(), engine::Vec2(1136 - 140, 640 - 43));
}

TEST_F(Header, the_purchase_hide_and_visibility_act_only_on_a_shown_header) {
  // No header exists yet, so both calls must pass without effect.
  screen->setCommonHeaderVisible(false);
  screen->setCommonHeaderPurchaseHide();
  NodeCommonHeader* shown = header();
  screen->setCommonHeaderPurchaseHide();
  EXPECT_FALSE(shown->buyButton->isVisible());
  screen->setCommonHeaderVisible(false);
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(Header, a_double_tap_on_the_home_button_switches_once) {
  screen->showHomeBtn();
  // The extra reference keeps the first screen's event list readable after the switch.
  const engine::RefPtr<RecordingScreen> keep(screen);  // it is replaced by the switch
  const engine::Vec2 button = screen->getChildByTag(overlay::kHomeButtonTag)->getPosition();
  // Both taps arrive before any frame is stepped, so the first screen is still in place for the
  // second one and has to ignore it itself.
  backend.touchBegan(0, button);
  backend.touchEnded(0, button);
  backend.touchBegan(0, button);
  backend.touchEnded(0, button);
  backend.stepFrames(2);
  int homeEvents = 0;
  for (const std::string& event : screen->events) homeEvents += event == "onHomeBtn";
  EXPECT_EQ(homeEvents, 1);
  const std::vector<std::string> views = analytics();
  EXPECT_EQ(std::count(views.begin(), views.end(), "showScreen/TOP"), 1) << "one switch only";
}

TEST_F(Header, the_rank_up_popup_plays_a_sound_below_rank_ten_and_a_voice_above_and_marks_more_stamina) {
  // The first row is empty, as in the other primed tables. Ranks 9 and 10 have equal stamina and
  // rank 11 has one more, which gives one popup without a rise and one with it.
  DataMaster::getInstance()->primeTable("master_user_rank.json", R"([{}, {"RANK":9,"EXP":100,"STAMINA":30},
    {"RANK":10,"EXP":200,"STAMINA":30}, {"RANK":11,"EXP":300,"STAMINA":31}])");
  addSound("sound/se/se_rank_up.mp3");
  screen->showRankUpPop(9);
  engine::Node* popup = screen->getChildByTag(overlay::kRankUpTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(played("sound/se/").back(), "se_rank_up.mp3");
  const auto labels = engine::findNodes(popup, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); });
  std::vector<std::string> texts;
  for (engine::Node* node : labels) texts.push_back(static_cast<engine::Label*>(node)->getString());
  // In tree order the labels are the old rank, the new rank, the old maximum and the new maximum;
  // the colour checks on index 3 depend on that order.
  EXPECT_EQ(texts, (std::vector<std::string>{"9", "10", "30", "30"}));
  EXPECT_EQ(static_cast<engine::Label*>(labels[3])->getTextColor(), (engine::Color4B{54, 54, 54, 255}))
      << "an equal maximum in the normal colour";
  // The popup has to finish opening before its button at (568, 160) accepts the tap.
  settle();
  backend.tap({568, 320 - 160});
  EXPECT_EQ(screen->getChildByTag(overlay::kRankUpTag), nullptr);

  // Every girl and variant gets a file, ten girls with three variants each, so that whichever
  // voice is chosen can be played.
  for (const int girl : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) {
    for (int variant = 1; variant <= 3; ++variant) {
      addSound("sound/system_voice/rankup/rankup" + std::to_string(girl) + "_" + std::to_string(variant) + ".mp3");
    }
  }
  // Counted beforehand: an unchanged number afterwards proves that no effect was played along with
  // the voice.
  const size_t effects = played("sound/se/").size();
  screen->showRankUpPop(10);
  popup = screen->getChildByTag(overlay::kRankUpTag);
  const auto raised = engine::findNodes(popup, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); });
  EXPECT_EQ(static_cast<engine::Label*>(raised[3])->getTextColor(), (engine::Color4B{214, 0, 107, 255}));
  EXPECT_EQ(played("sound/se/").size(), effects) << "a girl's voice instead";
  ASSERT_FALSE(played("sound/system_voice/").empty());
  // A result of 0 means the name begins with this text. Which girl and variant follow is left
  // open.
  EXPECT_EQ(played("sound/system_voice/").back().rfind("rankup/rankup", 0), 0u);
}
