// The lessons as a player reaches them: from home through the member button, a card trained
// with three partners, one evolved, one limit-broken, one sold and a party member replaced,
// with the store and the server's party afterwards.
#include <gtest/gtest.h>

#include "data/user/DataUser.h"
#include "engine/PageView.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/lesson/NodeGameLessonEvolveList.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"
#include "scenes/lesson/NodeGameLessonLimitBreak.h"
#include "scenes/lesson/NodeGameLessonMemberList.h"
#include "scenes/lesson/NodeGameLessonPartyTop.h"
#include "support/GameJourney.h"
#include "support/LessonWalk.h"
#include "scenes/top/Top.h"
#include "widgets/NodeCommonSlider.h"

namespace {

using LessonJourney = LessonWalk<GameJourney>;

TEST_F(LessonJourney, a_card_trained_evolved_limit_broken_sold_and_a_party_member_replaced) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataUser* user = DataUser::getInstance();
  const int baseExp = stored(kBase, "LEVEL_EXP") + 1000 * stored(kBase, "LEVEL");

  // The lesson: the base from the list, three partners, the lesson button.
  ASSERT_TRUE(openFromMenu("image/lesson/btn_2.png"));
  EXPECT_EQ(hub()->charaList->mode, NodeGameLessonCharaList::kLessonBase);
  ASSERT_TRUE(tapCard(hub()->charaList, kBase));
  settlePanels();
  ASSERT_NE(hub()->lessonBase, nullptr);
  ASSERT_TRUE(tapPicture("image/lesson/frame_lesson_opp1.png"));
  settlePanels();
  ASSERT_NE(hub()->materialList, nullptr);
  for (const int partner : kPartners) ASSERT_TRUE(tapCard(hub()->materialList, partner)) << partner;
  EXPECT_EQ(user->lessonMaterialCharaIds.size(), 3u);
  const int cost = user->lessonCoinCost;
  EXPECT_GT(cost, 0);
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson_decision.png"));
  settlePanels();
  ASSERT_EQ(hub()->materialList, nullptr);
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  ASSERT_TRUE(playAnimationToResult());
  EXPECT_GT(stored(kBase, "LEVEL_EXP") + 1000 * stored(kBase, "LEVEL"), baseExp) << "the store shows the gain";
  for (const int partner : kPartners) EXPECT_EQ(stored(partner, "CHARA_ID"), 0) << "partner " << partner << " is gone";
  EXPECT_EQ(user->userCoin, kCoins - cost);
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_COIN").asInt(), kCoins - cost);

  // Back to the menu, then the evolution.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(openFromMenu("image/lesson/btn_3.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kToEvolve));
  settlePanels();
  ASSERT_NE(hub()->evolveList, nullptr);
  ASSERT_TRUE(tapPicture("image/lesson/btn_evo_start_on.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(playAnimationToResult());
  EXPECT_EQ(stored(kToEvolve, "STATUS"), 1);
  EXPECT_EQ(stored(kToEvolve, "LOVE"), 0);
  EXPECT_EQ(owned(kEvolutionItem), 0);

  // The limit break of the evolved R card with its one item.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(openFromMenu("image/lesson/btn_4.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kToLimitBreak));
  settlePanels();
  ASSERT_NE(hub()->limitBreak, nullptr);
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_plus.png"));
  EXPECT_EQ(hub()->limitBreak->use, 1);
  ASSERT_TRUE(tapPicture("image/lesson/btn_limitopen_start.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(playAnimationToResult());
  EXPECT_EQ(stored(kToLimitBreak, "LEVEL_LIMIT_BREAK"), 10);
  EXPECT_EQ(owned(kLimitBreakItem), 0);

  // Parting with one card.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(openFromMenu("image/lesson/btn_5.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kToSell));
  const int price = hub()->charaList->saleTotal;
  EXPECT_GT(price, 0);
  const int coins = user->userCoin;
  ASSERT_TRUE(tapPicture("image/lesson/btn_bye_buy.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle();
  EXPECT_EQ(stored(kToSell, "CHARA_ID"), 0);
  EXPECT_EQ(user->userCoin, coins + price);
  ASSERT_TRUE(waitWhileLoading());

  // A party member replaced: the second slot of the main party takes the trained card.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/lesson/btn_1.png"));
  ASSERT_TRUE(stepUntil([] { return hub()->partyTop != nullptr; }, Seconds(5)));
  settlePanels();
  NodeGameLessonPartyTop* party = hub()->partyTop;
  ASSERT_NE(party, nullptr);
  const int partyId = user->selectedMainPartyId;
  engine::Node* page = party->pages->getItem(party->currentPage());
  ASSERT_NE(page, nullptr);
  engine::Node* slot = nullptr;
  for (engine::Node* frame : page->getChildren()) {
    if ((slot = frame->getChildByTag(1))) break;
  }
  ASSERT_NE(slot, nullptr);
  tapAt(slot->getParent()->convertToWorldSpace(slot->getPosition()));
  settlePanels();
  ASSERT_NE(hub()->charaList, nullptr);
  EXPECT_EQ(hub()->charaList->mode, NodeGameLessonCharaList::kParty);
  ASSERT_TRUE(tapCard(hub()->charaList, kBase));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settlePanels();
  EXPECT_EQ(fieldOf(user->userParty_get(partyId), "CHARA_ID_2").asInt(), kBase);
  EXPECT_EQ(hub()->charaList, nullptr);
  ASSERT_TRUE(waitWhileLoading());
  // The server holds the party as the editor left it.
  EXPECT_FALSE(server->progressPosts("party").empty());

  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  EXPECT_TRUE(reach<Top>());
}

}  // namespace

namespace {

// The party report's answer comes after the player has left the evolution: the card stays
// evolved, and no animation or result opens over the list the player went back to.
TEST_F(LessonJourney, an_answer_after_its_panel_closed_starts_no_animation) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  ASSERT_TRUE(openFromMenu("image/lesson/btn_3.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kToEvolve));
  settlePanels();
  ASSERT_NE(hub()->evolveList, nullptr);
  ASSERT_TRUE(tapPicture("image/lesson/btn_evo_start_on.png"));
  settle();
  const int posts = server->requestCount("/api/v1/user/party/");
  // The answer waits, so the player is gone before it comes whatever the machine's load.
  server->setFault("/api/v1/user/party/", {"delay", 1, 2000});
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  // Gone before the answer is in.
  hub()->eventFromView("backToCharaListFromEvolve", nullptr);
  ASSERT_EQ(hub()->evolveList, nullptr);
  ASSERT_TRUE(stepUntil([&] { return server->requestCount("/api/v1/user/party/") > posts; }, Seconds(20)));
  ASSERT_TRUE(waitWhileLoading());
  settle(60);
  EXPECT_EQ(hub()->animation, nullptr);
  EXPECT_EQ(stored(kToEvolve, "STATUS"), 1);
  ASSERT_NE(hub()->charaList, nullptr);
  EXPECT_TRUE(hub()->charaList->isVisible());
  // A late answer for the party editor's own report acts no more.
  hub()->eventFromView("onPostPartyInfoComplete", nullptr);
  settle();
  EXPECT_EQ(hub()->animation, nullptr);
}

}  // namespace

namespace {

// Enough cards for the member list to scroll: its slider follows the page arrows and moves
// the window when dragged; the filter popup's girl chooser keeps one girl's cards.
TEST_F(LessonJourney, the_member_list_keeps_one_girl_and_scrolls_with_its_slider) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  for (int i = 0; i < 30; ++i) giveCard(9100 + i, 1 + i % 9, 0, 1);
  // The hub read the cards when it opened.
  DataUser::getInstance()->setJoinUserCharaData();
  ASSERT_TRUE(openFromMenu("image/lesson/btn_6.png") || hub()->memberList);
  settlePanels();
  NodeGameLessonCharaList* list = hub()->memberList->list;
  ASSERT_EQ(list->mode, NodeGameLessonCharaList::kBrowse);
  ASSERT_NE(list->slider, nullptr);
  EXPECT_FLOAT_EQ(list->slider->value, 0);
  ASSERT_TRUE(tapPicture("image/another/btn_right.png"));
  settle(20);
  EXPECT_GT(list->scrollOffset, 0);
  EXPECT_GT(list->slider->value, 0) << "the slider follows the window";
  engine::Node* knob = list->slider->getKnob();
  const engine::Vec2 from = knob->getParent()->convertToWorldSpace(knob->getPosition());
  drag(from, {from.x - 900, from.y});
  settle(5);
  EXPECT_FLOAT_EQ(list->slider->value, 0);
  EXPECT_NEAR(list->scrollOffset, 0, 1) << "the window follows the slider";

  const int girl = fieldOf(DataMaster::getInstance()->getCharaData(2), "NO").asInt();
  const size_t everyCard = list->shown.size();
  ASSERT_TRUE(filterByGirl(list, girl));
  EXPECT_EQ(DataUser::getInstance()->charaListFilterCharaId, girl);
  ASSERT_FALSE(list->shown.empty());
  EXPECT_LT(list->shown.size(), everyCard);
  const FieldMapList& joined = DataUser::getInstance()->joinUserCharaList;
  for (const int index : list->shown) EXPECT_EQ(fieldOf(joined[static_cast<size_t>(index)], "GIRL_NO").asInt(), girl);
  EXPECT_TRUE(list->isShown(kBase));
  // The choice holds for the next list, and the chooser's "all" row, the last, lets every card back.
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(openFromMenu("image/lesson/btn_6.png") || hub()->memberList);
  settlePanels();
  list = hub()->memberList->list;
  EXPECT_LT(list->shown.size(), everyCard);
  ASSERT_TRUE(filterByGirl(list, 0));
  EXPECT_EQ(DataUser::getInstance()->charaListFilterCharaId, 0);
  EXPECT_EQ(list->shown.size(), everyCard);
}

}  // namespace

namespace {

// What each list opened from the menu greys: the evolution its evolved cards, the sale party
// members and locked cards; the lesson's base list nothing, the limit break nothing (it only
// tints the cards it refuses).
TEST_F(LessonJourney, each_list_greys_what_its_mode_may_not_take) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataUser* user = DataUser::getInstance();
  FieldMap locked = user->userChara_get(kToSell);
  locked["FAVORITE"] = "1";
  user->userChara_update(locked, false);
  user->setJoinUserCharaData();
  const int member = fieldOf(user->userParty_get(user->selectedMainPartyId), "CHARA_ID_1").asInt();
  const bool memberEvolved = stored(member, "STATUS") == 1;
  const struct {
    const char* button;
    int mode;
    bool evolvedTakes, memberTakes, lockedTakes;
  } cases[] = {
      {"image/lesson/btn_2.png", NodeGameLessonCharaList::kLessonBase, true, true, true},
      {"image/lesson/btn_3.png", NodeGameLessonCharaList::kEvolve, false, !memberEvolved, true},
      {"image/lesson/btn_5.png", NodeGameLessonCharaList::kSale, true, false, false},
      {"image/lesson/btn_4.png", NodeGameLessonCharaList::kLimitBreak, true, true, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(openFromMenu(c.button)) << c.button;
    NodeGameLessonCharaList* list = hub()->charaList;
    ASSERT_EQ(list->mode, c.mode);
    EXPECT_EQ(list->buttonOf(kToLimitBreak)->isEnabled, c.evolvedTakes) << c.button << ": the evolved card";
    EXPECT_EQ(list->buttonOf(member)->isEnabled, c.memberTakes) << c.button << ": the leader";
    EXPECT_EQ(list->buttonOf(kToSell)->isEnabled, c.lockedTakes) << c.button << ": the locked card";
    ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
    settlePanels();
    ASSERT_EQ(hub()->charaList, nullptr) << c.button;
  }
}

}  // namespace
