// The memorial stories on the sample pack, through the touch dispatch: the grid after the
// album update on its worker thread, a card's chapters, a first reading with its reward,
// the month's one purchase, and the sort and filter popup.
#include <gtest/gtest.h>

#include "PackStoryFixture.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "scenes/story/MemorialCard.h"
#include "scenes/story/MemorialStoryScene.h"
#include "scenes/story/NodeMemorialStoryTop.h"
#include "widgets/story/NodeMemorialStory.h"
#include "widgets/story/NodeMemorialStoryDetail.h"

namespace {

// Card 1's chapters in the pack: 150 coins (1 Pt) and 200 coins (2 Pt); chapter 1 gives
// 10 story points.
constexpr int kCard = 1;
constexpr int kChapterOnePoints = 10;
constexpr int kChapterTwoCoins = 200;
// The counter's second label shows this total, as "/36".
constexpr int kPackCards = 36;
constexpr int kSlideFrames = 40;
constexpr int kPopupFrames = 10;
// A chapter's look fades out, then the new one in.
constexpr int kLookFadeFrames = 70;

// Drives the memorial scene by real taps and checks both what is drawn and what DataUser holds.
// The finders search the running scene afresh at each call, so they stay right when a panel or the
// player goes away. scene() must not be null when card(), detail() or player() is called, so
// openList() comes first.
class MemorialScreens : public PackStoryFixture {
 protected:
  void SetUp() override {
    PackStoryFixture::SetUp();
    // GTEST_SKIP in the base SetUp leaves only that function, so the skip is checked again here
    // before the user's data is touched.
    if (IsSkipped()) return;
    DataUser* user = DataUser::getInstance();
    user->userStoryPoint = 0;
    // Enough for the 200 coin price, while the 0 points above are short of the 2 Pt price, so one
    // purchase popup shows both a button that works and one that does not.
    user->userCoin = 1000;
    user->updateUserStatus();
    user->cardListScrollPercent = -999;
  }
  // Puts a card in the album. Call it before openList(), because the worker opens chapters from
  // the album while the scene loads.
  static void ownCard(int card, int albumStatus) {
    DataUser::getInstance()->userAlbum_update(
        {{"CHARA_ID", card}, {"STATUS", albumStatus}, {"STATUS_EVO_LV_MAX", 0}, {"STATUS_EVO_LOVE_MAX", 0}});
  }
  // The status of chapter 1, then of chapter 2, read anew at each call. The tests meet 0 for a
  // chapter not opened, 1 for one opened by the album, 2 for a bought one and 10 for one that was
  // read.
  static std::pair<int, int> states(int card) {
    const FieldMap row = DataUser::getInstance()->getMemorialStoryDataWithCardId(card);
    return {fieldOf(row, "NORMAL_STATUS").asInt(), fieldOf(row, "EVOLVED_STATUS").asInt()};
  }
  MemorialStoryScene* scene() const { return dynamic_cast<MemorialStoryScene*>(Base::getRunningBase()); }
  // The album's scene opens the list; the grid shows once the worker is done.
  void openList(int fromScene = 233) {
    DataUser::getInstance()->currentSceneId = fromScene;
    Manager::gotoScene(260);
    // The limit is in seconds, not frames: the list waits for a worker thread, and a fixed number
    // of frames could pass before that thread is done.
    ASSERT_TRUE(stepUntilWithin([this] { return scene() && scene()->list; }, std::chrono::seconds(30)));
    settle(kSlideFrames);
  }
  // Finds the grid's node by the CARD_ID of the row it holds. A node parked at y -1000 or lower
  // does not count even when its row matches. The result is nullptr when no card fits.
  MemorialCard* card(int cardId) const {
    return dynamic_cast<MemorialCard*>(engine::findNode(scene()->list, [cardId](engine::Node* node) {
      auto* shown = dynamic_cast<MemorialCard*>(node);
      return shown && fieldOf(shown->row, "CARD_ID").asInt() == cardId && shown->getPositionY() > -1000;
    }));
  }
  // The layer and the panel inside it carry the same tag, so the lookup goes down two levels. With
  // no layer the result is nullptr, which the tests read as a closed panel.
  NodeMemorialStoryDetail* detail() const {
    engine::Node* layer = scene()->getChildByTag(overlay::kMemorialDetailTag);
    return layer ? dynamic_cast<NodeMemorialStoryDetail*>(layer->getChildByTag(overlay::kMemorialDetailTag)) : nullptr;
  }
  NodeMemorialStory* player() const {
    engine::Node* layer = scene()->getChildByTag(overlay::kMemorialStoryTag);
    return layer ? dynamic_cast<NodeMemorialStory*>(layer->getChildByTag(overlay::kMemorialStoryTag)) : nullptr;
  }
  void openCard(int cardId) {
    MemorialCard* shown = card(cardId);
    ASSERT_NE(shown, nullptr);
    tap(shown->getChildren().front());
    // The panel exists before its photo is ready, so finding it is not enough: the cells are used
    // only once photoStage has reached 2 and the slide has had its frames.
    ASSERT_TRUE(backend.stepUntil([this] { return detail() && detail()->photoStage == 2; }, 300));
    settle(kSlideFrames);
  }
  // The chapter is a 0-based index here: 0 is chapter 1 and 1 is chapter 2. The item returned both
  // takes the tap and holds the four looks as children.
  static engine::Node* cellItem(NodeMemorialStoryDetail* panel, int chapter) {
    return ui::buttonItem(panel->cells[static_cast<size_t>(chapter)]->getChildren().front());
  }
  // The look the cell shows (the one at full opacity).
  static int lookShown(NodeMemorialStoryDetail* panel, int chapter) {
    engine::Node* item = cellItem(panel, chapter);
    for (int tag : {NodeMemorialStoryDetail::kReadLook, NodeMemorialStoryDetail::kNewLook, NodeMemorialStoryDetail::kBuyLook,
                    NodeMemorialStoryDetail::kClosedLook}) {
      if (item->getChildByTag(tag)->getOpacity() == 255) return tag;
    }
    // Halfway through a fade no look may be at 255, and 0 then matches none of the expected looks.
    // Let kLookFadeFrames pass before asking after a change.
    return 0;
  }
  // Taps every line until the reward popup or the chapter's end.
  void readChapter() {
    ASSERT_TRUE(backend.stepUntil([this] { return player() != nullptr; }, 30));
    // The condition does the reading as well: it runs again as the frames go by and taps only when
    // the player waits, so no tap falls on a line still being typed. A player that has gone also
    // ends the wait, so the caller checks player() afterwards.
    ASSERT_TRUE(backend.stepUntil([this] {
      NodeMemorialStory* shown = player();
      if (!shown || shown->step == NodeMemorialStory::kEnded) return true;
      if (shown->step == NodeMemorialStory::kWaitingTap) tapScreen();
      return false;
    }, 3000));
    settle(kPopupFrames);
  }
  // The picture must be on a visible branch. A failed ASSERT leaves only this helper, so the
  // message names the image to show which tap was missed.
  void tapMemorialButton(const std::string& image) {
    engine::Node* button = picture(image);
    ASSERT_NE(button, nullptr) << image;
    tap(button);
    settle(kPopupFrames);
  }
};

}  // namespace

TEST_F(MemorialScreens, a_card_in_the_album_opens_its_chapter_and_the_first_reading_rewards_once) {
  ownCard(kCard, 0);
  openList();
  EXPECT_EQ(states(kCard), std::make_pair(1, 0)) << "the worker opened chapter 1 from the album";
  EXPECT_NE(label("1"), nullptr);
  EXPECT_NE(label("/" + std::to_string(kPackCards)), nullptr);
  MemorialCard* owned = card(kCard);
  ASSERT_NE(owned, nullptr);
  EXPECT_FALSE(owned->greyOverlay->isVisible());
  // The two marks tell an open but unread chapter 1 (normalOff) from a read one (normalOn); they
  // change places after the reading below.
  EXPECT_TRUE(owned->normalOff->isVisible());
  EXPECT_FALSE(owned->normalOn->isVisible());
  EXPECT_TRUE(card(2)->greyOverlay->isVisible()) << "a card never owned is greyed";

  openCard(kCard);
  NodeMemorialStoryDetail* panel = detail();
  EXPECT_FALSE(scene()->list->isVisible());
  // Chapter 1 has status 1, so it is new. Chapter 2 has status 0 and the month's purchase is
  // unspent, so it is offered for sale and keeps its cover.
  EXPECT_EQ(lookShown(panel, 0), NodeMemorialStoryDetail::kNewLook);
  EXPECT_EQ(lookShown(panel, 1), NodeMemorialStoryDetail::kBuyLook);
  EXPECT_FALSE(panel->covers[0]->isVisible());
  EXPECT_TRUE(panel->covers[1]->isVisible());

  tap(cellItem(panel, 0));
  readChapter();
  NodeMemorialStory* shown = player();
  // The player outlives the chapter's last line to hold the reward popup; the OK button is what
  // removes it.
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->getChildByTag(NodeMemorialStory::kRewardPopupTag), nullptr);
  EXPECT_NE(label("10"), nullptr) << "the reward's amount";
  EXPECT_EQ(DataUser::getInstance()->userStoryPoint, kChapterOnePoints);
  EXPECT_EQ(states(kCard).first, 10);
  tapMemorialButton("image/system/btn_ok.png");
  EXPECT_EQ(player(), nullptr);
  // The same panel pointer is used again: the detail stays in place under the player and its cell
  // changes look there.
  EXPECT_EQ(lookShown(panel, 0), NodeMemorialStoryDetail::kReadLook);
  EXPECT_TRUE(card(kCard)->normalOn->isVisible()) << "the grid learnt the chapter was read";

  // Read again and skipped: no popup, no second reward.
  tap(cellItem(panel, 0));
  ASSERT_TRUE(backend.stepUntil([this] { return player() && player()->step == NodeMemorialStory::kWaitingTap; }, 300));
  tapMemorialButton("image/story/btn_skip.png");
  EXPECT_EQ(player(), nullptr);
  // Still 10, where a second reward would make it 20.
  EXPECT_EQ(DataUser::getInstance()->userStoryPoint, kChapterOnePoints);

  tap(picture("image/system/btn_back.png"));
  settle(kSlideFrames);
  EXPECT_EQ(detail(), nullptr);
  EXPECT_TRUE(scene()->list->isVisible());
  // The visible flag alone would also hold for a list left beyond the right edge of the 1136 wide
  // screen, so the position is checked too.
  EXPECT_LT(card(kCard)->getWorldBoundingBox().getMidX(), 1136) << "the grid slid back in";
}

TEST_F(MemorialScreens, one_chapter_a_month_is_bought_with_the_currency_the_player_has) {
  ownCard(kCard, 0);
  openList();
  openCard(kCard);
  NodeMemorialStoryDetail* panel = detail();
  tap(cellItem(panel, 1));
  settle(kPopupFrames);
  ASSERT_NE(panel->getChildByTag(NodeMemorialStoryDetail::kBuyPopupTag), nullptr);
  EXPECT_NE(label("Pt不足"), nullptr) << "no story points for the 2 Pt price";
  tapMemorialButton("image/memorial/btn_open_storypt.png");
  EXPECT_NE(panel->getChildByTag(NodeMemorialStoryDetail::kBuyPopupTag), nullptr) << "the short button takes no tap";
  tapMemorialButton("image/memorial/btn_open_coin.png");
  // The fade needs more than the popup's frames: after only 10 of them lookShown() could find no
  // look at full opacity.
  settle(kLookFadeFrames);
  EXPECT_EQ(panel->getChildByTag(NodeMemorialStoryDetail::kBuyPopupTag), nullptr);
  // Only chapter 2 moves, from 0 to 2; chapter 1 keeps the status the album gave it.
  EXPECT_EQ(states(kCard), std::make_pair(1, 2));
  EXPECT_EQ(DataUser::getInstance()->userCoin, 1000 - kChapterTwoCoins);
  EXPECT_FALSE(DataUser::getInstance()->canBuyMemorialStory());
  EXPECT_EQ(lookShown(panel, 1), NodeMemorialStoryDetail::kNewLook);

  // Another card, the month's purchase spent: both chapters stay shut.
  tap(picture("image/system/btn_back.png"));
  settle(kSlideFrames);
  ASSERT_EQ(detail(), nullptr);
  ASSERT_TRUE(scene()->list->isVisible());
  openCard(2);
  // Card 2 is not in the album, so its chapter 1 was not opened, and with the purchase spent it
  // shows the closed look where a buy look would otherwise be.
  EXPECT_EQ(lookShown(detail(), 0), NodeMemorialStoryDetail::kClosedLook);
  tap(cellItem(detail(), 0));
  settle(kPopupFrames);
  EXPECT_EQ(detail()->getChildByTag(NodeMemorialStoryDetail::kBuyPopupTag), nullptr);
}

TEST_F(MemorialScreens, the_popup_sorts_by_rarity_and_leaves_out_rarities) {
  openList(MemorialStoryScene::kMenuTopScene);
  NodeMemorialStoryTop* list = scene()->list;
  tap(picture("image/another/btn_sort_up1.png"));
  settle(kPopupFrames);
  tap(picture("image/another/btn_sort1_4.png"));
  tap(picture("image/another/btn_sort1_down.png"));
  // The two taps before only choose the key and the direction; the list is checked after this
  // button has applied them.
  tapMemorialButton("image/another/btn_kettei.png");
  ASSERT_FALSE(list->rows.empty());
  // The filter page offers rarities 4 to 7, so the lowest comes first in this direction.
  EXPECT_EQ(fieldOf(list->rows.front(), "RARE").asInt(), 4);
  // The button's picture follows the choice, from btn_sort_up1 to btn_sort_down4, and is the one
  // to tap from here on.
  EXPECT_NE(picture("image/another/btn_sort_down4.png"), nullptr);

  // Every rarity left out: an empty grid of the least width.
  tap(picture("image/another/btn_sort_down4.png"));
  settle(kPopupFrames);
  // The filter page's tab sits on the sort page, above its middle.
  engine::Node* sortPage = picture("image/another/popup_sort1.png");
  ASSERT_NE(sortPage, nullptr);
  // The tap is given as a point in the page's own coordinates, because tap() would hit the page's
  // centre and miss the tab.
  backend.tap(sortPage->convertToWorldSpace({sortPage->getContentSize().width / 2 + 100, 365}));
  ASSERT_NE(picture("image/another/popup_sort2.png"), nullptr);
  // Each tap turns one rarity off, and its picture goes from on to off.
  for (int rare = 4; rare <= 7; ++rare) tap(picture("image/another/btn_sort2_on" + std::to_string(rare) + ".png"));
  EXPECT_NE(picture("image/another/btn_sort2_off7.png"), nullptr);
  tapMemorialButton("image/another/btn_kettei.png");
  EXPECT_TRUE(list->rows.empty());
  EXPECT_NE(label("0"), nullptr);
  EXPECT_NE(label("/0"), nullptr);
  auto* view = dynamic_cast<engine::ScrollView*>(
      engine::findNode(list, [](engine::Node* node) { return dynamic_cast<engine::ScrollView*>(node) != nullptr; }));
  ASSERT_NE(view, nullptr);
  // With no rows the content is still as wide as the window, not 0.
  EXPECT_EQ(view->getInnerContainerSize().width, NodeMemorialStoryTop::kWindow.width);

  // From the menu top the back button leads to the album.
  tap(picture("image/system/btn_back.png"));
  settle(kSlideFrames);
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, MemorialStoryScene::kAlbumScene);
}

TEST_F(MemorialScreens, a_chapter_started_past_its_last_line_ends_once_with_its_reward) {
  ownCard(kCard, 0);
  openList();
  openCard(kCard);
  // Left over from a reading cut short in a longer chapter.
  DataUser::getInstance()->memorialStoryLineIndex = 99;
  tap(cellItem(detail(), 0));
  // No tap is sent to the screen: the player has to reach its end by itself from an index with no
  // line.
  ASSERT_TRUE(backend.stepUntil([this] { return player() && player()->step == NodeMemorialStory::kEnded; }, 100));
  settle(kPopupFrames);
  EXPECT_EQ(DataUser::getInstance()->memorialStoryLineIndex, 0);
  EXPECT_EQ(DataUser::getInstance()->userStoryPoint, kChapterOnePoints);
  tapMemorialButton("image/system/btn_ok.png");
  EXPECT_EQ(player(), nullptr);
  // Closing the popup adds nothing: the 10 points were given when the chapter ended.
  EXPECT_EQ(DataUser::getInstance()->userStoryPoint, kChapterOnePoints);
  EXPECT_EQ(states(kCard).first, 10);
}
