// The gacha as a player walks it from home: the jewel, friend-point and event tabs, the
// detail popup, the line-up's information, the ticket popup, a draw's confirmation, the
// animation's opening and card frames, the result of one card and of eleven, a scratch card;
// the scouts from the gacha top: the list, setting one, one
// running and one open. Photographed for the gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/DrawNode.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "support/GachaWalk.h"

namespace {
class GachaGallery : public GachaWalk<GalleryWalk> {
 protected:
  // A mark this near a window's end stands beside it.
  static constexpr float kBesideTheEnd = 40;

  // The drawn marks (arrows) shown beside the window's right end, or its left, level with it.
  static size_t marksBeside(const engine::Rect& window, bool right) {
    return engine::findNodes(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
      if (!dynamic_cast<engine::DrawNode*>(node) || !isShown(node)) return false;
      const engine::Rect box = worldBox(node);
      const bool level = box.getMinY() >= window.getMinY() && box.getMaxY() <= window.getMaxY();
      const float apart = right ? box.getMinX() - window.getMaxX() : window.getMinX() - box.getMaxX();
      return level && apart >= -kSlack && apart < kBesideTheEnd;
    }).size();
  }

  // A sideways list whose window cuts a row shows that it goes on: an arrow beside the end
  // it goes on past, none beside an end it has reached.
  void expectArrowsWhereTheListGoesOn() {
    auto* list = dynamic_cast<engine::ScrollView*>(engine::findNode(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
      const auto* view = dynamic_cast<engine::ScrollView*>(node);
      return view && isShown(node) && view->getDirection() == engine::ScrollView::Direction::HORIZONTAL;
    }));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getInnerContainerSize().width, list->getContentSize().width) << "the list fits its window";
    const engine::Rect window = worldBox(list);
    EXPECT_EQ(marksBeside(window, true), 1u) << "nothing shows that the list goes on past its right end";
    EXPECT_EQ(marksBeside(window, false), 0u) << "an arrow points past the left end the list starts at";
    list->jumpToRight();
    settle();
    EXPECT_EQ(marksBeside(window, true), 0u) << "an arrow points past the right end the list has reached";
    EXPECT_EQ(marksBeside(window, false), 1u) << "nothing shows that the list goes back past its left end";
    list->jumpToLeft();
    settle();
  }

  // The draw-again button names the jewels it costs, and the jewels held stand beside it
  // with their symbol.
  void expectPricesNamed(const std::string& button) {
    expectFiguresNamedOn(button);
    const DataUser* user = DataUser::getInstance();
    expectIconBefore(std::to_string(user->userFreeCandy + user->userCandy));
  }

  // A shown text window that takes no touches cannot be scrolled: it shows whole lines, none
  // cut by its edge.
  static void expectWholeLinesInFixedWindows() {
    int windows = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      for (engine::Node* n = text.node()->getParent(); n; n = n->getParent()) {
        const auto* view = dynamic_cast<engine::ScrollView*>(n);
        if (!view || view->isTouchEnabled()) continue;
        ++windows;
        const engine::Rect window = worldBox(n);
        for (const engine::Rect& line : text.lines) {
          EXPECT_TRUE(!overlap(line, window) || inside(line, window))
              << text.name() << " has a line at " << describe(line) << " cut by its window " << describe(window);
        }
      }
    }
    EXPECT_GT(windows, 0);
  }
};
}  // namespace

TEST_F(GachaGallery, the_gacha_top_a_draw_its_animation_and_its_results_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(3000, 3000, 2400));
  DataUser::getInstance()->addItemByType(4, 1, 1);
  engine::Random::seed(630);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  settle(10);
  shoot(630, "gacha-top", "event-step-up");
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  shoot(631, "gacha-top", "event-scratch");
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  shoot(632, "gacha-top", "event-stamp");
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha1_off.png"));
  shoot(633, "gacha-top", "friend-points");
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha0_off.png"));
  shoot(634, "gacha-top", "jewels");
  expectWholeLinesInFixedWindows();
  ASSERT_TRUE(tapPicture("image/gacha/btn_detail.png"));
  shoot(635, "gacha-top", "detail");
  expectOpaque("image/gacha/frame_detail.png");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle();
  constexpr const char* kBanner = "image/gacha/gacha_banner1.png";
  ASSERT_TRUE(showsPicture(kBanner));
  ASSERT_TRUE(tapPicture("image/gacha/btn_cardinfo.png"));
  shoot(641, "gacha-top", "line-up-information");
  // The information frame stands in the banner's place: none of the banner shows beside it.
  engine::Node* information = shownPicture("image/gacha/frame_cardinfo.png");
  ASSERT_NE(information, nullptr);
  for (engine::Node* banner : picturesShown(kBanner)) {
    EXPECT_TRUE(inside(worldBox(banner), worldBox(information))) << "the banner at " << describe(worldBox(banner)) << " shows beside the card information";
  }
  // Nor does any draw button it lies over peek out under its edge.
  for (const char* draw : {"image/gacha/btn_gacha1_1.png", "image/gacha/btn_gacha1_11.png"}) {
    ASSERT_TRUE(showsPicture(draw)) << draw;
    for (engine::Node* button : picturesShown(draw)) {
      if (!overlap(worldBox(button), worldBox(information))) continue;
      EXPECT_TRUE(inside(worldBox(button), worldBox(information))) << draw << " at " << describe(worldBox(button)) << " peeks out under the card information";
    }
  }
  expectReadable("チケット有効期限にお気をつけ下さい");
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  ASSERT_TRUE(tapPicture("image/item/item4_1.png"));
  shoot(642, "gacha-top", "ticket");
  // The held count and the count after the draw stand on their line, each just after its words.
  constexpr float kOnTheirLine = 40;
  expectNumbersCaptioned("image/gacha/popup_item1_use.png", kOnTheirLine);
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  settle();

  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_1.png"));
  shoot(636, "gacha-draw", "confirmation");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<GameGachaAnimationScene>());
  settle(12);
  shoot(637, "gacha-animation", "opening");
  expectCoversTheScreen("image/bg/bg_gacha_stream.png");
  const std::vector<engine::Rect> opening = expectPartsAtTheirPicturesSize(running<GameGachaAnimationScene>()->player);
  ASSERT_FALSE(opening.empty());
  EXPECT_TRUE(inside(screenBox(), opening.front())) << "the opening's stage covers only " << describe(opening.front());
  ASSERT_TRUE(stepUntil([] { return running<GameGachaAnimationScene>()->presentationStage == 2; }));
  settle(40);
  shoot(638, "gacha-animation", "card");
  expectCoversTheScreen("image/bg/bg_gacha_stream.png");
  const int drawn = fieldOf(DataUser::getInstance()->gachaResults.front(), "ID").asInt();
  EXPECT_TRUE(showsPicture(engine::formatText("image/chara/card640/chara%d_1.png", drawn))) << drawn;
  ASSERT_TRUE(reach<GameGachaResultScene>(Seconds(180)));
  settle(30);
  shoot(639, "gacha-result", "one-card");
  expectCoversTheScreen("image/bg/bg_gacha_result.png");
  expectPricesNamed("image/gacha/btn_gacha1_1.png");

  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/btn_gacha1_11.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  settle(10);
  shoot(640, "gacha-result", "eleven-cards");
  expectPricesNamed("image/gacha/btn_gacha1_11.png");

  // The scratch gacha's draw opens its scratch card over the result.
  ASSERT_NO_FATAL_FAILURE(backToTheTop());
  ASSERT_TRUE(tapPicture("image/gacha/tab_gacha2_off.png"));
  ASSERT_TRUE(tapPicture("image/gacha/brn_right.png"));
  ASSERT_TRUE(tapPicture("image/event/gacha/3/btn_scratch.png"));
  ASSERT_NO_FATAL_FAILURE(drawSkippingTheAnimation());
  settle(10);
  shoot(643, "gacha-scratch", "card");
  ASSERT_TRUE(tapPicture("image/event/gacha/3/frame_close1.png"));
  settle(20);
  shoot(644, "gacha-scratch", "confirmation");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // Three seconds of flicker, then the cell opens on its prize.
  settle(300);
  shoot(649, "gacha-scratch", "prize");
  expectNothingMissing();
}

TEST_F(GachaGallery, the_scouts_on_offer_one_being_set_one_running_and_one_open) {
  ASSERT_NO_FATAL_FAILURE(reachHomeHolding(0, 200, 0));
  DataUser* user = DataUser::getInstance();
  user->addItemByType(1, 3, 1);
  user->addItemByType(1, 1, 2);
  ASSERT_NO_FATAL_FAILURE(openTheGachaFromHome());
  ASSERT_NO_FATAL_FAILURE(openTheScoutsFromTheGacha());
  shoot(645, "scout", "on-offer");
  expectArrowsWhereTheListGoesOn();
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  shoot(646, "scout", "set-confirmation");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  ASSERT_TRUE(tapPicture("image/event/scout/scout_2.png"));
  shoot(647, "scout", "set-beside-a-running-one");
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  settle(5);
  ASSERT_TRUE(tapPicture("image/event/scout/scout_1.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(5);
  shoot(648, "scout", "running-and-open");
  expectNothingMissing();
}
