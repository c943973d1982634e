// The lessons as a player reaches them: from home through the member button, a card trained
// with three partners, one evolved, one limit-broken, one sold and a party member replaced,
// with the store and the server's party afterwards; partners left with the list's back
// button; growths the store refuses; the party editor's own changes; the lesson result's
// gains against the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/PageView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/lesson/NodeGameLessonEvolveList.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"
#include "scenes/lesson/NodeGameLessonLimitBreak.h"
#include "scenes/lesson/NodeGameLessonMemberList.h"
#include "scenes/lesson/NodeGameLessonPartyPosChange.h"
#include "scenes/lesson/NodeGameLessonPartyTop.h"
#include "scenes/lesson/NodeMovableChara.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "support/LessonWalk.h"
#include "widgets/NodeCommonSlider.h"

namespace {

using LessonJourney = LessonWalk<GameJourney>;

// The first sprite under the node drawn from the picture; nullptr when none.
engine::Node* pictureUnder(engine::Node* node, const std::string& picture) {
  return engine::findNode(node, [&](engine::Node* candidate) {
    const auto* sprite = dynamic_cast<engine::Sprite*>(candidate);
    return sprite && sprite->getTexture() && sprite->getTexture()->getName().ends_with(picture);
  });
}

// The label under the node showing the text; nullptr when none.
engine::Label* labelUnder(engine::Node* node, const std::string& text) {
  return dynamic_cast<engine::Label*>(engine::findNode(node, [&](engine::Node* candidate) {
    const auto* label = dynamic_cast<engine::Label*>(candidate);
    return label && label->getString() == text;
  }));
}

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
  // Yes sends the report; the player goes back before another frame could handle its answer.
  ASSERT_TRUE(tapPictureUnsettled("image/system/btn_yes.png"));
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

namespace {

// Partners chosen and then left with the list's back button are what the lesson shows and
// spends: an R partner brings the rarity warning, whose no keeps the card and whose yes
// spends it and reports it to the server.
TEST_F(LessonJourney, partners_left_with_the_back_button_show_on_the_lesson_and_a_rare_one_is_warned_of) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataUser* user = DataUser::getInstance();
  constexpr int kRarePartner = 9010;
  constexpr int kRareCard = 6;
  giveCard(kRarePartner, kRareCard, 0, 1);
  user->setJoinUserCharaData();
  ASSERT_TRUE(openPartnerListOf(kBase));
  ASSERT_TRUE(tapCard(hub()->materialList, kRarePartner));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_EQ(hub()->materialList, nullptr);
  NodeGameLessonLessonBase* lesson = hub()->lessonBase;
  ASSERT_NE(lesson, nullptr);
  EXPECT_TRUE(lesson->filledFrame->isVisible()) << "the lesson shows the partner its button spends";
  EXPECT_FALSE(lesson->emptyFrame->isVisible());
  EXPECT_EQ(lesson->partnerIcons->getChildrenCount(), 1u);

  const size_t reports = server->progressPosts("deleted_chara").size();
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  settle();
  EXPECT_TRUE(hasText("警告"));
  EXPECT_EQ(stored(kRarePartner, "CHARA_ID"), kRareCard) << "nothing is spent before the warning is answered";
  ASSERT_TRUE(tapPicture("image/system/btn_no.png"));
  settle(30);
  EXPECT_EQ(stored(kRarePartner, "CHARA_ID"), kRareCard);
  EXPECT_EQ(hub()->animation, nullptr);
  EXPECT_EQ(server->progressPosts("deleted_chara").size(), reports);

  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(playAnimationToResult());
  EXPECT_EQ(stored(kRarePartner, "CHARA_ID"), 0);
  const auto posts = server->progressPosts("deleted_chara");
  ASSERT_EQ(posts.size(), reports + 1);
  EXPECT_NE(posts.back().at("body").find("\"cid\":\"" + std::to_string(kRareCard) + "\""), std::string::npos) << posts.back().at("body");
}

}  // namespace

namespace {

// An evolution, a limit break or a sale that the store refuses (its item or card changed
// under the open panel) says so, and leaves the card, the items and the server as they were.
TEST_F(LessonJourney, a_growth_the_store_refuses_tells_the_player_and_changes_nothing) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataUser* user = DataUser::getInstance();
  const auto takeItem = [user](int itemId) { user->userItem_update({{"ITEM_ID", itemId}, {"ITEM_NUM", 0}, {"UPDATE_DATE", "0"}}); };
  const struct {
    const char* menu;
    int card;
    std::vector<const char*> toConfirmation;
    std::function<void()> refuse;
    const char* message;
    const char* column;
    const char* report;
  } cases[] = {
      {"image/lesson/btn_3.png", kToEvolve, {"image/lesson/btn_evo_start_on.png"}, [&] { takeItem(kEvolutionItem); },
       "進化できませんでした。", "STATUS", "party"},
      {"image/lesson/btn_4.png", kToLimitBreak, {"image/event/btn_exchange_plus.png", "image/lesson/btn_limitopen_start.png"},
       [&] { takeItem(kLimitBreakItem); }, "上限突破できませんでした。", "LEVEL_LIMIT_BREAK", "party"},
      {"image/lesson/btn_5.png", kToSell, {"image/lesson/btn_bye_buy.png"},
       [&] {
         FieldMap locked = user->userChara_get(kToSell);
         locked["FAVORITE"] = "1";
         user->userChara_update(locked, false);
       },
       "お別れできませんでした。", "CHARA_ID", "deleted_chara"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(openFromMenu(c.menu)) << c.message;
    ASSERT_TRUE(tapCard(hub()->charaList, c.card)) << c.message;
    settlePanels();
    for (const char* picture : c.toConfirmation) {
      ASSERT_TRUE(tapPicture(picture)) << picture;
      settle();
    }
    const int before = stored(c.card, c.column);
    const size_t reports = server->progressPosts(c.report).size();
    c.refuse();
    ASSERT_TRUE(tapPicture("image/system/btn_yes.png")) << c.message;
    settle(30);
    EXPECT_TRUE(hasText(c.message));
    EXPECT_EQ(stored(c.card, c.column), before) << c.message;
    EXPECT_EQ(hub()->animation, nullptr) << c.message;
    ASSERT_TRUE(waitWhileLoading());
    EXPECT_EQ(server->progressPosts(c.report).size(), reports) << c.message;
    ASSERT_TRUE(tapPicture("image/system/btn_ok.png")) << c.message;
    settle();
    // Back to the menu: from a growth panel first to its list.
    for (int step = 0; step < 2 && hub()->charaList; ++step) {
      ASSERT_TRUE(tapPicture("image/system/btn_back.png")) << c.message;
      settlePanels();
    }
    ASSERT_EQ(hub()->charaList, nullptr) << c.message;
  }
}

}  // namespace

namespace {

// The party editor as the player uses it, each change read back from the store and its
// report counted at the server: a rename (ten characters at most), a full party made the
// main one (a party with an empty slot refused), a party disbanded (the main one refused)
// and the fifth member dragged past the third onto the leader's place.
TEST_F(LessonJourney, the_party_editor_renames_makes_main_disbands_and_reorders_parties_in_the_store) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataUser* user = DataUser::getInstance();
  constexpr int kFullParty = 2;
  constexpr int kPartyWithAGap = 3;
  FieldMap full = user->userParty_get(kFullParty);
  for (int slot = 1; slot <= NodeGameLessonPartyTop::kSlots; ++slot) {
    giveCard(9200 + slot, slot, 0, 1);
    full["CHARA_ID_" + std::to_string(slot)] = 9200 + slot;
  }
  user->userParty_update(full);
  FieldMap gap = user->userParty_get(kPartyWithAGap);
  gap["CHARA_ID_8"] = 0;
  user->userParty_update(gap);
  user->setJoinUserCharaData();
  const auto party = [user](int id) { return user->userParty_get(id); };
  const auto member = [&](int id, int slot) { return fieldOf(party(id), ("CHARA_ID_" + std::to_string(slot)).c_str()).asInt(); };
  const auto priority = [&](int id) { return fieldOf(party(id), "PRIORITY").asInt(); };
  const auto reports = [this] { return server->progressPosts("party").size(); };
  const auto answered = [this] {
    settle(20);
    return waitWhileLoading();
  };

  // The hub's own request is answered first: its indicator takes the taps meanwhile.
  ASSERT_TRUE(waitWhileLoading());
  ASSERT_TRUE(tapPicture("image/lesson/btn_1.png"));
  ASSERT_TRUE(stepUntil([] { return hub()->partyTop != nullptr; }, Seconds(5)));
  settlePanels();
  tapPicture("image/tutorial/btn_tutorial_next.png");
  settle();
  NodeGameLessonPartyTop* editor = hub()->partyTop;
  ASSERT_NE(editor, nullptr);
  const int firstMain = editor->currentPage() + 1;
  ASSERT_EQ(priority(firstMain), 1);
  ASSERT_NE(firstMain, kFullParty);
  // What the page in front shows of a picture that every page carries.
  const auto tapOnPage = [&](const std::string& picture) {
    engine::Node* found = pictureUnder(editor->pages->getItem(editor->currentPage()), picture);
    if (!found) return false;
    tapAt(found->convertToWorldSpace({found->getContentSize().width / 2, found->getContentSize().height / 2}));
    settle();
    return true;
  };
  const auto turnTo = [&](int id) {
    ASSERT_TRUE(tapPicture("image/lesson/btn_team" + std::to_string(id) + "_on.png"));
    settle(40);
    ASSERT_EQ(editor->currentPage(), id - 1);
  };

  size_t before = reports();
  ASSERT_TRUE(tapOnPage("image/lesson/btn_name.png"));
  ASSERT_NE(editor->nameField, nullptr);
  while (!editor->nameField->getText().empty()) editor->nameField->deleteBackward();
  editor->nameField->insertText("あいうえおかきくけこさ");
  ASSERT_TRUE(tapPicture("image/lesson/btn_team_decision.png"));
  ASSERT_TRUE(answered());
  EXPECT_EQ(fieldOf(party(firstMain), "PARTY_NAME").asString(), "あいうえおかきくけこ") << "no eleventh character";
  EXPECT_EQ(reports(), before + 1);

  ASSERT_NO_FATAL_FAILURE(turnTo(kPartyWithAGap));
  ASSERT_TRUE(tapPicture("image/lesson/btn_to_main.png"));
  EXPECT_TRUE(hasText("メンバーがかけているチームは\nメインに設定できません。"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle();
  EXPECT_EQ(priority(kPartyWithAGap), 0);
  EXPECT_EQ(priority(firstMain), 1);

  ASSERT_NO_FATAL_FAILURE(turnTo(kFullParty));
  before = reports();
  ASSERT_TRUE(tapPicture("image/lesson/btn_to_main.png"));
  ASSERT_TRUE(answered());
  EXPECT_EQ(priority(kFullParty), 1);
  EXPECT_EQ(priority(firstMain), 0);
  EXPECT_EQ(AppData::getInt("selectedMainPartyId"), kFullParty);
  EXPECT_EQ(reports(), before + 1);

  ASSERT_TRUE(tapPicture("image/lesson/btn_remove.png"));
  EXPECT_TRUE(hasText("メインのチームは\n解散できません。"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle();
  EXPECT_EQ(member(kFullParty, 1), 9201);

  ASSERT_NO_FATAL_FAILURE(turnTo(firstMain));
  before = reports();
  ASSERT_TRUE(tapPicture("image/lesson/btn_remove.png"));
  EXPECT_TRUE(hasText("チームを解散しますか？"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(answered());
  for (int slot = 1; slot <= NodeGameLessonPartyTop::kSlots; ++slot) EXPECT_EQ(member(firstMain, slot), 0) << slot;
  EXPECT_EQ(fieldOf(party(firstMain), "PARTY_NAME").asString(), "あいうえおかきくけこ");
  EXPECT_EQ(priority(firstMain), 0);
  EXPECT_EQ(reports(), before + 1);

  ASSERT_NO_FATAL_FAILURE(turnTo(kFullParty));
  ASSERT_TRUE(tapPicture("image/lesson/btn_position_change.png"));
  settle(20);
  ASSERT_NE(hub()->posChange, nullptr);
  const std::vector<NodeMovableChara*>& icons = hub()->posChange->icons;
  const auto placeOf = [](NodeMovableChara* icon) { return icon->getParent()->convertToWorldSpace(icon->getPosition()); };
  before = reports();
  drag(placeOf(icons[4]), placeOf(icons[0]));
  settle(20);
  ASSERT_TRUE(tapPicture("image/lesson/btn_team_decision.png"));
  ASSERT_TRUE(answered());
  EXPECT_EQ(hub()->posChange, nullptr);
  EXPECT_EQ(member(kFullParty, 1), 9205) << "the dragged member leads";
  EXPECT_EQ(member(kFullParty, 3), 9201) << "the leader stands where the dragged one last left";
  EXPECT_EQ(member(kFullParty, 5), 9203) << "the one passed on the way stands where it started";
  for (const int slot : {2, 4, 6, 7, 8}) EXPECT_EQ(member(kFullParty, slot), 9200 + slot) << slot;
  EXPECT_EQ(reports(), before + 1);
}

}  // namespace

namespace {

// The lesson result counts up to what the rules give: the partners' experience walks the
// level table, each level adds the card's level-up gains, life stays, and no skill level
// comes from partners of the lowest rarity; the store holds the same card.
TEST_F(LessonJourney, the_lesson_result_counts_up_the_gains_the_rules_give) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataMaster* master = DataMaster::getInstance();
  const FieldMap before = DataUser::getInstance()->userChara_get(kBase);
  const FieldMap card = master->getCharaData(fieldOf(before, "CHARA_ID").asInt());
  const int rare = fieldOf(card, "RARE").asInt();
  int exp = fieldOf(before, "LEVEL_EXP").asInt();
  for (const int partner : kPartners) {
    exp += master->getGiveExpByRare(stored(partner, "LEVEL"),
                                    fieldOf(master->getCharaData(stored(partner, "CHARA_ID")), "RARE").asInt());
  }
  int level = fieldOf(before, "LEVEL").asInt();
  while (exp >= master->getNextExpByRare(level, rare)) exp -= master->getNextExpByRare(level++, rare);
  const int levels = level - fieldOf(before, "LEVEL").asInt();
  ASSERT_GE(levels, 2) << "the walk shows more than one level";
  ASSERT_LT(level, master->getMaxLevelByRareForUser(before)) << "below the cap, where the gains are the plain ones";

  ASSERT_TRUE(openPartnerListOf(kBase));
  for (const int partner : kPartners) ASSERT_TRUE(tapCard(hub()->materialList, partner)) << partner;
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson_decision.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  struct Shown {
    int level = 0, levelGain = 0, skillGain = 0;
    float exp = 0;
    int stats[4] = {}, gains[4] = {};
  } shown;
  ASSERT_TRUE(playAnimationToResult([&](const std::string& state) {
    if (state != "result") return;
    NodeGameLessonResult* panel = result();
    shown.level = panel->level;
    shown.levelGain = panel->levelGain;
    shown.skillGain = panel->skillGain;
    shown.exp = panel->exp;
    std::copy(std::begin(panel->stats), std::end(panel->stats), shown.stats);
    std::copy(std::begin(panel->statGains), std::end(panel->statGains), shown.gains);
  }));
  EXPECT_EQ(shown.level, level);
  EXPECT_EQ(shown.levelGain, levels);
  EXPECT_FLOAT_EQ(shown.exp, static_cast<float>(exp));
  EXPECT_EQ(shown.skillGain, 0);
  const char* columns[4] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};
  const char* perLevel[4] = {nullptr, "VOCAL_LVUP", "PERFORM_LVUP", "VISUAL_LVUP"};
  for (int i = 0; i < 4; ++i) {
    const int gain = perLevel[i] ? levels * fieldOf(card, perLevel[i]).asInt() : 0;
    EXPECT_EQ(shown.gains[i], gain) << columns[i];
    EXPECT_EQ(shown.stats[i], fieldOf(before, columns[i]).asInt() + gain) << columns[i];
    EXPECT_EQ(stored(kBase, columns[i]), shown.stats[i]) << columns[i] << ": the store holds what the result showed";
  }
  EXPECT_EQ(stored(kBase, "LEVEL"), level);
  EXPECT_EQ(stored(kBase, "LEVEL_EXP"), exp);
  EXPECT_EQ(stored(kBase, "SKILL_LEVEL"), fieldOf(before, "SKILL_LEVEL").asInt());
}

// The level texts of the status panel's level layers: the card now, then after the lesson.
std::vector<std::string> shownLevels(engine::Node* statusPanel) {
  std::vector<std::string> levels;
  for (engine::Node* child : statusPanel->getChildren()) {
    if (dynamic_cast<engine::Label*>(child) || child->getChildren().empty()) continue;
    if (auto* level = dynamic_cast<engine::Label*>(child->getChildren().front())) levels.push_back(level->getString());
  }
  return levels;
}

// An experience program chosen three times gives three times its experience: the lesson's
// preview promises it, and the stored card and the result hold what the preview showed.
TEST_F(LessonJourney, a_program_chosen_several_times_gives_its_experience_each_time_as_the_preview_shows) {
  constexpr int kProgram = 3;
  constexpr int kCount = 3;
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  DataMaster* master = DataMaster::getInstance();
  const int unitExp = fieldOf(master->getSubItemDetail(growth::kLessonProgramSystem, kProgram), "EXP_VALUE").asInt();
  ASSERT_GT(unitExp, 0) << "the pack's lesson ticket is an experience program";
  DataUser::getInstance()->userItem_update({{"ITEM_ID", kProgram}, {"ITEM_NUM", kCount}, {"UPDATE_DATE", "0"}});
  const FieldMap before = DataUser::getInstance()->userChara_get(kBase);
  FieldMap promised = before;
  DataUser::getInstance()->calcLvUp(promised, master->getCharaData(fieldOf(before, "CHARA_ID").asInt()), unitExp * kCount);
  ASSERT_GT(fieldOf(promised, "LEVEL").asInt(), fieldOf(before, "LEVEL").asInt() + 1);

  ASSERT_TRUE(openFromMenu("image/lesson/btn_2.png") && tapCard(hub()->charaList, kBase));
  settlePanels();
  NodeGameLessonLessonBase* lesson = hub()->lessonBase;
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson_right_off.png"));
  const auto program = std::find_if(lesson->programs.begin(), lesson->programs.end(), [](const auto& row) {
    return fieldOf(row.master, "ID").asInt() == kProgram;
  });
  ASSERT_NE(program, lesson->programs.end());
  engine::Node* plus = program->plusButton;
  ASSERT_NE(plus, nullptr);
  const engine::Rect plusBox = plus->getWorldBoundingBox();
  for (int i = 0; i < kCount; ++i) tapAt({plusBox.getMidX(), plusBox.getMidY()});
  EXPECT_EQ(program->chosen, kCount);
  EXPECT_EQ(lesson->expLabel->getString(), Manager::getCommaFormat(unitExp * kCount));
  const std::vector<std::string> preview = shownLevels(lesson->statusPanel);
  ASSERT_EQ(preview.size(), 2u) << "the card now and after the lesson";
  EXPECT_EQ(preview[1], std::to_string(fieldOf(promised, "LEVEL").asInt()));

  ASSERT_TRUE(tapPicture("image/lesson/btn_lesson.png"));
  int shownLevel = 0;
  ASSERT_TRUE(playAnimationToResult([&](const std::string& state) {
    if (state == "result") shownLevel = result()->level;
  }));
  EXPECT_EQ(std::to_string(stored(kBase, "LEVEL")), preview[1]);
  EXPECT_EQ(stored(kBase, "LEVEL_EXP"), fieldOf(promised, "LEVEL_EXP").asInt());
  EXPECT_EQ(shownLevel, stored(kBase, "LEVEL"));
  EXPECT_EQ(owned(kProgram), 0);
}

}  // namespace

namespace {

// The lesson's status panel as it is placed: the level and its cap end on one point, the
// bar starts beside them, each stat stands in a wide box; the sort popup's order buttons
// stand either side of its middle.
TEST_F(LessonJourney, the_lesson_status_and_the_sort_orders_stand_where_they_belong) {
  ASSERT_NO_FATAL_FAILURE(reachLessonHub());
  ASSERT_TRUE(openFromMenu("image/lesson/btn_2.png"));
  ASSERT_TRUE(tapCard(hub()->charaList, kBase));
  settlePanels();
  NodeGameLessonLessonBase* lesson = hub()->lessonBase;
  ASSERT_NE(lesson, nullptr);
  engine::Node* status = lesson->statusPanel;
  const int cap = DataMaster::getInstance()->getMaxLevelByRareForUser(lesson->baseRow);
  engine::Label* capLabel = labelUnder(status, "/" + std::to_string(cap));
  engine::Label* levelLabel = labelUnder(status, std::to_string(stored(kBase, "LEVEL")));
  ASSERT_NE(capLabel, nullptr);
  ASSERT_NE(levelLabel, nullptr);
  EXPECT_FLOAT_EQ(capLabel->getBoundingBox().getMaxX(), 210);
  EXPECT_FLOAT_EQ(capLabel->getPositionY(), 145);
  EXPECT_FLOAT_EQ(levelLabel->getBoundingBox().getMaxX(), capLabel->getBoundingBox().getMinX()) << "side by side";
  engine::Node* bar = pictureUnder(status, "image/lesson/bar_chara_exp_lesson_before.png");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPosition(), engine::Vec2(224, 166));
  EXPECT_FLOAT_EQ(bar->getBoundingBox().size.height, 14);
  for (const char* column : {"LIFE", "VOCAL", "PERFORM", "VISUAL"}) {
    engine::Label* value = labelUnder(status, std::to_string(stored(kBase, column)));
    ASSERT_NE(value, nullptr) << column;
    EXPECT_FLOAT_EQ(value->getDimensions().width, 200) << column;
  }

  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settlePanels();
  ASSERT_TRUE(tapPicture("image/lesson/btn_sort_down2.png"));
  settle();
  engine::Node* up = pictureUnder(hub()->charaList, "image/another/btn_sort1_up.png");
  engine::Node* down = pictureUnder(hub()->charaList, "image/another/btn_sort1_down.png");
  engine::Node* page = pictureUnder(hub()->charaList, "image/another/popup_sort1.png");
  ASSERT_TRUE(up && down && page);
  const float middle = page->convertToWorldSpace({page->getContentSize().width / 2, 0}).x;
  const auto centreX = [](engine::Node* node) { return node->convertToWorldSpace({node->getContentSize().width / 2, 0}).x; };
  EXPECT_NEAR(centreX(up), middle - 80, 0.5f);
  EXPECT_NEAR(centreX(down), middle + 80, 0.5f);
}

}  // namespace
