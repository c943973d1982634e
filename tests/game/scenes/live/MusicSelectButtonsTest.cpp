// The music select's ways out on a real user store: the song's mission list and detail, its
// store page, the running event's top, and the story gauge taking turns with the daily-event
// timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MusicSelectFixture.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/OpenURL.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/OverlayTags.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "support/Taps.h"
#include "widgets/NodeCommonMissionList.h"

namespace {

class MusicSelectButtons : public MusicSelectFixture {
 protected:
  void SetUp() override {
    // Runs before the base's SetUp and returns from this one, so nothing below happens when the
    // pictures are not built. The test body is skipped too, but TearDown still runs.
    if (!useSamplePackPictures()) GTEST_SKIP() << "no sample pack built";
    MusicSelectFixture::SetUp();
    DataUser::getInstance()->isFirstMusicSelect = false;
    DataMaster* master = DataMaster::getInstance();
    // The title "first" and the stamina of 10 are the texts that the label test at the end looks
    // for; change them together.
    master->primeTable("master_title.json", R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "first", "MUSIC": "song_1", "STAMINA": 10,
                                                    "TYPE": 1}])");
    // A table with just its empty first element holds no rows, so by default there is no new story
    // and no event; tests that need an event prime one before opening the panel.
    master->primeTable("master_main_new_story.json", "[{}]");
    master->primeTable("master_events.json", "[{}]");
    primeStore("");
    // Addresses are noted instead of being handed to the system, and true reports the opening as
    // done.
    engine::setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this fixture, which is destroyed after the test, so it must not stay
  // installed.
  void TearDown() override { engine::setURLOpener(nullptr); }
  // The address goes into the JSON text as it is, so it must not contain quotes or backslashes.
  static void primeStore(const std::string& address) {
    DataMaster::getInstance()->primeTable(
        "master_music.json", R"([{}, {"ID": 1, "TITLE": "first", "TYPE": 1, "STORE_ANDROID": ")" + address + R"("}])");
  }
  // One open event of the type, from long ago to far ahead.
  static void primeEvent(int type) {
    // The ID 7 and the EVENT_ID 1 come back in the AppData key and the picture paths of the event
    // test, so they cannot be changed here alone.
    DataMaster::getInstance()->primeTable(
        "master_events.json",
        engine::formatText(R"([{}, {"ID": 7, "TYPE": %d, "EVENT_ID": 1, "START_YEAR": 2020, "START_MONTH": 1, "START_DAY": 1,
                                   "END_YEAR": 2040, "END_MONTH": 1, "END_DAY": 1}])",
                           type));
  }
  // Hides the base's version that takes a number, which is why the banner test has to name the
  // base to open with a different value.
  NodeGameLiveMusicSelect* open() { return MusicSelectFixture::open(30); }
  // Finds the button by its picture and touches its middle, so the touch goes through the backend
  // rather than straight to a handler. False means that no such button was found; true says
  // nothing about whether the tap had an effect.
  bool tap(NodeGameLiveMusicSelect* panel, const std::string& image) {
    engine::Node* button = buttonShowing(panel, image);
    if (!button) return false;
    backend.tap(middleOf(button));
    settle();
    return true;
  }
  // Compares only the end of the texture's path, so the folder in front of the picture does not
  // matter. Sprites without a texture count as an empty path.
  static bool shows(engine::Node* root, const std::string& picture) {
    return engine::findNode(root, [&](engine::Node* node) {
             auto* sprite = dynamic_cast<engine::Sprite*>(node);
             const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
             return path.ends_with(picture);
           }) != nullptr;
  }
  std::vector<std::string> opened;
};

TEST_F(MusicSelectButtons, the_mission_list_shows_the_centred_song_and_difficulty_and_ok_closes_it) {
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  // The ranking, mission and detail buttons stand side by side with a padding of -5.
  engine::Node* ranking = buttonShowing(panel, "image/live/btn_ranking.png");
  engine::Node* mission = buttonShowing(panel, "image/live/btn_mission.png");
  engine::Node* info = buttonShowing(panel, "image/live/btn_info.png");
  ASSERT_TRUE(ranking && mission && info);
  // With buttons of equal width, neighbouring middles lie one width plus the padding apart, so a
  // padding of -5 makes them overlap by 5.
  const float width = mission->getBoundingBox().size.width;
  EXPECT_FLOAT_EQ(middleOf(mission).x - middleOf(ranking).x, width - 5);
  EXPECT_FLOAT_EQ(middleOf(info).x - middleOf(mission).x, width - 5);
  ASSERT_TRUE(tap(panel, "image/live/btn_mission.png"));
  // The list is hung on the running scene and not on the panel, so it has to be looked for there
  // by its tag.
  engine::Node* overlay = Base::getRunningBase()->getChildByTag(NodeGameLiveMusicSelect::kMissionListTag);
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(engine::findNode(overlay, [](engine::Node* node) { return dynamic_cast<NodeCommonMissionList*>(node); }), nullptr);
  engine::Node* ok = buttonShowing(overlay, "image/system/btn_ok.png");
  ASSERT_NE(ok, nullptr);
  backend.tap(middleOf(ok));
  settle();
  // From here on the local pointer to the list must not be used, as the node has left the scene.
  EXPECT_EQ(Base::getRunningBase()->getChildByTag(NodeGameLiveMusicSelect::kMissionListTag), nullptr);

  ASSERT_TRUE(tap(panel, "image/live/btn_info.png"));
  EXPECT_TRUE(Base::getRunningBase()->isMusicDetailOpen);
  // The local variable named overlay does not get in the way: before a double colon only
  // namespaces and types are looked up.
  EXPECT_NE(Base::getRunningBase()->getChildByTag(overlay::kMusicDetailTag), nullptr);
}

TEST_F(MusicSelectButtons, during_the_tutorial_the_song_buttons_open_nothing) {
  // Both values are set before the panel is opened, because they also decide what it builds: no
  // timer and no turning banner, but the step's hint.
  DataUser::getInstance()->isTutorialEnd = false;
  DataUser::getInstance()->tutorialPhase = 4;
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  // The assertion shows that the button is still there to be touched. That the touch opens nothing
  // is checked further down.
  ASSERT_TRUE(tap(panel, "image/live/btn_mission.png"));
  ASSERT_TRUE(tap(panel, "image/live/btn_info.png"));
  EXPECT_EQ(Base::getRunningBase()->getChildByTag(NodeGameLiveMusicSelect::kMissionListTag), nullptr);
  EXPECT_FALSE(Base::getRunningBase()->isMusicDetailOpen);
  EXPECT_EQ(panel->dailyEventTimer, nullptr);
  EXPECT_EQ(panel->bannerIndex, NodeGameLiveMusicSelect::kNoBanner);
  EXPECT_TRUE(shows(panel, "image/tutorial/popup_tutorial3.png")) << "the step's hint";
  EXPECT_TRUE(shows(panel, "image/tutorial/txt_touch.png"));
}

TEST_F(MusicSelectButtons, the_store_page_button_shows_only_for_a_real_address_and_opens_it) {
  // An empty text, a zero and a zero written with decimals all stand for no address. The button is
  // built in each case and merely hidden, so the check is on visibility and not on null.
  for (const char* none : {"", "0", "0.0000000"}) {
    SCOPED_TRACE(none);
    primeStore(none);
    NodeGameLiveMusicSelect* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->storeButton->isVisible());
  }
  primeStore("https://example.com/song/1");
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->storeButton->isVisible());
  ASSERT_TRUE(tap(panel, "image/live/btn_store_android.png"));
  // Comparing the whole list also proves that one tap opens the page exactly once.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/song/1"});
}

TEST_F(MusicSelectButtons, the_event_top_button_shows_the_running_events_picture_and_leads_to_its_top) {
  // Each type has its own picture path and its own scene. As the four scene numbers differ, a
  // value left over from the previous case cannot pass for the next.
  struct Case {
    int type;
    const char* picture;
    int scene;
  } cases[] = {
      {1, "image/event/score/1/btn_event_top.png", 1000},
      {2, "image/event/exchange/1/btn_event_top.png", 2000},
      {4, "image/event/levelup/btn_event_top1.png", 4000},
      {5, "image/event/pvp/common/1/btn_event_top.png", 10000},
  };
  DataMaster* master = DataMaster::getInstance();
  // Types 4 and 5 get a table of their own here, with a row for event 1, the EVENT_ID that
  // primeEvent writes.
  master->primeTable("master_event_levelup.json", R"([{}, {"EVENT_ID": 1, "GIRL": 1}])");
  master->primeTable("master_event_pvp.json", R"([{}, {"ID": 1, "ROOM_TYPE": 1}])");
  // The key ends in 7_1, the ID and EVENT_ID of the primed event.
  AppData::setBool("isShowLevelUpEventTop7_1", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    primeEvent(c.type);
    NodeGameLiveMusicSelect* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->eventTopButton, nullptr);
    engine::Node* button = buttonShowing(panel, c.picture);
    ASSERT_NE(button, nullptr);
    // Touches the button directly instead of using the helper, so the scene number is read without
    // settling first.
    backend.tap(middleOf(button));
    EXPECT_EQ(DataUser::getInstance()->currentSceneId, c.scene);
  }
  // The event is open just like the others, so the missing button is down to its type and not to
  // its dates.
  primeEvent(9);
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->eventTopButton, nullptr) << "an event kind without a top";
}

TEST_F(MusicSelectButtons, a_cancelled_stamina_item_lists_the_stamina_items_and_a_premium_purchase_builds_the_select_anew) {
  ASSERT_NE(open(), nullptr);
  Base* scene = Base::getRunningBase();
  // The event is sent to the scene by name, as a view would do it, which spares the test from
  // playing through the dialogs that lead to it.
  scene->eventFromView("onCancelUseStaminaRecoverItem", nullptr);
  settle();
  EXPECT_NE(scene->getChildByTag(overlay::kItemListTag), nullptr);
  // Cleared first so that the 10 can only come from the purchase event.
  DataUser::getInstance()->currentSceneId = 0;
  scene->eventFromView("onPremiumShopPurchased", nullptr);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 10);
}

TEST_F(MusicSelectButtons, the_story_gauge_and_the_daily_event_timer_take_turns) {
  // Opens with 1 in place of the usual 30 so that the panel is caught close to its first change of
  // banner.
  NodeGameLiveMusicSelect* panel = MusicSelectFixture::open(1);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->dailyEventTimer, nullptr);
  settle(12);
  EXPECT_EQ(panel->bannerIndex, NodeGameLiveMusicSelect::kTimerBanner) << "the first change comes on the first frame";
  EXPECT_FALSE(panel->storyGaugeLayer->isVisible());
  EXPECT_TRUE(panel->dailyEventTimer->isVisible());
  // One full period brings exactly one more change, from the timer to the gauge. The timer is
  // hidden by then but keeps the position it had reached, so its x still shows that the slide
  // ended at 150.
  settle(NodeGameLiveMusicSelect::kBannerFrames);
  EXPECT_FLOAT_EQ(panel->dailyEventTimer->getPositionX(), 150) << "the change on the first frame let the slide in end";
  EXPECT_EQ(panel->bannerIndex, NodeGameLiveMusicSelect::kGaugeBanner);
  EXPECT_TRUE(panel->storyGaugeLayer->isVisible());
  EXPECT_FALSE(panel->dailyEventTimer->isVisible());
}

TEST_F(MusicSelectButtons, the_song_frame_s_title_level_and_cost_are_edged_and_shadowed_in_their_tones) {
  NodeGameLiveMusicSelect* panel = open();
  ASSERT_NE(panel, nullptr);
  // Short texts such as "0" and "10" may appear on several labels, so the edge colour is part of
  // the search. With no match the cast gives null, which the assertion in the loop reports.
  const auto labelSaying = [panel](const std::string& text, engine::Color4B edge) {
    return dynamic_cast<engine::Label*>(engine::findNode(panel, [&](engine::Node* node) {
      auto* label = dynamic_cast<engine::Label*>(node);
      return label && label->getString() == text && label->getEffectColor() == edge;
    }));
  };
  const struct {
    const char* text;
    engine::Color4B edge;
    int outline;
    engine::Size shadowOffset;
    int shadowBlur;
    float kerning;
  } cases[] = {{"first", {0, 46, 70, 255}, 2, {1, -1}, 2, 0},
               {"0", {52, 37, 148, 255}, 1, {2, -2}, 1, -1},
               {"10", {149, 30, 98, 255}, 1, {2, -2}, 11, -1}};
  // The edge colour is already proven by the search, so the loop checks what remains: outline,
  // shadow and kerning.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Label* label = labelSaying(c.text, c.edge);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getOutlineSize(), c.outline);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowOffset(), c.shadowOffset);
    EXPECT_EQ(label->getShadowBlurRadius(), c.shadowBlur);
    EXPECT_FLOAT_EQ(label->getAdditionalKerning(), c.kerning);
  }
}

}  // namespace
