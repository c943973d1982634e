// The lessons as a player walks them after the first start, against the local game server
// and the sample pack as built: the menu, the member list with its sort popup, the lesson
// with partners and programs, its animation and result, the evolution and the limit break
// with their key frames and results, the sale and the party editor with its position change.
#include <gtest/gtest.h>

#include <cmath>

#include "GalleryWalk.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/PageView.h"
#include "engine/TextFormat.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"
#include "scenes/lesson/NodeGameLessonMemberList.h"
#include "scenes/lesson/NodeGameLessonPartyTop.h"
#include "support/LessonWalk.h"
#include "widgets/NodeCommonLoveMeter.h"

namespace {

// Joins the lesson walk to the gallery's camera: the walk drives the hub and its panels, and the
// helpers here measure what stands on the screen at that moment. They move nothing on, so each
// must be called while its state is still shown.
class LessonGallery : public LessonWalk<GalleryWalk> {
 protected:
  // Settles even when the tap found nothing, and returns the tap's own result, so the caller must
  // assert it.
  bool tapAndSettle(const std::string& picture) {
    const bool tapped = tapPicture(picture);
    settlePanels();
    return tapped;
  }
  // The key frames of an animation and its result, numbered from first.
  bool shootGrowth(int first, const std::string& screen) {
    // Counts up by one for each state the animation reports, so a caller must leave room up to its
    // next fixed number: the limit break starts at 533 and the item list is 538, which leaves five
    // states, 533 to 537.
    int number = first;
    return playAnimationToResult([&](const std::string& state) {
      // Checked inside the callback, while the players of the animation still hold the card; once
      // the result is up there is no card left to measure.
      if (state == "card") expectTheEvolvedCardOnTheScreen();
      shoot(number++, screen, state);
      if (state == "result") expectTheResultReads();
      // Only a lesson's result counts what is left to the next level.
      if (state == "result" && screen == "lesson-animation") expectOnTheLineOf("image/system/bar_chara_exp.png", "あと");
    });
  }
  // The card's name lies on paper, not on the frame's rim, and each heart of its affection
  // stands in its socket, whole or filling.
  void expectTheResultReads() {
    // A failed assertion leaves only this helper; the callback that called it goes on with its
    // next check.
    ASSERT_NE(result(), nullptr);
    expectOnPaper(fieldOf(result()->master, "NAME").asString());
    expectHeartsInTheirSockets();
  }
  // Drawn without the meter, most of each heart's whole place is not paper: its socket.
  void expectHeartsInTheirSockets() {
    // A pixel darker than this counts as part of a socket, a lighter one as paper.
    constexpr double kPaperLuminance = 0.8;
    auto* meter = dynamic_cast<NodeCommonLoveMeter*>(engine::findNode(
        result(), [](engine::Node* node) { return dynamic_cast<NodeCommonLoveMeter*>(node) != nullptr; }));
    ASSERT_NE(meter, nullptr) << "the result shows no affection meter";
    // The meter is left out of the drawing, or the hearts' own colours would count as marks and
    // hide a missing socket.
    const ScreenFrame behind = drawnWithout({meter});
    for (int i = 0; i < NodeCommonLoveMeter::kHeartCount; ++i) {
      engine::Node* heart = meter->getChildByTag(NodeCommonLoveMeter::kHeartTagBase + i);
      ASSERT_NE(heart, nullptr);
      // Built from the meter's constants and not from the heart node's size, so a heart still
      // filling is measured over its full width. The place is centred on the heart's x and on the
      // meter's own zero line, then carried to the world.
      const engine::Rect place = meter->getNodeToWorldTransform().applyToRect(
          {heart->getPositionX() - NodeCommonLoveMeter::kHeartWidth / 2, -NodeCommonLoveMeter::kHeartHeight / 2,
           NodeCommonLoveMeter::kHeartWidth, NodeCommonLoveMeter::kHeartHeight});
      const PixelBox box = behind.pixelsOf(place);
      int pixels = 0;
      int marked = 0;
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x, ++pixels) marked += luminance(behind.at(x, y)) < kPaperLuminance;
      }
      // More than a third of the pixels must be marked: of 900, 301 pass and 300 fail. A place
      // that covers no pixel fails as well, since 0 is not greater than 0.
      EXPECT_GT(marked * 3, pixels) << "heart " << i << " at " << describe(place) << " stands on bare paper";
    }
  }
  // The evolution grows the card out of its light over a veil across the screen, each at its
  // picture's size, the card all on the screen.
  void expectTheEvolvedCardOnTheScreen() {
    // Only the sizes matter for the player behind; the parts of the one in front are also held
    // against the screen's edges below.
    expectPartsAtTheirPicturesSize(hub()->animation->backPlayer);
    const std::vector<engine::Rect> parts = expectPartsAtTheirPicturesSize(hub()->animation->frontPlayer);
    for (const engine::Rect& part : parts) {
      // A part that contains the whole screen is taken for the veil, which may reach past the
      // edges. Any other part must lie wholly within them.
      const bool veil = inside(screenBox(), part);
      if (!veil) {
        EXPECT_TRUE(inside(part, screenBox())) << "the card lies at " << describe(part);
      }
    }
    expectTheStandingGirlGone();
  }
  // The girl who stood before the evolution shows nowhere round the card that replaces her.
  void expectTheStandingGirlGone() {
    const FieldMap& before = DataUser::getInstance()->growthCharaBefore;
    // Read from the copy of the card kept from before the growth. Its status counts from 0 and the
    // picture's name from 1: character 2 with status 0 gives stand_chara2_1.png.
    const std::vector<engine::Node*> stand = picturesShown(engine::formatText(
        "image/chara/stand/stand_chara%d_%d.png", fieldOf(before, "CHARA_ID").asInt(), fieldOf(before, "STATUS").asInt() + 1));
    // Without this the check could pass for nothing: with no picture to leave out, both drawings
    // would be alike.
    ASSERT_EQ(stand.size(), 1u) << "the standing girl is not on the screen";
    // Both drawings are taken of the same moment, one with the girl and one without, so the pixels
    // that differ are those where she can be seen.
    const ScreenFrame shown = camera.draw();
    const ScreenFrame bare = drawnWithout(stand);
    // One channel more than 8 apart is enough to count a pixel; a difference of exactly 8 is still
    // taken as equal.
    constexpr double kChannelStep = 8;
    const auto differs = [](const Rgb& a, const Rgb& b) {
      return std::abs(a.r - b.r) > kChannelStep || std::abs(a.g - b.g) > kChannelStep || std::abs(a.b - b.b) > kChannelStep;
    };
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) differing += differs(shown.at(x, y), bare.at(x, y));
    }
    // Less than a hundredth of the frame may differ. On a frame of 640 by 960 the limit is 614400
    // / 100 = 6144, so 6143 pixels pass and 6144 fail.
    EXPECT_LT(differing, shown.width() * shown.height() / 100) << "the standing girl shows round the card";
  }
};

// One long walk, since each part starts from where the one before it left the menu and the
// player's data. A failed assertion ends it there, and the later states are not shot.
TEST_F(LessonGallery, the_menu_the_lists_the_lesson_evolution_limit_break_sale_and_parties) {
  reachLessonHub();
  // A fatal failure inside the helper returns only from the helper, so the walk has to stop itself
  // here.
  if (HasFatalFailure()) return;
  shoot(500, "lesson", "menu");

  // The list held by the hub counts as opened too, even if the call reports false.
  ASSERT_TRUE(openFromMenu("image/lesson/btn_6.png") || hub()->memberList);
  settlePanels();
  shoot(501, "lesson", "member-list");
  expectOverNoLetters("image/another/bar_scroll.png");
  expectNumbersCaptioned("image/lesson/frame_membernum.png", kNearCaptionGap);
  ASSERT_TRUE(tapPicture("image/lesson/btn_sort_down2.png"));
  settle();
  shoot(502, "lesson", "sort-popup");
  // The cursors frame the chosen key and order and leave their captions to read.
  for (const char* chosen : {"入手順", "降順 ▼"}) EXPECT_TRUE(pictureWordsSeen(chosen)) << chosen;
  ASSERT_TRUE(tapPicture("image/lesson/btn_sort1_5.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/another/btn_kettei.png"));
  settle();
  shoot(503, "lesson", "member-list-by-level");
  // The filter takes the girl's number, not the card's, so it is looked up in the card's master
  // row.
  const int girl = fieldOf(DataMaster::getInstance()->getCharaData(2), "NO").asInt();
  ASSERT_TRUE(filterByGirl(hub()->memberList->list, girl, [&] {
    shoot(544, "lesson", "filter-girl-chooser");
    expectGirlRowsNamed();
  }));
  shoot(545, "lesson", "member-list-one-girl");
  ASSERT_TRUE(filterByGirl(hub()->memberList->list, 0));
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));

  ASSERT_TRUE(tapPicture("image/lesson/btn_2.png"));
  settlePanels([&] { shoot(504, "lesson", "base-list-help"); });
  // The next tap goes through this pointer, so a list that did not open ends the test here.
  ASSERT_NE(hub()->charaList, nullptr);
  shoot(505, "lesson", "base-list");
  ASSERT_TRUE(tapCard(hub()->charaList, kBase));
  settlePanels();
  shoot(506, "lesson", "lesson-empty");
  ASSERT_TRUE(tapAndSettle("image/lesson/frame_lesson_opp1.png"));
  for (const int partner : kPartners) ASSERT_TRUE(tapCard(hub()->materialList, partner));
  settle();
  shoot(507, "lesson", "partners-chosen");
  expectNumbersCaptioned("image/lesson/frame_lesson_under2.png");
  ASSERT_TRUE(tapAndSettle("image/lesson/btn_lesson_decision.png"));
  settle(70);
  shoot(508, "lesson", "lesson-preview");
  expectNumbersCaptioned("image/lesson/frame_lesson_under1.png");
  expectNumbersCaptioned("image/lesson/frame_lesson_opp2.png");
  expectOnPaper(Manager::getCommaFormat(DataUser::getInstance()->lessonMaterialExp));
  expectOnTheLineOf("image/lesson/bar_chara_exp_lesson_before.png", "あと");
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson_right_off.png"));
  settle();
  shoot(509, "lesson", "programs");
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson_left_off.png"));
  settle();
  ASSERT_TRUE(tapAndSettle("image/lesson/frame_lesson_opp1.png"));
  // The same partners are tapped again after the look at the programs, so the lesson starts from a
  // choice made just before the decision.
  for (const int partner : kPartners) ASSERT_TRUE(tapCard(hub()->materialList, partner));
  ASSERT_TRUE(tapAndSettle("image/lesson/btn_lesson_decision.png"));
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  ASSERT_TRUE(shootGrowth(510, "lesson-animation"));
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));
  // The second step back is needed because the next tap looks for a button of the menu.
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));

  ASSERT_TRUE(tapPicture("image/lesson/btn_3.png"));
  settlePanels([&] { shoot(520, "evolution", "list-help"); });
  shoot(521, "evolution", "list");
  expectNumbersCaptioned("image/lesson/frame_membernum.png", kNearCaptionGap);
  ASSERT_TRUE(tapCard(hub()->charaList, kToEvolve));
  settlePanels();
  shoot(522, "evolution", "items");
  expectNumbersCaptioned("image/lesson/frame_needitem.png");
  ASSERT_TRUE(tapPicture("image/lesson/btn_evo_start_on.png"));
  settle();
  shoot(523, "evolution", "confirm");
  expectCardsLiftedOn(kSmallCardShadow);
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(shootGrowth(524, "evolution-animation"));
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));

  ASSERT_TRUE(openFromMenu("image/lesson/btn_4.png"));
  shoot(530, "limit-break", "list");
  expectOverNoLetters("image/another/bar_scroll.png");
  expectNumbersCaptioned("image/lesson/frame_membernum.png", kNearCaptionGap);
  ASSERT_TRUE(tapCard(hub()->charaList, kToLimitBreak));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_plus.png"));
  settle();
  shoot(531, "limit-break", "one-item");
  expectNumbersCaptioned("image/lesson/popup_limitopen_item.png");
  ASSERT_TRUE(tapPicture("image/lesson/btn_limitopen_start.png"));
  settle();
  shoot(532, "limit-break", "confirm");
  expectOneWordFor("突破", "上限突破");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(shootGrowth(533, "limit-break-animation"));
  // One step back only: the item view is opened from the list, and the menu comes after it.
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));
  ASSERT_TRUE(tapPicture("image/lesson/btn_itemview.png"));
  settle(30);
  shoot(538, "limit-break", "item-list");
  ASSERT_TRUE(tapAndSettle("image/lesson/btn_close.png"));
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));

  ASSERT_TRUE(openFromMenu("image/lesson/btn_5.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kToSell));
  settle();
  shoot(540, "sale", "marked");
  ASSERT_TRUE(tapPicture("image/lesson/btn_bye_buy.png"));
  settle();
  shoot(541, "sale", "confirm");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // The sale goes through a loading phase, which has to end before the sold state can be shot.
  ASSERT_TRUE(waitWhileLoading());
  settle();
  shoot(542, "sale", "sold");
  ASSERT_TRUE(tapAndSettle("image/system/btn_back.png"));

  ASSERT_TRUE(tapPicture("image/lesson/btn_1.png"));
  // The editor appears some time after the tap, so it is polled for, five seconds at most.
  ASSERT_TRUE(stepUntil([] { return hub()->partyTop != nullptr; }, Seconds(5)));
  settle(40);
  shoot(550, "party", "editor-help");
  // The result is not asserted on purpose of the flow: the walk goes on whether or not the help
  // has a next button to tap.
  tapPicture("image/tutorial/btn_tutorial_next.png");
  settle();
  shoot(551, "party", "editor");
  ASSERT_TRUE(tapPicture("image/lesson/btn_position_change.png"));
  settle();
  shoot(552, "party", "position-change");
  // The position change is cancelled before the rename opens, and the rename is cancelled in turn,
  // so neither is carried through.
  ASSERT_TRUE(tapPicture("image/lesson/btn_team_cancel.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/lesson/btn_name.png"));
  settle();
  shoot(553, "party", "rename");
  expectInputFieldsDrawn();
  ASSERT_TRUE(tapPicture("image/lesson/btn_team_cancel.png"));
  settle();
  // Stands last so that it comes after every shot; an assertion that fails earlier ends the test
  // before it is reached.
  expectNothingMissing();
}

}  // namespace
