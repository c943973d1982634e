// The live select's rules without a server: the disc carousel's geometry, stepping and
// wrapping, the guests' merge and sort orders, and the unit selection's party steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "LiveSelectServer.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/NodeQuery.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveMusicFilter.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "support/ScreenFixture.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/NodeCommonFriendButton.h"

namespace {

// Opens the real select scene against a local server that the fixture owns. The tests talk to it
// through the DataUser and DataMaster singletons, which are not rebuilt with the fixture, so a
// test that sets a filter puts it back before it ends.
class LiveSelect : public ScreenFixture {
 protected:
  // Offers songs 1 to count at difficulty 1 and opens the select on song 1. The user fields,
  // records and title table are filled in before the scene is opened, because the select builds
  // its song panel from them.
  void openWithSongs(int count) {
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->selectedMusicId = 1;
    user->selectedDifficulty = 1;
    // Row 0 is an empty object, as in the other tables primed here, so song 1 stands in row 1.
    std::string titles = "[{}";
    for (int id = 1; id <= count; ++id) {
      // A song is offered once the player has its record (it is open).
      if (fieldOf(user->userMusic_get(id, 1), "MUSIC_ID").asInt() == 0) {
        // Inserted only where no record is found, so a song that already has one is not given a
        // second. The record is for difficulty 1 alone; the filter test further down counts on
        // song 2 having none at difficulty 2.
        user->userMusic_insert({{"MUSIC_ID", id}, {"DIFFICULTY", 1}, {"HIGH_SCORE", 0}, {"PLAY_COUNT", 0}});
      }
      titles += R"(, {"ID": )" + std::to_string(id) + R"(, "LEVEL": 1, "TITLE": "song )" + std::to_string(id) +
                R"(", "MUSIC": "song_)" + std::to_string(id) + R"(", "STAMINA": 5, "TYPE": 1})";
    }
    DataMaster::getInstance()->primeTable("master_title.json", titles + "]");
    // A failed ASSERT leaves this helper but not the test that called it, which is why the callers
    // check the carousel or the scene for null again.
    ASSERT_NE(LiveSelectServer::open(backend), nullptr);
    backend.stepFrames(30);
  }
  // Built from the base fixture's writable folder, which exists by then because base members are
  // constructed first. For the same reason the server is stopped before that folder goes.
  LiveSelectServer liveServer{writable.path()};
  // Looks the carousel up from the running scene; nullptr when another scene runs or the song
  // panel is not built yet.
  NodeMusicSelector* carousel() {
    auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
    return select && select->musicSelectPanel ? select->musicSelectPanel->musicSelector : nullptr;
  }
};

}  // namespace

// Pins the pure geometry with numbers. The middle of a 1136 wide view is 568 and a slot is 1136 /
// 6, about 189.3. Half a slot in from the left, x is about 94.7: the scale is 0.5 + 94.7 / 1136 =
// 0.583, the z order 90000 - 473 = 89527 and the opacity half of 255.
TEST(MusicSelectorGeometry, discs_shrink_fade_and_sink_towards_the_edges) {
  const float w = 1136;
  const float slot = w / 6;
  struct Case {
    float x;
    float scale;
    int z;
    float opacity;
  } cases[] = {
      {568, 1.0f, 90000, 255},
      {0, 0.5f, 90000 - 568, 0},
      {slot / 2, 0.5f + slot / 2 / w, 90000 - static_cast<int>(568 - slot / 2), 127.5f},
      {w, 0.5f, 90000 - 568, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_FLOAT_EQ(NodeMusicSelector::scaleAt(c.x, w), c.scale);
    EXPECT_EQ(NodeMusicSelector::zOrderAt(c.x, w), c.z);
    // The tolerance of half a unit takes 127 as well as 128 for the expected 127.5.
    EXPECT_NEAR(NodeMusicSelector::opacityAt(c.x, w, slot), c.opacity, 0.5f);
  }
  EXPECT_FLOAT_EQ(NodeMusicSelector::nearestSlot(slot * 2.4f, slot), slot * 2);
  EXPECT_FLOAT_EQ(NodeMusicSelector::nearestSlot(slot * 2.5f, slot), slot * 3);  // halves away from zero
}

// With more songs than discs, a disc has to be given another song as it wraps round. A full turn
// of the list shows whether a song is skipped or repeated.
TEST_F(LiveSelect, the_carousel_centres_the_chosen_song_and_steps_and_wraps_through_every_song) {
  DataUser::getInstance()->selectedMusicId = 1;
  openWithSongs(9);
  NodeMusicSelector* ring = carousel();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->discCount, 6);
  EXPECT_EQ(ring->centredMusicId, 1);
  // Nine songs on six discs: stepping on cycles through all of them and back to the first.
  std::vector<int> seen = {ring->centredMusicId};
  for (int step = 0; step < 9; ++step) {
    ASSERT_TRUE(ring->onLeft());
    // A step asked for while one is running is refused, not queued; otherwise the next check would
    // find the ring two songs on.
    EXPECT_FALSE(ring->onLeft()) << "a step runs";
    // Waits out the whole step with two frames to spare, since the next onLeft is accepted only
    // when the ring is at rest.
    backend.stepFrames(NodeMusicSelector::kStepFrames + 2);
    seen.push_back(ring->centredMusicId);
  }
  // The list starts with the song centred before the first step, so nine steps give ten entries
  // and the last is song 1 again.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
  // Two slots back in eight frames.
  ASSERT_TRUE(ring->onRight(2));
  backend.stepFrames(2 * NodeMusicSelector::kStepFrames + 2);
  // Two slots back from song 1 wrap over the end of the list: 1, 9, 8.
  EXPECT_EQ(ring->centredMusicId, 8);
  EXPECT_EQ(DataUser::getInstance()->selectedMusicId, 8) << "the music select shows the centred song";
}

// Drives the ring by touch instead of calling its step methods. On a 1136 wide view 60 px is about
// 0.32 of a slot, which nearestSlot alone would round back to 0, so the move to song 2 has to come
// from the swipe's direction.
TEST_F(LiveSelect, a_drag_follows_the_finger_and_a_short_swipe_steps_one_slot) {
  openWithSongs(9);
  NodeMusicSelector* ring = carousel();
  ASSERT_NE(ring, nullptr);
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  const float y = size.height / 2;
  // 60 px to the left: more than a tap, less than half a slot: one step to the left.
  backend.touchBegan(1, {size.width / 2, y});
  // The finger moves in two parts under the same touch id, so the ring sees a drag and not a tap.
  backend.touchMoved(1, {size.width / 2 - 30, y});
  backend.touchMoved(1, {size.width / 2 - 60, y});
  backend.touchEnded(1, {size.width / 2 - 60, y});
  backend.stepFrames(NodeMusicSelector::kStepFrames + 3);
  EXPECT_EQ(ring->centredMusicId, 2);
  // A tap on the disc right of the middle turns it into the middle.
  backend.tap({size.width / 2 + size.width / 6, y});
  backend.stepFrames(NodeMusicSelector::kStepFrames + 3);
  EXPECT_EQ(ring->centredMusicId, 3);
}

TEST_F(LiveSelect, the_filter_hides_a_difficulty_and_reports_a_change_once) {
  openWithSongs(2);
  auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
  ASSERT_NE(select, nullptr);
  auto* filter = NodeGameLiveMusicFilter::createWithParent(select, select->musicSelectPanel);
  select->musicSelectPanel->addChild(filter, 4);
  backend.stepFrames(2);
  // Two toggles of 4 cancel out while the single toggle of 5 stays, which is why NORMAL ends up
  // off and EASY does not.
  filter->toggle(4);
  filter->toggle(4);
  filter->toggle(5);
  filter->onBack();
  filter->onBack();  // a second close is ignored
  EXPECT_TRUE(DataUser::getInstance()->musicFilterNormalOff);
  EXPECT_FALSE(DataUser::getInstance()->musicFilterEasyOff);
  DataUser::getInstance()->musicFilterNormalOff = false;
}

// The list runs backwards: with three girls, girl g stands on row 3 - g, so row 0 is girl 3 and
// row 2 is girl 1. The extra row 3 stands for all girls and gives girl 0.
TEST_F(LiveSelect, the_filters_girl_list_opens_on_the_chosen_girl_and_its_last_row_is_all_girls) {
  DataMaster::getInstance()->primeTable("master_girl_new.json",
                                        R"([{}, {"ID": 1, "NAME": "ひより"}, {"ID": 2, "NAME": "かなで"}, {"ID": 3, "NAME": "みのり"}])");
  openWithSongs(2);
  auto* select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
  ASSERT_NE(select, nullptr);
  DataUser* user = DataUser::getInstance();
  // Set before the filter is created, because the list opens on the girl chosen at that moment.
  user->musicFilterGirl = 2;
  auto* filter = NodeGameLiveMusicFilter::createWithParent(select, select->musicSelectPanel);
  select->musicSelectPanel->addChild(filter, 4);
  backend.stepFrames(2);
  ASSERT_NE(filter->girlList, nullptr);
  EXPECT_EQ(filter->girlList->touchIndex, 1) << "three girls: girl 2 stands on row 3 - 2";
  struct Case {
    int row;
    int girl;
    const char* name;
  } cases[] = {{2, 1, "ひより"}, {0, 3, "みのり"}, {3, 0, "全員"}};
  for (const Case& c : cases) {
    // Plays the list's part: the row is put into touchIndex and the event is sent without a
    // parameter, so the handler has to read the row from the list.
    filter->girlList->touchIndex = c.row;
    filter->eventFromView("onACListSelect", nullptr);
    EXPECT_EQ(filter->girlFilter, c.girl);
    EXPECT_EQ(filter->girlNameText(), c.name);
  }
  // The loop ended on all girls, so girl 1 is chosen again to have a value other than 0 to find in
  // the player's data after closing.
  filter->girlList->touchIndex = 2;
  filter->eventFromView("onACListSelect", nullptr);
  filter->onBack();
  EXPECT_EQ(user->musicFilterGirl, 1);
  // 0 is the choice of all girls, so later tests start without a girl filter.
  user->musicFilterGirl = 0;
}

// Goes to the scene by hand, since LiveSelectServer::open waits for the song panel, which cannot
// come while the check fails.
TEST_F(LiveSelect, nothing_stands_before_the_server_check_passes_and_its_retry_builds_the_select) {
  DataUser::getInstance()->isTutorialEnd = true;
  // Set before the scene starts, so the first request of the check is the one dropped; the retry
  // then gets an answer.
  liveServer.server->setFault("/info/info_android.php", {"drop", 1, 0});
  Manager::gotoScene(10);
  GameLiveSelectScene* select = nullptr;
  ASSERT_TRUE(backend.stepUntilWithin(
      [&select] {
        select = dynamic_cast<GameLiveSelectScene*>(Base::getRunningBase());
        return select && select->isAlertOpen;
      },
      std::chrono::seconds(120)));
  EXPECT_EQ(select->musicSelectPanel, nullptr);
  EXPECT_FALSE(select->isSampleEnabled) << "no sample before the check";
  // Lets the alert come to rest before its button is tapped.
  settle();
  // The alert's one button, its retry, stands below the screen's middle.
  backend.tap({568, 320 - 170});
  ASSERT_TRUE(backend.stepUntilWithin([select] { return select->musicSelectPanel != nullptr; }, std::chrono::seconds(120)));
  EXPECT_TRUE(select->isSampleEnabled);
  // The dropped request and its retry make two; building the select asks no further time.
  EXPECT_EQ(liveServer.server->requestCount("/info/info_android.php"), 2);
}

TEST_F(LiveSelect, with_a_filter_set_a_song_the_player_holds_no_record_of_leaves_the_list) {
  openWithSongs(2);
  // Replaces the titles after the select has been opened. offeredRows is static and works from the
  // tables as they are when it is called, so the panel need not be rebuilt.
  DataMaster::getInstance()->primeTable("master_title.json", R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "a", "TYPE": 1},
      {"ID": 2, "LEVEL": 1, "TITLE": "b", "TYPE": 1}, {"ID": 3, "LEVEL": 1, "TITLE": "locked", "TYPE": 1, "OPEN_RANK": 50},
      {"ID": 2, "LEVEL": 2, "TITLE": "b", "TYPE": 1}])");
  DataUser* user = DataUser::getInstance();
  ASSERT_EQ(fieldOf(user->userMusic_get(2, 2), "MUSIC_ID").asInt(), 0) << "song 2 is open at EASY only";
  // Writes each offered row as song/level, such as 2/1 for song 2 at level 1, so order and content
  // are compared together.
  const auto offered = [] {
    std::vector<std::string> rows;
    for (const FieldMap& row : NodeGameLiveMusicSelect::offeredRows()) {
      rows.push_back(std::to_string(fieldOf(row, "ID").asInt()) + "/" + std::to_string(fieldOf(row, "LEVEL").asInt()));
    }
    return rows;
  };
  // Song 2 at level 2 is the last row of the table but comes out before 3/1, so the rows of one
  // song are kept together.
  EXPECT_EQ(offered(), (std::vector<std::string>{"1/1", "2/1", "2/2", "3/1"})) << "no filter: the next song stands, locked";
  // The titles here are at levels 1 and 2 only, so a row that goes missing does so for want of a
  // record and not for its difficulty.
  user->musicFilterMotherOff = true;
  EXPECT_EQ(offered(), (std::vector<std::string>{"1/1", "2/1"})) << "a filter keeps only what the player holds";
  user->musicFilterMotherOff = false;
}

namespace {

// The unit's guest frame, on a screen of its own: the guest's icon opens the guest's
// profile at a tap, and the back button leads back only after the tutorial.
class UnitGuestFrame : public LiveSelect {
 protected:
  // The guest, the song and the title table are set before the panel is created, since it is built
  // from them. The screen is a recording one, so the tests can read the events the panel sends to
  // it.
  void SetUp() override {
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->liveType = 0;
    user->selectedMusicId = 1;
    user->selectedDifficulty = 1;
    user->selectedGuest = {{"USER_ID", "cpu-9"}, {"USER_NAME", "ゲスト"}, {"USER_RANK", 12}, {"LEADER_CHARA_ID", 1},
                           {"LEADER_CHARA_LV", 5}, {"IS_FRIEND", 0}, {"GUEST_STATUS", 0}};
    DataMaster::getInstance()->primeTable("master_title.json",
                                          R"([{}, {"ID": 1, "LEVEL": 1, "TITLE": "first", "STAMINA": 5, "TYPE": 1}])");
    screen = runRecordingScreen();
    panel = NodeGameLiveUnitSelect::createWithParent(screen);
    screen->addChild(panel, 1);
    settle(30);
  }
  RecordingScreen* screen = nullptr;
  NodeGameLiveUnitSelect* panel = nullptr;
};

}  // namespace

TEST_F(UnitGuestFrame, a_tap_on_the_guest_s_icon_opens_the_guest_s_profile) {
  const std::vector<engine::Node*> icons = engine::findNodes(
      panel, [](engine::Node* n) { return dynamic_cast<NodeCommonFriendButton*>(n) != nullptr; });
  // Checked with ASSERT because the lines below use icons[0].
  ASSERT_EQ(icons.size(), 1u) << "the guest's icon is the friend button";
  EXPECT_EQ(fieldOf(dynamic_cast<NodeCommonFriendButton*>(icons[0])->profileParams(), "userid").asString(), "cpu-9");
  // The tap goes to the middle of the icon's box in world coordinates, so it follows the icon if
  // the layout moves.
  const engine::Rect box = icons[0]->getWorldBoundingBox();
  backend.tap({box.getMidX(), box.getMidY()});
  settle();
  EXPECT_TRUE(screen->isProfilePopupOpen);
}

TEST_F(UnitGuestFrame, during_the_tutorial_the_back_button_does_nothing) {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  // On a view of 1136 by 640 this is the point (80, 590).
  const engine::Vec2 back{size.width / 2 - 488, size.height / 2 + 270};
  const auto wentBack = [this] {
    return std::count(screen->events.begin(), screen->events.end(), "backToGuestSelect");
  };
  DataUser* user = DataUser::getInstance();
  // The flag changes after the panel was built with it true, so the button has to read it at the
  // tap.
  user->isTutorialEnd = false;
  backend.tap(back);
  settle(30);
  EXPECT_EQ(wentBack(), 0);
  EXPECT_FALSE(panel->isAnimating);
  user->isTutorialEnd = true;
  backend.tap(back);
  settle(30);
  // Counted rather than looked for, so one tap that sent the event twice would show.
  EXPECT_EQ(wentBack(), 1) << "after the tutorial it slides out back to the guests";
}

// Each button of the unit selection answers a tap with the button's pulse.
TEST_F(UnitGuestFrame, the_arrows_the_play_and_the_back_button_pulse_when_tapped) {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  // The back button stands last, because its tap slides the panel out and would leave nothing to
  // tap.
  const struct {
    const char* button;
    engine::Vec2 at;
  } buttons[] = {
      {"left arrow", {40, size.height / 2 - 36}},
      {"right arrow", {size.width - 40, size.height / 2 - 36}},
      {"play", {916, size.height / 2 - 241}},
      {"back", {size.width / 2 - 488, size.height / 2 + 270}},
  };
  // The play button's own pulse reaches 1.1 only; the tap's goes to 1.2.
  const auto pulsed = [this] {
    // Takes the largest scale of any node in the panel over ten frames, so the peak is found
    // whichever node pulses. The limit of 1.15 lies between the two pulses; a node resting at a
    // larger scale would make the check pass for nothing.
    float most = 0;
    for (int frame = 0; frame < 10; ++frame) {
      backend.stepFrames(1);
      for (engine::Node* node : engine::findNodes(panel, [](engine::Node*) { return true; })) {
        most = std::max(most, node->getScale());
      }
    }
    return most > 1.15f;
  };
  for (const auto& button : buttons) {
    backend.tap(button.at);
    EXPECT_TRUE(pulsed()) << button.button;
    // Closes what the tap may have opened and lets the pulse run out, so the next button is
    // neither covered nor credited with an earlier pulse.
    screen->closePopup();
    settle(30);
  }
}

// The list is a, b, c and the best friends are b and z. z is new and goes in front, while b is
// marked where it stands, which gives z, a, b, c.
TEST(GuestOrder, best_friends_merge_in_front_and_each_order_sorts_descending_keeping_ties) {
  auto guest = [](const char* id, int total, int visual, int friendFlag) {
    return FieldMap{{"USER_ID", id}, {"LEADER_CHARA_TOTAL", total}, {"LEADER_CHARA_VISUAL", visual},
                    {"IS_FRIEND", friendFlag ? "1" : "0"}, {"FRIEND_TYPE", 0}};
  };
  const FieldMapList guests = {guest("a", 10, 5, 0), guest("b", 30, 5, 1), guest("c", 30, 9, 0)};
  const FieldMapList merged =
      NodeGameLiveGuestSelect::mergeGuests(guests, {guest("b", 30, 5, 1), guest("z", 1, 1, 1)});
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(fieldOf(merged[0], "USER_ID").asString(), "z");
  EXPECT_EQ(fieldOf(merged[2], "FRIEND_TYPE").asInt(), 1) << "a best friend in the list is marked once";
  EXPECT_EQ(fieldOf(merged[2], "GUEST_STATUS").asInt(), 1) << "a friend not in the guest history";
  EXPECT_EQ(fieldOf(merged[1], "GUEST_STATUS").asInt(), 0);
  std::vector<std::string> order;
  for (const FieldMap& row : NodeGameLiveGuestSelect::sortGuests(merged, 5)) order.push_back(fieldOf(row, "USER_ID").asString());
  // Order 5 goes by LEADER_CHARA_TOTAL: 30, 30, 10, 1. b and c tie and keep their merged order,
  // although c has the higher LEADER_CHARA_VISUAL.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "z"}));
  EXPECT_TRUE(NodeGameLiveGuestSelect::isInfoFaceFirst(5));
  EXPECT_FALSE(NodeGameLiveGuestSelect::isInfoFaceFirst(1));
}

// Parties are numbered from 1, so a step back from 1 of 4 gives 4, a step on from 4 gives 1, and a
// single party stays on itself.
TEST(UnitSteps, the_arrows_wrap_through_the_parties) {
  struct Case {
    int current, step, count, next;
  } cases[] = {{1, -1, 4, 4}, {4, 1, 4, 1}, {2, 1, 4, 3}, {1, 1, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(NodeGameLiveUnitSelect::steppedParty(c.current, c.step, c.count), c.next);
}
