// The music select's event multipliers: which standing choice applies for each event and
// live kind, and the popup that offers a multiple of the cost before a live.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MusicSelectFixture.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/TextFormat.h"
#include "framework/OverlayTags.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "support/Taps.h"

namespace {

// Ties the two halves of an event together: primeSpurt writes the master row under this ID, and
// runEvent makes it the user's current list entry.
constexpr int kEventListId = 7;

// Puts the select in front of one downloaded song costing 10 stamina, then lets a test change the
// event underneath it. Tests call open() first and runEvent() after it, because building the
// select makes its own choice of current event and would overwrite what runEvent sets.
class MusicSelectMultiplier : public MusicSelectFixture {
 protected:
  void SetUp() override {
    MusicSelectFixture::SetUp();
    DataMaster* master = DataMaster::getInstance();
    // STAMINA 10 is the base of the figures below: the double costs 20, so 30 stamina pay for it
    // and 15 do not.
    master->primeTable("master_title.json",
                       R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "first", "MUSIC": "song_1", "STAMINA": 10, "TYPE": 1}])");
    // No stage rows, so the story gauge has no stage to open and no new-stage popup gets between
    // the tap and the multiplier.
    master->primeTable("master_main_new_story.json", "[{}]");
    // The song is downloaded: a tap on its disc goes on to the checks.
    const std::filesystem::path song = Manager::getPathServerMusic("song_1");
    // An ofstream does not create missing directories; without this the song file would silently
    // not be written.
    std::filesystem::create_directories(song.parent_path());
    std::ofstream(song) << "cue";
  }
  // The event's spurt starts an hour before or after now.
  static void primeSpurt(bool started) {
    // An hour either way leaves room for the seconds, which the table row cannot hold: at 14:20:35
    // a started spurt is written as 13:20, a coming one as 15:20.
    const int64_t at = usertime::now() + (started ? -3600 : 3600);
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Primes the table again on each call, so one panel can be taken from before the spurt to
    // after it. The row holds local calendar fields, hence tm_year + 1900 and tm_mon + 1.
    DataMaster::getInstance()->primeTable(
        "master_events.json",
        engine::formatText(R"([{}, {"ID": %d, "TYPE": 1, "EVENT_ID": 1, "SPURT_YEAR": %d, "SPURT_MONTH": %d,
                                   "SPURT_DAY": %d, "SPURT_HOUR": %d, "SPURT_MINUTE": %d}])",
                           kEventListId, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min));
  }
  // Once its parts have slid in.
  NodeGameLiveMusicSelect* open() { return MusicSelectFixture::open(30); }
  // Sets only the user's fields and does not refresh the panel; the panel event sent afterwards is
  // what acts on them.
  static void runEvent(int type, int liveType) {
    DataUser* user = DataUser::getInstance();
    user->eventListId = kEventListId;
    user->eventType = type;
    user->eventId = 1;
    user->liveType = liveType;
  }
};

// One panel serves all rows, so what is checked is that each onDiscSelect works the choice out
// again. The same stored 4 gives a factor of 1 before the spurt and 4 after it. The exchange and
// level-up keys say ITEM, yet their choice lands on the stamina flag. A stored 0 means no standing
// choice and gives factor 1.
TEST_F(MusicSelectMultiplier, the_standing_choice_applies_by_event_kind_live_kind_and_spurt) {
  struct Case {
    const char* name;
    int eventType;
    int liveType;
    bool spurt;
    const char* key;
    int value;
    bool fixedStamina;
    bool fixedItems;
    float keisu;
  } cases[] = {
      {"score event, normal live: no time condition", 1, 0, false, "FIXED_SCORE_EVENT_USE_STAMINA_KEISU", 2, true, false, 2},
      {"score event music before the spurt", 1, 2, false, "FIXED_SCORE_EVENT_USE_ITEM_KEISU", 4, false, false, 1},
      {"score event music after the spurt", 1, 2, true, "FIXED_SCORE_EVENT_USE_ITEM_KEISU", 4, false, true, 4},
      {"team score, the popup asks each time", 3, 0, true, "FIXED_TEAM_SCORE_EVENT_USE_STAMINA_KEISU", 0, false, false, 1},
      {"exchange before the spurt", 2, 0, false, "FIXED_POINT_EXCHANGE_EVENT_USE_ITEM_KEISU", 3, false, false, 1},
      {"exchange after the spurt, on stamina", 2, 0, true, "FIXED_POINT_EXCHANGE_EVENT_USE_ITEM_KEISU", 3, true, false, 3},
      {"level-up after the spurt", 4, 1, true, "FIXED_LEVELUP_EVENT_USE_ITEM_KEISU", 2, true, false, 2},
  };
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  DataUser* user = DataUser::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    primeSpurt(c.spurt);
    AppData::setInt(c.key, c.value);
    // Has to follow setInt and precede onDiscSelect, so that the user holds this row's stored
    // choice when the factor is worked out.
    user->loadFixedKeisu();
    runEvent(c.eventType, c.liveType);
    panel->eventFromView("onDiscSelect", nullptr);
    EXPECT_EQ(user->isFixedStaminaKeisu, c.fixedStamina);
    EXPECT_EQ(user->isFixedItemKeisu, c.fixedItems);
    EXPECT_FLOAT_EQ(user->fixedKeisu, c.keisu);
    // Clears the choice before the next row: each row sets its own key only, so a value left here
    // would be loaded along with it.
    AppData::setInt(c.key, 0);
  }
}

TEST_F(MusicSelectMultiplier, the_popup_offers_double_stamina_remembers_it_and_resets_what_is_no_longer_affordable) {
  primeSpurt(false);
  // Nothing remembered yet; the popup then starts at a factor of 1, as checked below.
  AppData::setFloat("SCORE_EVENT_STAMINA_KEISU", 0);
  DataUser* user = DataUser::getInstance();
  user->loadFixedKeisu();
  user->userStamina = 30;
  user->userStaminaMax = 100;
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  runEvent(1, 0);
  panel->eventFromView("onDiscTap", nullptr);
  settle();
  ASSERT_NE(panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag), nullptr) << "a score event asks before a normal live";
  ASSERT_EQ(panel->multiplierButtons.size(), 2u);
  EXPECT_FLOAT_EQ(user->staminaKeisu, 1.0f);
  // The argument is a button's index, not a factor: index 1 is the second of the two buttons and
  // gives 2.
  panel->chooseMultiplier(1);
  EXPECT_FLOAT_EQ(user->staminaKeisu, 2.0f);
  EXPECT_FLOAT_EQ(AppData::getFloat("SCORE_EVENT_STAMINA_KEISU"), 2.0f);

  // Yes: the live goes ahead at twice the cost.
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  // Finds Yes by its offset from the middle of the visible area, so moving the button within the
  // popup means changing this tap too.
  backend.tap({size.width / 2 + 100, size.height / 2 - 250});
  EXPECT_EQ(panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag), nullptr);
  EXPECT_TRUE(panel->isAnimating) << "the panel slides out to the guests";
  settle(30);

  // With 15 stamina twice 10 is out of reach: the remembered choice goes back to 1, and
  // asking for it again opens the stamina recovery.
  user->userStamina = 15;
  // A new panel, so the 2 it finds comes from AppData and not from the earlier popup.
  panel = open();
  ASSERT_NE(panel, nullptr);
  runEvent(1, 0);
  panel->eventFromView("onDiscTap", nullptr);
  settle();
  ASSERT_NE(panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag), nullptr);
  // Checked before any button is pressed: opening the popup is enough to bring the stored 2 back
  // to 1, since 2 x 10 is more than 15.
  EXPECT_FLOAT_EQ(AppData::getFloat("SCORE_EVENT_STAMINA_KEISU"), 1.0f);
  EXPECT_FLOAT_EQ(user->staminaKeisu, 1.0f);
  panel->chooseMultiplier(1);
  EXPECT_FLOAT_EQ(user->staminaKeisu, 1.0f);
  // The refused cost, 2 x 10, is kept for the recovery although the factor itself stayed at 1.
  EXPECT_EQ(user->pendingStaminaCost, 20);
  EXPECT_NE(Base::getRunningBase()->getChildByTag(overlay::kStaminaRecoverWayTag), nullptr);
  EXPECT_NE(panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag), nullptr) << "the popup stays open";
}

// A player short of twice the cost recovers stamina from the offer itself; the offer, still
// open, then shows the stamina recovered and takes the double it refused before.
TEST_F(MusicSelectMultiplier, after_a_recovery_from_the_offer_its_buttons_take_the_multiple_on_the_new_stamina) {
  // The buttons below are found by the picture they show, which needs the pack's real pictures.
  if (!useSamplePackPictures()) GTEST_SKIP() << "no sample pack built";
  primeSpurt(false);
  AppData::setFloat("SCORE_EVENT_STAMINA_KEISU", 0);
  DataUser* user = DataUser::getInstance();
  user->loadFixedKeisu();
  user->userStamina = 15;
  user->userStaminaMax = 100;
  user->userFreeCandy = 10;
  user->updateUserStatus();
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  runEvent(1, 0);
  panel->eventFromView("onDiscTap", nullptr);
  settle();
  engine::Node* offer = panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag);
  ASSERT_NE(offer, nullptr);
  // Returns false when the root is missing or shows no such button, so the ASSERT around each call
  // stops the test at the step that failed. It settles after the tap, so the next step finds the
  // popup this one opened.
  const auto tapShown = [this](engine::Node* root, const std::string& image) {
    engine::Node* button = root ? buttonShowing(root, image) : nullptr;
    if (!button) return false;
    backend.tap(middleOf(button));
    settle();
    return true;
  };
  // Reads the labels anew on each call, so the texts before and after a tap can be compared. It
  // keeps the offer's pointer, which is why the test checks that the same node is still open after
  // the recovery.
  const auto figures = [offer] {
    std::vector<std::string> texts;
    for (engine::Node* node : engine::findNodes(offer, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); })) {
      texts.push_back(dynamic_cast<engine::Label*>(node)->getString());
    }
    return texts;
  };

  ASSERT_TRUE(tapShown(offer, "image/event/btn_num2_off.png"));
  EXPECT_FLOAT_EQ(user->staminaKeisu, 1.0f) << "15 stamina do not pay twice 10";
  Base* select = Base::getRunningBase();
  ASSERT_TRUE(tapShown(select->getChildByTag(overlay::kStaminaRecoverWayTag), "image/system/btn_use_juel.png"));
  ASSERT_TRUE(tapShown(select->getChildByTag(overlay::kStaminaRecoverTag), "image/system/btn_yes.png"));
  // The recovery adds the full maximum on top of what was held, 15 + 100, and is not capped at
  // 100.
  ASSERT_EQ(user->userStamina, 115);
  ASSERT_TRUE(tapShown(select, "image/system/btn_ok.png")) << "the recovery's own message";
  ASSERT_EQ(panel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag), offer) << "the offer stays open";
  const std::vector<std::string> recovered = figures();
  EXPECT_NE(std::find(recovered.begin(), recovered.end(), "115"), recovered.end()) << "the stamina held now";

  ASSERT_TRUE(tapShown(offer, "image/event/btn_num2_off.png"));
  EXPECT_FLOAT_EQ(user->staminaKeisu, 2.0f);
  EXPECT_EQ(select->getChildByTag(overlay::kStaminaRecoverWayTag), nullptr) << "no second recovery offered";
  EXPECT_NE(buttonShowing(offer, "image/event/btn_num2_on.png"), nullptr);
  const std::vector<std::string> shown = figures();
  // The cost of the double, the stamina held and what would remain: 115 - 20 = 95.
  for (const char* figure : {"20", "115", "95"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), figure), shown.end()) << figure;
  }
  EXPECT_FLOAT_EQ(AppData::getFloat("SCORE_EVENT_STAMINA_KEISU"), 2.0f);
}

}  // namespace

// A recovery offered for one tap belongs to that tap: once the player has tapped again and
// gone on, a recovery made later starts no live by itself.
TEST_F(MusicSelectMultiplier, a_later_tap_leaves_the_recovery_offered_before_it_behind) {
  // No runEvent here: the tap meets the plain cost of 10, with no multiplier popup in between.
  DataUser* user = DataUser::getInstance();
  user->userStamina = 5;
  user->userStaminaMax = 100;
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
  panel->eventFromView("onDiscTap", nullptr);
  settle();
  ASSERT_NE(select->getChildByTag(overlay::kStaminaRecoverWayTag), nullptr) << "5 stamina do not pay 10";
  // Closed without recovering, which leaves the first tap's request unanswered.
  select->closeStaminaRecoverWayPopup();

  user->userStamina = 20;  // regenerated meanwhile
  panel->eventFromView("onDiscTap", nullptr);
  settle(30);
  ASSERT_FALSE(panel->isVisible()) << "on to the guests";
  // Returns to the select, so the panel is visible and at rest again; only then would a live
  // started by mistake show as a slide.
  select->eventFromView("backToMusicSelect", nullptr);
  settle(30);
  ASSERT_TRUE(panel->isVisible());
  ASSERT_FALSE(panel->isAnimating);

  // Reports a recovery with no tap waiting for it. The first check catches a slide starting at
  // once, the one after 30 frames a slide that has already finished.
  select->eventFromView("onStaminaRecovered", nullptr);
  EXPECT_FALSE(panel->isAnimating) << "no live goes ahead without a tap";
  settle(30);
  EXPECT_TRUE(panel->isVisible());
}
