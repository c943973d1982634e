/*
 * Drives the character and friend buttons with simulated touches and frames, and checks what
 * reaches their owner and screen. The fixture primes master tables, a fresh user database, picture
 * files and one owned card before each test. A short press arrives as an event on the owner, while
 * a long one opens a popup on the screen. Because the owner's events pile up within a test, later
 * checks compare the total, not just the last press.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "support/ImageFiles.h"
#include "support/WavFile.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonFriendButton.h"

namespace {

constexpr engine::Vec2 kCentre{568, 320};
constexpr int kCardId = 7;

class CharaButtonTest : public WidgetFixture {
 protected:
  // A constructor cannot use the ASSERT macros, which return from the function, so the setup uses
  // EXPECT. The cache is cleared first so that the primed tables replace whatever an earlier test
  // loaded.
  CharaButtonTest() {
    DataMaster::getInstance()->clearCache();
    EXPECT_TRUE(DataMaster::getInstance()->primeTable(
        "master_chara.json", R"([{},{"ID":1,"NO":1,"TYPE":2,"RARE":3,"NAME":"a","SINMITSU_MAX":10}])"));
    EXPECT_TRUE(DataMaster::getInstance()->primeTable("master_rare.json",
                                                      R"([{},{"ID":1},{"ID":2},{"ID":3,"LEVEL_MAX":50}])"));
    DataUser* user = DataUser::getInstance();
    user->initialize();
    EXPECT_TRUE(user->prepareDatabase(true).empty());
    user->isTutorialEnd = true;
    // Pictures for both evolutions of character 1 are written where the resource path looks for
    // them, as 98 by 98 PNG headers.
    for (int evolution : {0, 1}) {
      writeFile(writable.path() + "resource/" + Manager::getPathServerCharaImage(1, evolution, 0), pngHeader(98, 98));
    }
    FieldMap card = DataMaster::getInstance()->getInitialCharaData(1, 0, 1, 1);
    // The card gets a fixed id, so the buttons and the detail popup can find this row in the user
    // data by kCardId.
    card["ID"] = kCardId;
    user->userChara_update(card, false);
  }
  // DataMaster is a singleton that outlives the fixture, so the primed rows must not stay behind
  // for other tests.
  ~CharaButtonTest() override { DataMaster::getInstance()->clearCache(); }

  // The position is set before any frame runs, so the card is judged on or off screen by its real
  // place.
  NodeCommonCharaButton* button(engine::Vec2 at = kCentre) {
    NodeCommonCharaButton* b = NodeCommonCharaButton::createWithParent(screen, owner, 1, kCardId, 98);
    b->setPosition(at);
    owner->addChild(b);
    backend.stepFrames(2);
    return b;
  }
  // Presses, waits and lifts at one point, then runs one more frame for the result. In these tests
  // 10 frames still make a tap and 25 make a long press.
  void hold(engine::Vec2 at, int frames) {
    backend.touchBegan(0, at);
    backend.stepFrames(frames);
    backend.touchEnded(0, at);
    backend.stepFrames(1);
  }
  bool detailOpen() { return screen->getChildByTag(overlay::kCharaDetailTag) != nullptr; }
};

}  // namespace

TEST_F(CharaButtonTest, a_short_press_taps_and_a_long_one_opens_the_detail_instead) {
  NodeCommonCharaButton* b = button();
  hold(kCentre, 10);
  EXPECT_EQ(owner->events, std::vector<std::string>{"onCommonCharaTap"});
  EXPECT_EQ(owner->senders.back(), b);
  EXPECT_FALSE(detailOpen());

  hold(kCentre, 25);
  EXPECT_EQ(owner->events.size(), 1u) << "no tap after the long press";
  EXPECT_TRUE(detailOpen());
  EXPECT_EQ(fieldOf(screen->popupParams, "userCharaId").asInt(), kCardId);
}

TEST_F(CharaButtonTest, a_drag_or_a_disabled_button_sends_no_tap) {
  NodeCommonCharaButton* b = button();
  backend.touchBegan(0, kCentre);
  backend.stepFrames(1);
  // The finger moves 10.5 to the side but lifts at the starting point. The drag must therefore be
  // remembered from the move, as the end point alone would look like a tap.
  backend.touchMoved(0, {kCentre.x + 10.5f, kCentre.y});
  backend.stepFrames(1);
  backend.touchEnded(0, kCentre);
  backend.stepFrames(1);
  b->setDisable(0);
  hold(kCentre, 2);
  // This press lands 200 to the side, well beyond a card 98 wide, so it would send nothing even
  // from an enabled button.
  hold({kCentre.x + 200, kCentre.y}, 2);
  EXPECT_TRUE(owner->events.empty());
  b->setEnable();
  hold(kCentre, 2);
  EXPECT_EQ(owner->events.size(), 1u);
}

TEST_F(CharaButtonTest, cards_off_screen_wait_to_load_their_pictures) {
  // A card 98 wide centred at x -50 ends at -1, just outside the left edge.
  NodeCommonCharaButton* outside = button({-50, 320});
  NodeCommonCharaButton* inside = button();
  EXPECT_TRUE(outside->isLoadLater);
  EXPECT_FALSE(inside->isLoadLater);
  outside->setPosition(100, 320);
  backend.stepFrames(1);
  EXPECT_FALSE(outside->isLoadLater);
}

TEST_F(CharaButtonTest, marks_come_and_go_by_their_tags) {
  NodeCommonCharaButton* b = button();
  b->setFavoriteIcon(true);
  // Setting the mark twice must not stack two icons: one removal below has to leave nothing under
  // kLockTag.
  b->setFavoriteIcon(true);
  b->setCharaSelectedOrder(1);
  // The order changes from 1 to 3 without being unset first, and a single unset must then remove
  // the frame.
  b->setCharaSelectedOrder(3);
  EXPECT_EQ(b->selectedOrder, 3);
  EXPECT_NE(b->getChildByTag(NodeCommonCharaButton::kOrderFrameTag), nullptr);
  b->unsetCharaSelectedOrder();
  b->setFavoriteIcon(false);
  EXPECT_EQ(b->getChildByTag(NodeCommonCharaButton::kOrderFrameTag), nullptr);
  EXPECT_EQ(b->getChildByTag(NodeCommonCharaButton::kLockTag), nullptr);
  b->setCharaSaleSelected(true);
  EXPECT_TRUE(b->isSelected);
  b->setCharaSaleSelected(false);
  EXPECT_FALSE(b->isSelected);
  EXPECT_EQ(b->getChildByTag(NodeCommonCharaButton::kSelectFrameTag), nullptr);
}

TEST_F(CharaButtonTest, the_detail_locks_the_card_and_closes_with_its_event) {
  screen->showCharaDetailPopup({{"type", 22}, {"userCharaId", kCardId}, {"toShowFavoriteBtn", true}});
  backend.stepFrames(10);
  ASSERT_TRUE(detailOpen());
  // The box is taken in world coordinates, as touches are, and serves both taps. The first sets
  // FAVORITE to 1 and the second back to 0, each read from the stored card rather than from the
  // button.
  const engine::Rect box = screen->detailProtectButton->getChildren().front()->getWorldBoundingBox();
  backend.tap({box.getMidX(), box.getMidY()});
  backend.stepFrames(1);
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userChara_get(kCardId), "FAVORITE").asInt(), 1);
  backend.tap({box.getMidX(), box.getMidY()});
  backend.stepFrames(1);
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userChara_get(kCardId), "FAVORITE").asInt(), 0);
  screen->closeCharaDetailPopup();
  backend.stepFrames(10);
  EXPECT_FALSE(detailOpen());
  EXPECT_FALSE(screen->isPopupOpen);
  screen->showCharaDetailPopup({{"type", 22}, {"userCharaId", 0}});
  EXPECT_FALSE(detailOpen()) << "a card id of 0 opens nothing";
}

TEST_F(CharaButtonTest, a_friend_button_fills_the_profile_from_either_kind_of_row) {
  // The two rows name their fields differently, USER_ID against userid, yet profileParams answers
  // with the lower-case names for both.
  NodeCommonFriendButton* friendButton = NodeCommonFriendButton::createWithParentNode(
      screen, owner, {{"USER_ID", "u1"}, {"USER_NAME", "n"}, {"USER_RANK", 4}, {"LEADER_CHARA_ID", 1}}, 98);
  EXPECT_EQ(fieldOf(friendButton->profileParams(), "userid").asString(), "u1");
  EXPECT_EQ(fieldOf(friendButton->profileParams(), "userrank").asInt(), 4);
  NodeCommonFriendButton* ranking = NodeCommonFriendButton::createWithParentNode(
      screen, owner, {{"userid", "r1"}, {"userrank", 9}, {"lcharaid", 1}, {"lcharastatus", 1}}, 90);
  EXPECT_EQ(fieldOf(ranking->profileParams(), "userid").asString(), "r1");
  EXPECT_EQ(fieldOf(ranking->profileParams(), "lcharastatus").asInt(), 1);

  // Only this button joins the scene; the ranking one is built just to read its parameters.
  friendButton->setPosition(kCentre);
  owner->addChild(friendButton);
  backend.stepFrames(1);
  hold(kCentre, 10);
  EXPECT_EQ(owner->events, std::vector<std::string>{"onFriendTap"});
  hold(kCentre, 25);
  EXPECT_EQ(owner->events.size(), 1u);
  EXPECT_TRUE(screen->isProfilePopupOpen);
}

// The status text holds 195 frames and fades out; the level text fades in at 225, holds and
// fades; the badges follow at 450 and go at 525; then the status text again. With badge
// changes off the status text stays.
TEST_F(CharaButtonTest, the_status_line_and_the_badges_take_turns) {
  NodeCommonCharaButton* b = button();
  b->setStatusUi();
  b->setBadgeVisible(true, false, true);
  b->setStatusText("123");
  b->setLvText("Lv.1/50");
  b->setStatusText("123");
  b->startStatusBlighting();
  engine::Node* status = b->getChildByTag(NodeCommonCharaButton::kStatusLayerTag);
  engine::Node* level = b->getChildByTag(NodeCommonCharaButton::kLevelLayerTag);
  engine::Node* badges = b->getChildByTag(NodeCommonCharaButton::kBadgeLayerTag);
  ASSERT_TRUE(status && level && badges);
  // A badge switched off stays a child of its layer and is only hidden, so it can still be looked
  // up here.
  EXPECT_FALSE(badges->getChildByTag(88888883)->isVisible());
  struct Seen {
    int frame;
    int state;
  };
  // Frames are counted from the start of the cycle, and the loop steps only the difference: 30,
  // 210, 230, then 90. Each stop falls inside one phase; 470, for example, lies between the
  // badges' arrival at 450 and their end at 525.
  const Seen table[] = {{30, 1}, {240, 2}, {470, 10}, {560, 1}};
  int stepped = 0;
  for (const Seen& seen : table) {
    backend.stepFrames(seen.frame - stepped);
    stepped = seen.frame;
    EXPECT_EQ(b->statusCycleState, seen.state) << "at frame " << seen.frame;
  }
  b->setBadgeChangeEnable(false);
  // 400 frames are more than the 225 after which the level text would otherwise take over, so a
  // cycle still running would show.
  backend.stepFrames(400);
  EXPECT_EQ(b->statusCycleState, 1) << "the status text stays while badge changes are off";
}
